#include <algorithm>

#include "checker.h"
#include "commandline.h"
#include "commands.h"
#include "readahead.h"

namespace {

void PrintInLineOrder(std::vector<Finding> findings)
{
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    for (const Finding& finding : findings)
        Out() << finding.Formatted() << "\n";
}

// The names given to --disable, each checked against the known ones.
std::optional<std::set<std::string, std::less<>>> DisabledChecks(const QStringList& values)
{
    std::set<std::string, std::less<>> disabled;
    for (const QString& value : values) {
        for (const QString& name : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const std::string check = name.trimmed().toStdString();
            const auto& names = Checker::CheckNames();
            if (std::find(names.begin(), names.end(), check) == names.end()) {
                Err() << "lngtool: there is no check \"" << name << "\"; the checks are:";
                for (const std::string_view known : names)
                    Err() << " " << QLatin1String(known.data(), known.size());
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
    const CommandForm form{.name = QStringLiteral("check"),
                           .operands = QStringLiteral("MASTER [TRANSLATION]..."),
                           .summary = QStringLiteral("Diagnostics in the compiler form FILE:LINE: warning: item ID: ... [check]."),
                           .options = {disable},
                           .minimumOperands = 1,
                           .maximumOperands = CommandForm::kAnyNumber};
    QCommandLineParser parser;
    if (const std::optional<int> status = ParseCommandLine(parser, arguments, form))
        return *status;
    const std::optional<std::set<std::string, std::less<>>> disabled = DisabledChecks(parser.values(disable));
    if (!disabled)
        return kTrouble;

    const Checker checker(*disabled);
    const QStringList operands = parser.positionalArguments();
    ReadAhead files(QStringList{operands.first()} + WithoutMaster(operands.first(), operands.mid(1)), &checker);
    ReadAhead::Read master = files.Next();
    if (!master.file) {
        ReportUnreadable(master.path, master.reason);
        return kTrouble;
    }
    bool found = !master.findings.empty();
    PrintInLineOrder(std::move(master.findings));
    bool unreadable = false;
    while (!files.AtEnd()) {
        ReadAhead::Read translation = files.Next();
        if (!translation.file) {
            ReportUnreadable(translation.path, translation.reason);
            unreadable = true;
            continue;
        }
        checker.CheckTranslation(*master.file, *translation.file, translation.findings);
        found = found || !translation.findings.empty();
        PrintInLineOrder(std::move(translation.findings));
    }
    Out() << Qt::flush;
    if (unreadable)
        return kTrouble;
    return found ? kFindings : kClean;
}
