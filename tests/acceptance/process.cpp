/*
 * Starts child programs with their standard streams redirected, either to collect the output of a
 * short command or to keep a program running in the background. RunCommand reads a pipe to its end
 * and then waits for the child. BackgroundProcess holds a process id and, once the child has
 * ended, its status; its other methods ask ExitStatus() before they send a signal, because the id
 * of a child already waited for may belong to another process.
 */
#include "process.h"

#include "waiting.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

CommandResult RunCommand(const std::vector<std::string>& command, const Environment& environment,
                         const std::string& errorLog)
{
    std::array<int, 2> pipeEnds{};
    // Close-on-exec keeps both pipe ends out of the child; the copy that adddup2 makes as standard
    // output does not carry the flag. Without a pipe the result keeps its exit code of -1.
    if (pipe2(pipeEnds.data(), O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&files, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errorLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    const pid_t child = SpawnChild(command, environment, files);
    posix_spawn_file_actions_destroy(&files);
    // As long as this process holds a write end, read() never reports the end of the output.
    close(pipeEnds[1]);

    CommandResult result;
    std::array<char, 4096> buffer{};
    // The output is drained before the wait: a child that fills the pipe blocks until someone
    // reads, and would never end.
    for (ssize_t got; (got = read(pipeEnds[0], buffer.data(), buffer.size())) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        result.output.append(buffer.data(), static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    // 127 is what a shell reports for a command it cannot run.
    if (child < 0)
        return {127, {}};
    result.exitCode = WaitForChild(child).ShellStatus();
    return result;
}

BackgroundProcess::BackgroundProcess(const std::vector<std::string>& command, const Environment& environment,
                                     const std::string& logPath, const std::string& workingFolder,
                                     std::optional<int> extraFd)
{
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Sharing one open file, and so one write position, keeps the two streams from overwriting
    // each other in the log.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    // The actions run in the order they were added, so a relative log path is resolved before the
    // folder changes.
    if (!workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&files, workingFolder.c_str());
    // Duplicating a descriptor onto itself clears its close-on-exec flag.
    if (extraFd)
        posix_spawn_file_actions_adddup2(&files, *extraFd, *extraFd);
    m_pid = SpawnChild(command, environment, files);
    posix_spawn_file_actions_destroy(&files);
}

BackgroundProcess::~BackgroundProcess()
{
    Kill();
}

std::optional<int> BackgroundProcess::ExitStatus()
{
    // A known status is final. A process that never started has none, and gives nothing here just
    // like one that still runs.
    if (m_status || m_pid <= 0)
        return m_status;
    if (const std::optional<ChildEnd> end = EndedChild(m_pid))
        m_status = end->ShellStatus();
    return m_status;
}

void BackgroundProcess::Signal(int signal)
{
    if (m_pid > 0 && !ExitStatus())
        kill(m_pid, signal);
}

void BackgroundProcess::Kill()
{
    if (m_pid <= 0 || ExitStatus())
        return;
    // Asked first, so that an X server takes its lock and socket with it.
    kill(m_pid, SIGTERM);
    if (WaitUntil([this] { return ExitStatus().has_value(); }, std::chrono::seconds(2)))
        return;
    kill(m_pid, SIGKILL);
    // SIGKILL cannot be ignored, so this wait ends and leaves no zombie behind.
    m_status = WaitForChild(m_pid).ShellStatus();
}
