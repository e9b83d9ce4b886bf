/*
 * Starts a command with its streams redirected by spawn file actions, which leave the caller's own
 * descriptors alone, then waits for it and reduces its wait status to a ChildEnd; a separate
 * search of PATH tells whether a program is there.
 */
#include "childprocess.h"

#include "spawnarguments.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

std::ostream& operator<<(std::ostream& out, const ChildEnd& end)
{
    if (end.signalled)
        return out << "killed by signal " << end.value << " (" << strsignal(end.value) << ")";
    return out << "exited with " << end.value;
}

ChildEnd RunToEnd(const std::vector<std::string>& command, const std::map<std::string, std::string>& variables,
                  const std::string& logPath)
{
    std::vector<std::string> arguments = command;
    std::vector<std::string> environment = EnvironmentWith(variables);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in the order added: standard output is the log by now, so standard error
    // shares its file offset and neither overwrites the other.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    const int error = posix_spawnp(&child, arguments.front().c_str(), &files, nullptr, ExecPointers(arguments).data(),
                                   ExecPointers(environment).data());
    posix_spawn_file_actions_destroy(&files);
    // A program that cannot be started ends as a shell reports it.
    if (error != 0)
        return {false, 127};

    int status = 0;
    // A handled signal can interrupt the wait; giving up then would leave status at 0, which reads
    // as exit code 0.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status))
        return {true, WTERMSIG(status)};
    return {false, WEXITSTATUS(status)};
}

bool IsOnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    // An unset PATH yields no folders, so nothing is found.
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (!folder.empty() && access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}
