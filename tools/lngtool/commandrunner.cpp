/*
 * Finds the command named by the first argument after the program name in a fixed table and runs
 * it, passing on its exit status. Help on a single command is had by running that command with
 * "--help", so its text has one source, the command's own form. Faults found at this level, such
 * as an unknown command, print the whole usage on stderr and give status 2. RunCommandLine puts
 * all of this inside one handler for lack of memory.
 */
#include "commandrunner.h"

#include <cstdio>
#include <functional>
#include <map>
#include <new>

#include "commandline.h"
#include "commands.h"

namespace {

// Written by hand, apart from the table in Commands(): a new command needs an entry in both, or it
// runs without being listed here.
constexpr char kUsage[] = "Usage: lngtool COMMAND [OPTION]... FILE...\n"
                          "\n"
                          "  stats MASTER TRANSLATION...       how far each translation is\n"
                          "  check MASTER [TRANSLATION]...     diagnostics for CI and editors\n"
                          "  diff OLD NEW [TRANSLATION]...     what changed between two masters\n"
                          "  fmt [--check] FILE...             rewrite in the canonical sorted form\n"
                          "  export MASTER TRANSLATION -o OUT  write OUT.xlf (XLIFF 1.2) or OUT.po\n"
                          "  import MASTER IN -o TRANSLATION   bring IN.xlf or IN.po back\n"
                          "  pseudo MASTER -o FILE             a pseudo-translation for layout tests\n"
                          "\n"
                          "  help [COMMAND]                    this text, or what COMMAND takes\n"
                          "  --help-all                        this text and what every command takes\n"
                          "  -V, --version                     the version\n"
                          "\n"
                          "\"lngtool help COMMAND\" tells more; \"man lngtool\" tells all.\n";

using Command = std::function<int(const QStringList&)>;

// The map is ordered by name, so --help-all goes from check and diff to stats, whatever the order
// of the rows. It lives until the program ends, which keeps the iterators and references taken
// from it valid.
const std::map<QString, Command>& Commands()
{
    static const std::map<QString, Command> commands{
        {QStringLiteral("stats"), RunStats},   {QStringLiteral("check"), RunCheck},
        {QStringLiteral("diff"), RunDiff},     {QStringLiteral("fmt"), RunFmt},
        {QStringLiteral("export"), RunExport}, {QStringLiteral("import"), RunImport},
        {QStringLiteral("pseudo"), RunPseudo},
    };
    return commands;
}

// QCommandLineParser skips the first argument as the program's name, so one has to be put back in
// front: {"a.lng"} for stats becomes {"lngtool stats", "a.lng"}. Without it the first real
// argument would be lost.
int Run(const Command& command, const QString& name, QStringList arguments)
{
    arguments.prepend(QStringLiteral("lngtool ") + name);
    return command(arguments);
}

// Prints the general usage, where CommandLineError prints the usage line of one command; at this
// point no CommandForm is at hand.
int UsageError(const QString& error)
{
    Err() << "lngtool: " << error << "\n" << kUsage << Qt::flush;
    return kTrouble;
}

// "lngtool help" alone, or "lngtool help COMMAND" as "COMMAND --help".
int RunHelp(const QStringList& arguments)
{
    if (arguments.isEmpty()) {
        Out() << kUsage << Qt::flush;
        return kClean;
    }
    if (arguments.size() > 1)
        return UsageError(QStringLiteral("extra operand \"%1\"").arg(arguments[1]));
    const auto found = Commands().find(arguments[0]);
    if (found == Commands().end())
        return UsageError(QStringLiteral("there is no command \"%1\"").arg(arguments[0]));
    return Run(found->second, found->first, {QStringLiteral("--help")});
}

int RunHelpAll()
{
    Out() << kUsage << Qt::flush;
    for (const auto& [name, command] : Commands()) {
        Out() << "\n" << Qt::flush;
        // The status of the single command is dropped; the listing as a whole ends with kClean.
        Run(command, name, {QStringLiteral("--help")});
    }
    return kClean;
}

int Dispatch(const QStringList& arguments)
{
    // value() gives an empty string when there is no such argument, where indexing would be out of
    // range, and mid() likewise gives an empty list. The empty string matches no command and ends
    // below as "no command given".
    const QString command = arguments.value(1);
    const QStringList rest = arguments.mid(2);
    if (command == QStringLiteral("help"))
        return RunHelp(rest);
    // What follows is not looked at: "lngtool --help stats" prints the general usage, while
    // "lngtool help stats" prints that of stats.
    if (command == QStringLiteral("--help") || command == QStringLiteral("-h"))
        return RunHelp({});
    if (command == QStringLiteral("--help-all"))
        return RunHelpAll();
    if (command == QStringLiteral("--version") || command == QStringLiteral("-V")) {
        Out() << "lngtool (Parlendo) " << LNGTOOL_VERSION << "\n" << Qt::flush;
        return kClean;
    }
    const auto found = Commands().find(command);
    if (found == Commands().end())
        return UsageError(command.isEmpty() ? QStringLiteral("no command given")
                                            : QStringLiteral("there is no command \"%1\"").arg(command));
    return Run(found->second, found->first, rest);
}

} // namespace

int RunCommandLine(const QStringList& arguments)
{
    // Catches std::bad_alloc alone; any other exception leaves this function. By the time the
    // handler runs, the command's local objects have been destroyed.
    try {
        return Dispatch(arguments);
    } catch (const std::bad_alloc&) {
        // Written without the streams, which would need memory of their own.
        std::fputs("lngtool: not enough memory to finish; each file is as it was or completely written\n", stderr);
        return kTrouble;
    }
}
