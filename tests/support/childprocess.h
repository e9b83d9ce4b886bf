#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/types.h>

// Starting and ending the child processes of the test programs.

// The environment of this process with `set` put on top and `unset` taken
// out, in the form a child is started with.
struct Environment {
    std::map<std::string, std::string> set;
    std::vector<std::string> unset;
};

// How a child process ended: with an exit code, or killed by a signal.
struct ChildEnd {
    bool signalled = false;
    int value = 0;

    bool ExitedWith(int code) const { return !signalled && value == code; }
    bool KilledBy(int signal) const { return signalled && value == signal; }
    // As a shell reports it: a signal gives 128 plus its number.
    int ShellStatus() const { return signalled ? 128 + value : value; }
};

std::ostream& operator<<(std::ostream& out, const ChildEnd& end);

// Starts `command` (searched on PATH) with `files` arranged and the signals
// a desktop leaves at their defaults, even when this program was started
// ignoring some (as a shell starts background jobs). Gives the child's id,
// or -1 when it cannot be started.
pid_t SpawnChild(const std::vector<std::string>& command, const Environment& environment,
                 const posix_spawn_file_actions_t& files);
// Waits until child `pid` has ended.
ChildEnd WaitForChild(pid_t pid);
// How child `pid` ended if it has, without waiting.
std::optional<ChildEnd> EndedChild(pid_t pid);

// Runs `command` to its end, with standard input empty, standard output and
// error going to `logPath`, and our environment with `variables` set on top.
// A program that cannot be started ends as a shell reports it, with 127.
ChildEnd RunToEnd(const std::vector<std::string>& command, const std::map<std::string, std::string>& variables,
                  const std::string& logPath);

// Whether `program` is found on PATH.
bool IsOnPath(const std::string& program);
