/*
 * Turns a CommandForm into a parsed command line, a usage line and a help text, and holds the
 * messages and file loops that subcommands have in common. Where a function gives an optional
 * status, an empty one means "go on"; a filled one means the user has already been told and the
 * caller just returns it. Parsing and help both start from the form's option list plus
 * HelpOption(), so what is accepted is also what is listed. Messages go through the shared streams
 * Out() and Err(), which buffer, so a message ends with a flush.
 */
#include "commandline.h"

#include <algorithm>
#include <cstdio>

#include <QFile>

#include "fileidentity.h"
#include "regularfile.h"

namespace {

// Gives "-o, --output=FILE" for the names "o" and "output" with the value FILE. The last name
// decides what stands before the value: "=" after a long name, a space after a one-letter one.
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

// `text` in lines of at most 79 columns where its words allow, each line
// after the first indented by `indent` spaces.
QString Wrapped(const QString& text, qsizetype firstColumn, qsizetype indent)
{
    constexpr qsizetype kWidth = 79;
    QString wrapped;
    qsizetype column = firstColumn;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 is the blank before the word. At column 70 a word of 8 ends at 79 and stays; one
        // of 9 would end at 80 and moves down. No break comes before the first word of a line, so
        // a word longer than the line overruns it instead of leaving an empty line.
        if (column > firstColumn && column + 1 + word.size() > kWidth) {
            wrapped += QLatin1Char('\n') + QString(indent, QLatin1Char(' '));
            column = indent;
        } else if (column > firstColumn) {
            wrapped += QLatin1Char(' ');
            ++column;
        }
        wrapped += word;
        column += word.size();
    }
    return wrapped;
}

// Built in one place for both ParseCommandLine and HelpText, as the forms themselves do not list
// it.
QCommandLineOption HelpOption()
{
    return QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                              QStringLiteral("Print this help and end."));
}

} // namespace

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope is otherwise private to its file. It is built during static initialization, so no other
// file's static initializer may rely on it.
const QCommandLineOption kOutputOption({QStringLiteral("o"), QStringLiteral("output")},
                                       QStringLiteral("The file to write (\"-\": standard output)."),
                                       QStringLiteral("FILE"));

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
    // Built on the first call and kept to the end of the program, so all callers share one buffer
    // and their text comes out in the order it was written.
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
    // A copy, so that adding the help option leaves the form's own list alone.
    QList<QCommandLineOption> listed = options;
    listed.append(HelpOption());
    qsizetype width = 0;
    for (const QCommandLineOption& option : listed)
        width = std::max(width, OptionSpelling(option).size());
    QString text = UsageLine() + QStringLiteral("\n") + Wrapped(summary, 0, 0) + QStringLiteral("\n\nOptions:\n");
    // Two spaces stand before the spelling and at least two after it. If "-h, --help", 10 wide, is
    // the widest, the descriptions start at column 14, and their wrapped lines are indented to the
    // same column.
    const qsizetype column = width + 4;
    for (const QCommandLineOption& option : listed)
        text += QStringLiteral("  ") + OptionSpelling(option).leftJustified(width + 2)
                + Wrapped(option.description(), column, column) + QStringLiteral("\n");
    return text;
}

std::optional<int> ParseCommandLine(QCommandLineParser& parser, const QStringList& arguments,
                                    const CommandForm& form)
{
    const QCommandLineOption help = HelpOption();
    parser.addOptions(form.options);
    parser.addOption(help);
    // parse() reports a fault by its return value, where QCommandLineParser::process() would end
    // the program itself and take the choice of exit status away.
    if (!parser.parse(arguments))
        return CommandLineError(form, parser.errorText());
    // Comes before the operands are counted, so that "lngtool check --help" gives the help and not
    // "missing operand".
    if (parser.isSet(help)) {
        Out() << form.HelpText() << Qt::flush;
        return kClean;
    }
    const QStringList operands = parser.positionalArguments();
    if (operands.size() < form.minimumOperands)
        return CommandLineError(form, QStringLiteral("missing operand"));
    // The index names the first operand too many: with a maximum of 2, operands[2] is the third.
    // Under kAnyNumber the condition cannot hold, so the index is never used.
    if (operands.size() > form.maximumOperands)
        return CommandLineError(form, QStringLiteral("extra operand \"%1\"").arg(operands[form.maximumOperands]));
    return RefuseStandardInputTwice(form, operands);
}

QStringList WithoutMaster(const QString& master, QStringList paths)
{
    const QString standardInput = QString::fromLatin1(kStandardStream);
    // Standard input has no file name to compare, so nothing is taken out. For the same reason a
    // "-" among the paths stays when the master is a real file.
    if (master == standardInput)
        return paths;
    // encodeName gives the bytes the file system knows the name by. Going by the file and not by
    // the spelling also drops "./en.lng" when the master is "en.lng".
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

std::optional<QString> WriteTrouble(FileReplacementResult::Outcome outcome, const std::string& failure)
{
    using Outcome = FileReplacementResult::Outcome;
    // The failure text is in the encoding of the locale, not necessarily UTF-8.
    const QString reason = QString::fromLocal8Bit(failure);
    switch (outcome) {
    case Outcome::Replaced:
        return std::nullopt;
    // The new content is in place here, yet the caller still gets a message, because it may not
    // have reached the disk.
    case Outcome::Unconfirmed:
        return QStringLiteral("was written but could not be confirmed on disk: ") + reason;
    case Outcome::Unchanged:
        return QStringLiteral("cannot be written: ") + reason + QStringLiteral(" The file is as it was.");
    // Leaves the switch instead of returning inside it, so that the function ends in a return
    // whatever the value of outcome.
    case Outcome::Torn:
        break;
    }
    // The failure names where the old content is.
    return QStringLiteral("cannot be written: ") + reason;
}
