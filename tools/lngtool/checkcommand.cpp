/*
 * Runs the check subcommand on one master and the translations named after it, and turns what is
 * found into a report and an exit status. Options, operands and the older master are dealt with
 * first, so a fault there ends the command before the master is opened. The files then come from a
 * read-ahead that is given the checker, and each arrives with findings of its own. Comparing a
 * translation with the master adds to that translation's findings before they move into the
 * report. The master has to come first, since each comparison needs it.
 */
#include "checker.h"
#include "commandline.h"
#include "commands.h"
#include "findingreport.h"
#include "readahead.h"
#include "sinceoption.h"

namespace {

// The names given to --disable, each checked against the known ones.
std::optional<std::set<std::string, std::less<>>> DisabledChecks(const QStringList& values)
{
    // The transparent std::less<> lets this set be searched with a string_view, without building a
    // std::string for the lookup.
    std::set<std::string, std::less<>> disabled;
    for (const QString& value : values) {
        // "numbers,,quotes" gives two names, as empty parts are dropped. A part that holds just a
        // blank is not empty here; trimming makes it "", which is no check's name and is refused
        // below.
        for (const QString& name : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const std::string check = name.trimmed().toStdString();
            // An unknown name ends the command instead of being passed over; otherwise a misspelt
            // name would leave its check running without a word.
            if (!Checker::CheckNamed(check)) {
                Err() << "lngtool: there is no check \"" << name << "\"; the checks are:";
                for (const CheckInfo& known : Checker::Checks())
                    Err() << " " << QLatin1String(known.name.data(), qsizetype(known.name.size()));
                Err() << "\n" << Qt::flush;
                return std::nullopt;
            }
            disabled.insert(check);
        }
    }
    return disabled;
}

} // namespace

int RunCheck(const QStringList& arguments)
{
    const QCommandLineOption disable(QStringLiteral("disable"),
                                     QStringLiteral("Switch off the checks NAME (comma-separated; repeatable)."),
                                     QStringLiteral("NAME"));
    const QCommandLineOption format(QStringLiteral("format"),
                                    QStringLiteral("Report as gcc (the default), json, sarif or github."),
                                    QStringLiteral("FORMAT"), QStringLiteral("gcc"));
    const QCommandLineOption werror(QStringLiteral("werror"),
                                    QStringLiteral("Report every warning as an error, and end with status 1."));
    SinceOption since(QStringLiteral("Flag each translation whose master text changed since the older master "
                                     "OLD_MASTER [stale]."));
    const CommandForm form{.name = QStringLiteral("check"),
                           .operands = QStringLiteral("MASTER [TRANSLATION]..."),
                           .summary = QStringLiteral("Diagnostics for a master and its translations; errors break "
                                                     "the program that shows the text, warnings are faults a reader "
                                                     "sees."),
                           .options = {disable, format, werror, since.Option()},
                           .minimumOperands = 1,
                           .maximumOperands = CommandForm::kAnyNumber};
    QCommandLineParser parser;
    if (const std::optional<int> status = ParseCommandLine(parser, arguments, form))
        return *status;
    const std::optional<FindingReport::Format> reportFormat = FindingReport::FormatNamed(parser.value(format));
    if (!reportFormat)
        return CommandLineError(form, QStringLiteral("there is no format \"%1\"").arg(parser.value(format)));
    const std::optional<std::set<std::string, std::less<>>> disabled = DisabledChecks(parser.values(disable));
    if (!disabled)
        return kTrouble;
    const QStringList operands = parser.positionalArguments();
    // ParseCommandLine has already counted "-" among the operands. This second count adds the
    // older master, so that "-" as MASTER and again as OLD_MASTER is refused too.
    if (const std::optional<int> status = RefuseStandardInputTwice(form, operands + parser.values(since.Option())))
        return *status;
    if (!since.Read(parser))
        return kTrouble;

    const Checker checker(*disabled);
    // The master leads the list, and Next below relies on getting it first. Naming it again among
    // the translations does no harm: "en.lng en.lng de.lng" becomes en.lng and de.lng.
    ReadAhead files(QStringList{operands.first()} + WithoutMaster(operands.first(), operands.mid(1)), &checker);
    ReadAhead::Read master = files.Next();
    if (!master.file) {
        ReportUnreadable(master.path, master.reason);
        return kTrouble;
    }
    // A null pointer here makes CheckTranslation leave out the stale check.
    const MasterChanges* changes = since.ChangesOf(*master.file);
    FindingReport report(*reportFormat, parser.isSet(werror), Out());
    report.Add(std::move(master.findings));
    // An unreadable translation is reported and passed over, so the ones after it are still
    // checked.
    const bool allRead = ForEachReadable(files, [&](ReadAhead::Read& translation) {
        checker.CheckTranslation(*master.file, *translation.file, translation.findings, changes);
        report.Add(std::move(translation.findings));
    });
    // Comes before the look at allRead, so the report is finished even when a file could not be
    // read.
    report.Finish();
    // Trouble outranks findings: with one unreadable file and errors in another, the status is 2,
    // not 1.
    if (!allRead)
        return kTrouble;
    return report.AnyError() ? kFindings : kClean;
}
