/*
 * Shares out indices through one atomic counter, which the caller and its helpers draw from until
 * it reaches the count.
 */
#include "foreachonthreads.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <vector>

#include <QThread>

namespace {

constexpr std::size_t kMostThreads = 8;

} // namespace

void ForEachOnThreads(std::size_t count, std::size_t threadCount, const std::function<void(std::size_t)>& body)
{
    std::atomic<std::size_t> next{0};
    const auto takeIndices = [&] {
        for (std::size_t index = next++; index < count; index = next++)
            body(index);
    };
    // Declared after what the helpers refer to: if `body` throws on this thread, these futures go
    // first, and wait for helpers still running.
    std::vector<std::future<void>> helpers;
    for (std::size_t thread = 1; thread < std::min(threadCount, count); ++thread)
        helpers.push_back(std::async(std::launch::async | std::launch::deferred, takeIndices));
    takeIndices();
    for (std::future<void>& helper : helpers)
        helper.get();
}

std::size_t ThreadsAtHand()
{
    return std::min(static_cast<std::size_t>(std::max(QThread::idealThreadCount(), 1)), kMostThreads);
}
