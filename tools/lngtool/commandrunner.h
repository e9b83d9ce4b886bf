#pragma once

#include <QStringList>

// Runs one lngtool command line (the program's name first, then the
// command and its arguments) and gives its exit status. A command that runs
// out of memory ends there with status 2 and the reason on stderr; the
// files it writes are replaced whole or not at all.
int RunCommandLine(const QStringList& arguments);
