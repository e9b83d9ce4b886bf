#include "readahead.h"

namespace {

constexpr std::size_t kFilesAhead = 2;

} // namespace

ReadAhead::ReadAhead(QStringList paths, Also also)
    : m_paths(std::move(paths))
    , m_also(also)
{
    while (m_pending.size() < kFilesAhead && m_started < m_paths.size())
        StartNext();
}

// The futures of std::async wait for their threads as they go.
ReadAhead::~ReadAhead() = default;

ReadAhead::Read ReadAhead::Next()
{
    Read read = m_pending.front().get();
    m_pending.pop_front();
    if (m_started < m_paths.size())
        StartNext();
    return read;
}

void ReadAhead::StartNext()
{
    m_pending.push_back(std::async(std::launch::async, [path = m_paths[m_started], also = m_also] {
        Read read{path, nullptr, {}};
        read.file = LanguageFile::Read(path, read.reason);
        if (read.file && also == Also::CanonicalForm)
            read.file->CanonicalBytes();
        return read;
    }));
    ++m_started;
}
