#include "syncahead.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

SyncAhead::SyncAhead(int file) : m_file(file) {}

SyncAhead::~SyncAhead()
{
    Finish();
}

void SyncAhead::Written()
{
    // Started only when there is something to sync ahead of the end.
    if (!m_started) {
        m_started = true;
        try {
            m_thread = std::thread(&SyncAhead::SyncWhileWritten, this);
        } catch (const std::system_error&) {
            // Without a thread the file is synced at the end only, as it must be anyway.
        }
    }
    {
        const std::lock_guard lock(m_mutex);
        m_written = true;
    }
    m_wake.notify_one();
}

int SyncAhead::Finish()
{
    {
        const std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
    return m_error;
}

void SyncAhead::SyncWhileWritten()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_written || m_finished; });
        if (m_finished)
            return;
        m_written = false;
        lock.unlock();
        // What is written while this sync runs waits for the next one.
        const int error = ::fdatasync(m_file) == 0 ? 0 : errno;
        lock.lock();
        if (error != 0 && m_error == 0)
            m_error = error;
    }
}
