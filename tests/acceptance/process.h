#pragma once

#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "childprocess.h"

// What a command that ran to its end printed on standard output.
struct CommandResult {
    int exitCode = -1;
    std::string output;
};

// Runs `command` (searched on PATH) to its end and collects its standard
// output; standard error goes to `errorLog`.
CommandResult RunCommand(const std::vector<std::string>& command, const Environment& environment,
                         const std::string& errorLog = "/dev/null");

// A program started in the background with its output in a log file. It is
// killed if it still runs when the object goes.
class BackgroundProcess {
public:
    // `extraFd`, when given, stays open in the child under the same number.
    BackgroundProcess(const std::vector<std::string>& command, const Environment& environment,
                      const std::string& logPath, const std::string& workingFolder = {},
                      std::optional<int> extraFd = std::nullopt);
    ~BackgroundProcess();
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    // The exit status once the process has ended (a signal gives 128 plus
    // its number, as a shell reports it); nothing while it runs.
    std::optional<int> ExitStatus();
    // Sends `signal` while the process runs, as `kill` does.
    void Signal(int signal);
    void Kill();

private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
};
