/*
 * Starts child processes with posix_spawnp and turns the status they leave into a ChildEnd.
 * SpawnChild returns as soon as the child is started, so its caller has to collect the child
 * afterwards, blocking in WaitForChild or polling with EndedChild. RunToEnd joins the two steps
 * for a command whose output goes to a log.
 */
#include "childprocess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

extern char** environ;

namespace {

// Inherited entries named in either list are left out first, so a variable in `set` reaches the
// child once, with its new value: PATH=/bin here and PATH=/x in `set` give only PATH=/x. A name in
// both lists ends up set.
std::vector<std::string> EnvironmentEntries(const Environment& environment)
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (!environment.set.contains(name) && std::ranges::find(environment.unset, name) == environment.unset.end())
            entries.push_back(text);
    }
    for (const auto& [name, value] : environment.set)
        entries.push_back(name + "=" + value);
    return entries;
}

// The null-ended pointer array exec wants; `strings` must outlive it.
std::vector<char*> ExecPointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

ChildEnd EndOf(int status)
{
    if (WIFSIGNALED(status))
        return {true, WTERMSIG(status)};
    return {false, WEXITSTATUS(status)};
}

} // namespace

std::ostream& operator<<(std::ostream& out, const ChildEnd& end)
{
    if (end.signalled)
        return out << "killed by signal " << end.value << " (" << strsignal(end.value) << ")";
    return out << "exited with " << end.value;
}

pid_t SpawnChild(const std::vector<std::string>& command, const Environment& environment,
                 const posix_spawn_file_actions_t& files)
{
    std::vector<std::string> arguments = command;
    std::vector<std::string> entries = EnvironmentEntries(environment);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A signal ignored here would stay ignored in the child across exec. The set counts only with
    // POSIX_SPAWN_SETSIGDEF among the flags.
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int number : {SIGHUP, SIGINT, SIGQUIT, SIGTERM})
        sigaddset(&defaults, number);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t child = -1;
    // An error comes back as the return value, not in errno. The pointer arrays are temporaries
    // that last until the call returns.
    const int failed = posix_spawnp(&child, arguments.front().c_str(), &files, &attributes,
                                    ExecPointers(arguments).data(), ExecPointers(entries).data());
    posix_spawnattr_destroy(&attributes);
    return failed ? -1 : child;
}

ChildEnd WaitForChild(pid_t pid)
{
    int status = 0;
    // A signal handled here can interrupt the wait; the child is then still to be collected.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return EndOf(status);
}

// With WNOHANG, waitpid gives 0 while the child runs. The call that reports the end also reaps the
// child, so keep its result: asking again gives nothing.
std::optional<ChildEnd> EndedChild(pid_t pid)
{
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(pid, &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    if (ended != pid)
        return std::nullopt;
    return EndOf(status);
}

ChildEnd RunToEnd(const std::vector<std::string>& command, const std::map<std::string, std::string>& variables,
                  const std::string& logPath)
{
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Has to come after standard output is opened, as the actions run in order. Sharing one open
    // file, the two streams do not overwrite each other.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    const pid_t child = SpawnChild(command, {variables, {}}, files);
    posix_spawn_file_actions_destroy(&files);
    if (child < 0)
        return {false, 127};
    return WaitForChild(child);
}

bool IsOnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (!folder.empty() && access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}
