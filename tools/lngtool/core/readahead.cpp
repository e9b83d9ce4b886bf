/*
 * Keeps a queue of futures in path order. The constructor fills it, and each Next takes the front
 * one and starts one more.
 */
#include "readahead.h"

namespace {

constexpr std::size_t kFilesAhead = 2;

} // namespace

ReadAhead::ReadAhead(QStringList paths, const Checker* checker) : m_paths(std::move(paths)), m_checker(checker)
{
    while (m_pending.size() < kFilesAhead && m_started < m_paths.size())
        StartNext();
}

// The futures of std::async wait for their threads as they go.
ReadAhead::~ReadAhead() = default;

ReadAhead::Read ReadAhead::Next()
{
    // Needs AtEnd to be false; waits for the front file even if a later one is done.
    Read read = m_pending.front().get();
    m_pending.pop_front();
    if (m_started < m_paths.size())
        StartNext();
    return read;
}

void ReadAhead::StartNext()
{
    // Copies the path and the checker pointer, so the thread touches no member.
    m_pending.push_back(std::async(std::launch::async, [path = m_paths[m_started], checker = m_checker] {
        Read read{path, nullptr, {}, {}};
        read.file = LanguageFile::Read(path, read.reason);
        if (read.file && checker)
            checker->CheckFile(*read.file, read.findings);
        return read;
    }));
    ++m_started;
}
