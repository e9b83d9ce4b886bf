#include "syscallfault.h"

#include <charconv>
#include <sstream>

namespace {

// The number the call in a trace line returned, or -1.
int Result(const std::string& line)
{
    int result = -1;
    const std::size_t equals = line.rfind(") = ");
    if (equals != std::string::npos)
        std::from_chars(line.data() + equals + 4, line.data() + line.size(), result);
    return result;
}

// An openat of `folder` itself (a nameless file, O_TMPFILE) or of a file in
// it that is created: how a save starts the file that takes the old one's
// place.
bool OpensSaveFile(const std::string& line, const std::string& folder)
{
    return line.starts_with("openat(") && line.find("\"" + folder) != std::string::npos
           && (line.find("O_TMPFILE") != std::string::npos || line.find("O_CREAT") != std::string::npos);
}

} // namespace

bool SyscallFault::Kills() const
{
    return std::string(action).starts_with("signal=");
}

std::string SyscallFault::Traced() const
{
    return onlyTheSaveWrite ? std::string(syscalls) + ",openat" : syscalls;
}

std::string SyscallFault::Injection(int when) const
{
    std::string injection = std::string(syscalls) + ":" + action;
    if (when > 0)
        injection += ":when=" + std::to_string(when);
    return injection;
}

std::vector<std::string> UnderStrace(const std::vector<std::string>& command, const std::string& traced,
                                     const std::vector<std::string>& injections, const std::string& tracePath)
{
    // Long strings, so that paths in the trace are whole.
    std::vector<std::string> strace = {"strace", "-q", "-s", "4096", "-o", tracePath, "-e", "trace=" + traced};
    for (const std::string& injection : injections) {
        strace.push_back("-e");
        strace.push_back("inject=" + injection);
    }
    strace.insert(strace.end(), command.begin(), command.end());
    return strace;
}

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

int SaveWriteNumber(const std::string& trace, const std::string& folder)
{
    std::istringstream lines(trace);
    int saveFile = -1;
    int writes = 0;
    for (std::string line; std::getline(lines, line);) {
        if (saveFile < 0 && OpensSaveFile(line, folder))
            saveFile = Result(line);
        if (!line.starts_with("write("))
            continue;
        ++writes;
        if (saveFile >= 0 && line.starts_with("write(" + std::to_string(saveFile) + ","))
            return writes;
    }
    return 0;
}

bool ShowsFaultStruck(const std::string& trace, const SyscallFault& fault)
{
    return trace.find(fault.Kills() ? "+++ killed by SIGKILL +++" : "(INJECTED)") != std::string::npos;
}
