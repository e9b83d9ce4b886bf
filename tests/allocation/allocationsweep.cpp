/*
 * Counts a step's allocations by failing each in turn, turns exceptions that escape the step into
 * test failures, and reads back a folder's files for comparing states.
 */
#include "allocationsweep.h"

#include <exception>
#include <new>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// A step that never completes would loop for ever; none of ours comes near.
constexpr std::int64_t kMostAllocations = 1'000'000;

} // namespace

std::int64_t SweepAllocations(const std::function<bool(std::int64_t n)>& run)
{
    for (std::int64_t n = 1; n <= kMostAllocations; ++n) {
        // With two allocations, runs 1 and 2 return true and run 3 false, which gives 2. A fatal
        // failure ends the sweep too, leaving its own run uncounted.
        if (!run(n) || testing::Test::HasFatalFailure())
            return n - 1;
    }
    ADD_FAILURE() << "the step never completed";
    return kMostAllocations;
}

bool RunFailingAt(std::int64_t n, failingallocator::Failure failure, const std::function<void()>& step,
                  const std::string& what, Escape escape)
{
    failingallocator::FailAt(n, failure);
    std::exception_ptr escaped;
    try {
        step();
    } catch (...) {
        // Only kept here: the messages below allocate, so they must wait until the failure is
        // disarmed.
        escaped = std::current_exception();
    }
    const bool reached = failingallocator::Disarm();
    if (escaped) {
        try {
            // Thrown again to sort it by type; std::bad_alloc has to come before its base
            // std::exception.
            std::rethrow_exception(escaped);
        } catch (const std::bad_alloc&) {
            if (escape != Escape::BadAlloc)
                ADD_FAILURE() << what << ": std::bad_alloc left the step at allocation " << n;
        } catch (const std::exception& exception) {
            ADD_FAILURE() << what << ": " << exception.what() << " left the step at allocation " << n;
        } catch (...) {
            ADD_FAILURE() << what << ": an exception left the step at allocation " << n;
        }
    }
    return reached;
}

std::map<std::string, std::string> FilesIn(const QString& path)
{
    std::map<std::string, std::string> files;
    const QDir folder(path);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile file(folder.filePath(name));
        // Not fatal: a file that cannot be opened fails the test but still gets an entry, with
        // empty content.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        files[name.toStdString()] = file.readAll().toStdString();
    }
    return files;
}
