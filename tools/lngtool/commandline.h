#pragma once

#include <memory>
#include <optional>

#include <QCommandLineParser>
#include <QStringList>
#include <QTextStream>

#include "languagefile.h"

// What every subcommand shares: its exit statuses, its output streams, and
// reading its options.

// 0: done and nothing found; 1: findings (check) or files that would change
// (fmt --check); 2: a file that cannot be read or written, or a bad command line.
enum ExitStatus { kClean = 0, kFindings = 1, kTrouble = 2 };

QTextStream& Out();
QTextStream& Err();

// Parses `arguments` (the program name first) for the subcommand described
// by `usage`. Gives nothing when the command should go on, and otherwise the
// status to end with: the help was asked for, or the command line is wrong
// (said on stderr).
std::optional<int> ParseCommandLine(QCommandLineParser& parser, const QStringList& arguments, const QString& usage,
                                    qsizetype minimumFiles);

// "lngtool: FILE: cannot be read: REASON" on stderr.
void ReportUnreadable(const QString& path, const QString& reason);

// The language file at `path`, or null once it is reported unreadable.
std::unique_ptr<LanguageFile> ReadOrReport(const QString& path);
