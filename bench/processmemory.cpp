#include "processmemory.h"

#include <algorithm>
#include <barrier>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <malloc.h>

#include "benchuserinterface.h"

namespace {

double StatusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field + ":"))
            return std::stod(line.substr(field.size() + 1)) * 1024;
    }
    Fail(QStringLiteral("no %1 in /proc/self/status").arg(QString::fromStdString(field)));
}

// malloc_trim gives back the free pages inside every arena but not the
// free top of an arena other threads allocate from, where a tree read on
// several threads lies once freed. glibc gives such a top back when a large
// block is freed into its arena while the top is over the trim threshold:
// so, the threshold held low for the while, each of these threads takes an
// arena no live thread holds (those of threads gone) and frees a large
// block there.
void TrimThreadArenas()
{
    constexpr int kLowTrimThreshold = 128 << 10;
    // Over the 64 KB from which a free looks at trimming, under the 128 KB
    // from which a block is mapped on its own, outside any arena.
    constexpr std::size_t kBlock = std::size_t(96) << 10;
    ::mallopt(M_TRIM_THRESHOLD, kLowTrimThreshold);
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::barrier allTaken(threads);
    std::vector<std::jthread> trimmers;
    for (unsigned thread = 0; thread < threads; ++thread) {
        trimmers.emplace_back([&] {
            void* volatile block = std::malloc(kBlock);
            std::free(block);
            allTaken.arrive_and_wait();
        });
    }
}

} // namespace

double ResidentBytes()
{
    return StatusBytes("VmRSS");
}

double PeakResidentBytes()
{
    return StatusBytes("VmHWM");
}

void ResetPeakResident()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    if (!clear.flush())
        Fail(QStringLiteral("cannot reset the peak in /proc/self/clear_refs"));
}

void TrimHeap()
{
    // As high as glibc itself raises it, so that what is timed after does not
    // give pages back at every free, as it would with the low threshold.
    // Once set, glibc no longer slides this threshold nor the one from which
    // it maps a block on its own.
    constexpr int kHighTrimThreshold = 64 << 20;
    TrimThreadArenas();
    ::malloc_trim(0);
    ::mallopt(M_TRIM_THRESHOLD, kHighTrimThreshold);
}
