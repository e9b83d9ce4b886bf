/*
 * Gives the subcommands one stream each for stdout and stderr, and the shared steps of parsing a
 * command line and reading a language file with failures reported.
 */
#include "commandline.h"

#include <cstdio>

QTextStream& Out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& Err()
{
    static QTextStream stream(stderr);
    return stream;
}

std::optional<int> ParseCommandLine(QCommandLineParser& parser, const QStringList& arguments, const QString& usage,
                                    qsizetype minimumFiles)
{
    parser.setApplicationDescription(usage);
    const QCommandLineOption help = parser.addHelpOption();
    // `parse` returns false on an error where `process` would end the program, so the caller keeps
    // control of the exit status.
    if (!parser.parse(arguments)) {
        Err() << "lngtool: " << parser.errorText() << "\n" << Qt::flush;
        return kTrouble;
    }
    // Tested before the file count, so that asking for help without files gives 0 and not 2.
    if (parser.isSet(help)) {
        Out() << parser.helpText() << Qt::flush;
        return kClean;
    }
    if (parser.positionalArguments().size() < minimumFiles) {
        Err() << "lngtool: too few files\n" << parser.helpText() << Qt::flush;
        return kTrouble;
    }
    return std::nullopt;
}

void ReportUnreadable(const QString& path, const QString& reason)
{
    Err() << "lngtool: " << path << ": cannot be read: " << reason << "\n" << Qt::flush;
}

std::unique_ptr<LanguageFile> ReadOrReport(const QString& path)
{
    QString reason;
    std::unique_ptr<LanguageFile> file = LanguageFile::Read(path, reason);
    if (!file)
        ReportUnreadable(path, reason);
    return file;
}
