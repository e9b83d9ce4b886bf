#pragma once

#include <new>

#include <QString>

// Where the window system hands the program a step (a command, a close
// request, an idle kick), running out of memory ends that step and nothing
// else: the documents' operations leave what they change as it was, the
// user is told, and the program runs on.

namespace platform {

// The message of a command that has no failure message of its own.
inline QString MemoryShortageText()
{
    return QStringLiteral("Not enough memory!");
}

// The informative text of every message about it.
inline QString MemoryShortageDetail()
{
    return QStringLiteral("There was not enough memory to finish the command; the work so far is kept.");
}

// Runs `step`; when memory runs short inside it, the step ends there and
// `report` runs, if there is memory enough left for that. True when the
// step ran to its end.
template <class Step, class Report>
bool CompleteOrReport(Step&& step, Report&& report) noexcept
{
    try {
        step();
        return true;
    } catch (const std::bad_alloc&) {
    }
    try {
        report();
    } catch (const std::bad_alloc&) {
        // Not even the message fits; the step has ended all the same.
    }
    return false;
}

} // namespace platform
