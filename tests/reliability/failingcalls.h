#pragma once

// Makes the file system calls of this process fail on purpose while the
// object lives, as a failing disk makes them: the `firstCall`-th call
// counted from its construction fails with `error`, and with `persistent`
// every call after it too. Linked into a test program, the definitions of
// the C library's file functions beside it come before the library's own
// and forward to them. Calls are counted on every thread.
class FailingCalls {
public:
    FailingCalls(int firstCall, bool persistent, int error);
    ~FailingCalls();
    FailingCalls(const FailingCalls&) = delete;
    FailingCalls& operator=(const FailingCalls&) = delete;

    // Whether a call has been failed.
    bool Struck() const;
};
