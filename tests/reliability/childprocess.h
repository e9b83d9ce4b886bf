#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

// How a child process ended: with an exit code, or killed by a signal.
struct ChildEnd {
    bool signalled = false;
    int value = 0;

    bool ExitedWith(int code) const { return !signalled && value == code; }
    bool KilledBy(int signal) const { return signalled && value == signal; }
};

std::ostream& operator<<(std::ostream& out, const ChildEnd& end);

// Runs `command` (searched on PATH) to its end, with standard input empty,
// standard output and error going to `logPath`, and our environment with
// `variables` set on top.
ChildEnd RunToEnd(const std::vector<std::string>& command, const std::map<std::string, std::string>& variables,
                  const std::string& logPath);

// Whether `program` is found on PATH.
bool IsOnPath(const std::string& program);
