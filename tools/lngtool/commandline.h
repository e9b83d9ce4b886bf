#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QStringList>
#include <QTextStream>

#include "filereplacement.h"
#include "languagefile.h"
#include "readahead.h"

// What every subcommand shares: its exit statuses, its output streams, and
// reading its command line.

// 0: done and nothing found; 1: findings (check), files that would change
// (fmt --check) or a translation below its goal (stats --min-percent); 2: a
// file that cannot be read or written, or a bad command line.
enum ExitStatus { kClean = 0, kFindings = 1, kTrouble = 2 };

QTextStream& Out();
QTextStream& Err();

// How a subcommand is called: what its usage line and its help say, and
// how many operands it takes.
struct CommandForm {
    static constexpr qsizetype kAnyNumber = std::numeric_limits<qsizetype>::max();

    // "stats": the word after "lngtool".
    QString name;
    // The operands as the usage line shows them: "MASTER TRANSLATION...".
    QString operands;
    // What the command does, a sentence or two for its help.
    QString summary;
    QList<QCommandLineOption> options;
    qsizetype minimumOperands = 0;
    qsizetype maximumOperands = kAnyNumber;

    // "Usage: lngtool stats [OPTION]... MASTER TRANSLATION..."
    QString UsageLine() const;
    // The usage line, the summary and every option with what it does.
    QString HelpText() const;
};

// Parses `arguments` (the program name first) for the subcommand `form`
// describes, with its options and -h/--help. Gives nothing when the command
// should go on, and otherwise the status to end with: the help was asked
// for (said on stdout), or the command line is wrong (said on stderr with
// the usage line): an unknown option, too few or too many operands, or
// standard input ("-") named twice.
std::optional<int> ParseCommandLine(QCommandLineParser& parser, const QStringList& arguments,
                                    const CommandForm& form);

// -o FILE, for the commands that write one file ("-": standard output).
extern const QCommandLineOption kOutputOption;

// Says `error` on stderr with the usage line of `form`; gives the status
// of a wrong command line.
int CommandLineError(const CommandForm& form, const QString& error);

// Refuses, as a wrong command line, standard input ("-") named more than
// once among `inputs`, the files a command reads.
std::optional<int> RefuseStandardInputTwice(const CommandForm& form, const QStringList& inputs);

// `paths` without the names that reach the file `master` names, so that
// "lngtool stats master.lng *.lng" does not report the master against itself.
QStringList WithoutMaster(const QString& master, QStringList paths);

// Hands each file that `files` has left to `use` in turn, and says for
// each that cannot be read why not; false when any could not.
bool ForEachReadable(ReadAhead& files, const std::function<void(ReadAhead::Read&)>& use);

// "lngtool: FILE: cannot be read: REASON" on stderr.
void ReportUnreadable(const QString& path, const QString& reason);

// The language file at `path` ("-": standard input), or null once it is
// reported unreadable.
std::unique_ptr<LanguageFile> ReadOrReport(const QString& path);

// What a write that replaces a file left, said after "lngtool: FILE: ":
// nothing when the file holds the new bytes and they are on disk.
std::optional<QString> WriteTrouble(FileReplacementResult::Outcome outcome, const std::string& failure);
