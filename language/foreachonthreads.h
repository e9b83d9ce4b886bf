#pragma once

#include <cstddef>
#include <functional>

// Runs `body` for every index below `count` on up to `threadCount` threads
// at once, the calling one among them (alone for 0 or 1), each taking the lowest index not
// taken yet, so that a thread the system holds back delays the others by
// one index at most. Returns when all are done; an exception thrown by
// `body` comes out here. Where no thread can be started, the calling one
// runs them all.
void ForEachOnThreads(std::size_t count, std::size_t threadCount, const std::function<void(std::size_t)>& body);

// How many threads a piece of work that waits for them is spread over: as
// many as the processor runs at the same time, up to 8, beyond which memory
// keeps them waiting.
std::size_t ThreadsAtHand();
