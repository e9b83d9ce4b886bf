#pragma once

#include <string>
#include <vector>

// A fault that strace injects into chosen system calls of a program: an
// error returned in place of the call, or the program killed at it.
struct SyscallFault {
    // The calls struck, as strace names them: "fdatasync,fsync".
    const char* syscalls = "";
    // What strace does at them: "error=EIO", "signal=KILL".
    const char* action = "";
    // Strike only the write() that writes the file being saved, whose
    // number a trial run finds; other writes (the test's own output) pass.
    bool onlyTheSaveWrite = false;
    // Otherwise strike only this call of those named, counted from the
    // program's start; 0 strikes every one.
    int onlyCall = 0;

    bool Kills() const;
    // The calls strace must trace: the struck ones, and what it takes to
    // find the save's write.
    std::string Traced() const;
    // The injection, striking the `when`-th call (from the program's start)
    // or, with 0, every call.
    std::string Injection(int when) const;
};

// `command` run under strace, tracing the calls in `traced` to `tracePath`
// and making each of `injections`.
std::vector<std::string> UnderStrace(const std::vector<std::string>& command, const std::string& traced,
                                     const std::vector<std::string>& injections, const std::string& tracePath);

// The lines of a trace.
std::vector<std::string> LinesOf(const std::string& text);

// In a trace of openat and write: the number of the first write() to the
// file that was opened for saving inside `folder`, counted over all
// write() calls from the start; 0 when there is none.
int SaveWriteNumber(const std::string& trace, const std::string& folder);

// Whether the trace shows the fault striking: an injected error, or the
// program killed.
bool ShowsFaultStruck(const std::string& trace, const SyscallFault& fault);
