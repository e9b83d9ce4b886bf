#pragma once

#include <QStringList>

// The subcommands. Each takes the program name followed by its own
// arguments and gives the exit status.
int RunStats(const QStringList& arguments);
int RunCheck(const QStringList& arguments);
int RunFmt(const QStringList& arguments);
int RunExport(const QStringList& arguments);
int RunImport(const QStringList& arguments);
int RunPseudo(const QStringList& arguments);
int RunDiff(const QStringList& arguments);
