#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

// Makes a file that is being written reach the disk on a thread of its own,
// what has been written so far at each turn, so that the sync that must
// follow the last byte finds little left to do. The disk's cache is then
// emptied while the rest of the file is still being made, not all after it.
// A sync that fails may not fail again (the system reports a lost write
// once), so the first failure is kept for the owner.
class SyncAhead {
public:
    explicit SyncAhead(int file);
    ~SyncAhead();

    SyncAhead(const SyncAhead&) = delete;
    SyncAhead& operator=(const SyncAhead&) = delete;

    // More of the file has been written, and more is to come.
    void Written();
    // Stops syncing, once a sync under way is done. Gives the errno of the
    // first sync that failed, or 0.
    int Finish();

private:
    void SyncWhileWritten();

    const int m_file;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_written = false;
    bool m_finished = false;
    int m_error = 0;
    bool m_started = false;
    std::thread m_thread;
};
