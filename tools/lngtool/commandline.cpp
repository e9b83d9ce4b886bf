#include "commandline.h"

#include <algorithm>
#include <cstdio>

#include <QFile>

#include "fileidentity.h"
#include "regularfile.h"

namespace {

QString OptionSpelling(const QCommandLineOption& option)
{
    QStringList names;
    for (const QString& name : option.names())
        names.append((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
    QString spelling = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        spelling += (option.names().constLast().size() == 1 ? QStringLiteral(" ") : QStringLiteral("="))
                    + option.valueName();
    return spelling;
}

QCommandLineOption HelpOption()
{
    return QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                              QStringLiteral("Print this help and end."));
}

} // namespace

int CommandLineError(const CommandForm& form, const QString& error)
{
    Err() << "lngtool: " << error << "\n"
          << form.UsageLine() << "\n"
          << "Try \"lngtool help " << form.name << "\" for more.\n"
          << Qt::flush;
    return kTrouble;
}

std::optional<int> RefuseStandardInputTwice(const CommandForm& form, const QStringList& inputs)
{
    if (inputs.count(QString::fromLatin1(kStandardStream)) > 1)
        return CommandLineError(form, QStringLiteral("standard input (\"-\") can be read only once"));
    return std::nullopt;
}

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

QString CommandForm::UsageLine() const
{
    return QStringLiteral("Usage: lngtool ") + name + QStringLiteral(" [OPTION]... ") + operands;
}

QString CommandForm::HelpText() const
{
    QList<QCommandLineOption> listed = options;
    listed.append(HelpOption());
    qsizetype width = 0;
    for (const QCommandLineOption& option : listed)
        width = std::max(width, OptionSpelling(option).size());
    QString text = UsageLine() + QStringLiteral("\n") + summary + QStringLiteral("\n\nOptions:\n");
    for (const QCommandLineOption& option : listed)
        text += QStringLiteral("  ") + OptionSpelling(option).leftJustified(width + 2) + option.description()
                + QStringLiteral("\n");
    return text;
}

std::optional<int> ParseCommandLine(QCommandLineParser& parser, const QStringList& arguments,
                                    const CommandForm& form)
{
    const QCommandLineOption help = HelpOption();
    parser.addOptions(form.options);
    parser.addOption(help);
    if (!parser.parse(arguments))
        return CommandLineError(form, parser.errorText());
    if (parser.isSet(help)) {
        Out() << form.HelpText() << Qt::flush;
        return kClean;
    }
    const QStringList operands = parser.positionalArguments();
    if (operands.size() < form.minimumOperands)
        return CommandLineError(form, QStringLiteral("missing operand"));
    if (operands.size() > form.maximumOperands)
        return CommandLineError(form, QStringLiteral("extra operand \"%1\"").arg(operands[form.maximumOperands]));
    return RefuseStandardInputTwice(form, operands);
}

QStringList WithoutMaster(const QString& master, QStringList paths)
{
    const QString standardInput = QString::fromLatin1(kStandardStream);
    if (master == standardInput)
        return paths;
    const std::string masterName = QFile::encodeName(master).toStdString();
    paths.removeIf([&](const QString& path) {
        return path != standardInput && FileIdentity::SameFile(masterName, QFile::encodeName(path).toStdString());
    });
    return paths;
}

bool ForEachReadable(ReadAhead& files, const std::function<void(ReadAhead::Read&)>& use)
{
    bool allRead = true;
    while (!files.AtEnd()) {
        ReadAhead::Read read = files.Next();
        if (read.file) {
            use(read);
        } else {
            ReportUnreadable(read.path, read.reason);
            allRead = false;
        }
    }
    return allRead;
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
