// lngtool: statistics, checks, the canonical form and XLIFF/PO exchange for
// language files, on the editor's own file code.
#include <functional>
#include <map>

#include <QCoreApplication>

#include "commandline.h"
#include "commands.h"

namespace {

// Goes to standard output when asked for, and to the error output after a missing or unknown
// command.
constexpr char kUsage[] = "Usage: lngtool COMMAND [OPTION]... FILE...\n"
                          "\n"
                          "  stats MASTER TRANSLATION...       how far each translation is\n"
                          "  check MASTER [TRANSLATION]...     diagnostics in the compiler form\n"
                          "  fmt [--check] FILE...             rewrite in the canonical sorted form\n"
                          "  export MASTER TRANSLATION -o OUT  write OUT.xlf (XLIFF 1.2) or OUT.po\n"
                          "  import MASTER IN -o TRANSLATION   bring IN.xlf or IN.po back\n"
                          "\n"
                          "\"lngtool COMMAND --help\" tells more; \"man lngtool\" tells all.\n";

} // namespace

// Picks the command by the first argument and returns that command's status as the program's own.
int main(int argc, char** argv)
{
    // Must exist before arguments() is called below.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lngtool"));
    // LNGTOOL_VERSION has to be a string literal, as QStringLiteral takes nothing else.
    QCoreApplication::setApplicationVersion(QStringLiteral(LNGTOOL_VERSION));

    // A new command needs an entry here and a line in kUsage, which is not built from this map.
    const std::map<QString, std::function<int(const QStringList&)>> commands{
        {QStringLiteral("stats"), RunStats},   {QStringLiteral("check"), RunCheck},   {QStringLiteral("fmt"), RunFmt},
        {QStringLiteral("export"), RunExport}, {QStringLiteral("import"), RunImport},
    };
    const QStringList arguments = QCoreApplication::arguments();
    // value() gives an empty string when there is no argument, which leads to the "no command
    // given" message below.
    const QString command = arguments.value(1);
    if (command == QStringLiteral("--help") || command == QStringLiteral("-h") || command == QStringLiteral("help")) {
        Out() << kUsage << Qt::flush;
        return kClean;
    }
    if (command == QStringLiteral("--version")) {
        Out() << "lngtool " << LNGTOOL_VERSION << "\n" << Qt::flush;
        return kClean;
    }
    const auto found = commands.find(command);
    if (found == commands.end()) {
        Err() << (command.isEmpty() ? QStringLiteral("lngtool: no command given\n")
                                    : QStringLiteral("lngtool: there is no command \"%1\"\n").arg(command))
              << kUsage << Qt::flush;
        return kTrouble;
    }
    // Drops the program name and the command, then puts both back as one first element, since
    // QCommandLineParser takes the first element for the program's name. "lngtool fmt --check a"
    // becomes "lngtool fmt", "--check", "a".
    QStringList commandArguments = arguments.mid(2);
    commandArguments.prepend(QStringLiteral("lngtool ") + command);
    return found->second(commandArguments);
}
