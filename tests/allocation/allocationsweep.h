#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <QString>

#include "failingallocator.h"

// The loop of the allocation tests: a step run again and again with the
// N-th allocation failing, N = 1, 2, ... until a run completes without
// reaching it. Each run starts afresh: `run` does it with the failure armed
// around the step alone (RunFailingAt), checks what it left and tells
// whether the failure was reached. Gives how many runs failed an allocation,
// that is, how many allocations the step makes.
std::int64_t SweepAllocations(const std::function<bool(std::int64_t n)>& run);

// What may leave a step: nothing, for the entries the window system and
// the command line hand steps to; std::bad_alloc, for the documents'
// operations, which leave the document as it was when they throw.
enum class Escape { Nothing, BadAlloc };

// Runs `step` with the `n`-th allocation failing; true when that allocation
// was reached. An exception that leaves the step, other than one `escape`
// allows, fails the test.
bool RunFailingAt(std::int64_t n, failingallocator::Failure failure, const std::function<void()>& step,
                  const std::string& what, Escape escape = Escape::Nothing);

// Every file of the folder `path`, hidden ones too, by name: what a step
// left there.
std::map<std::string, std::string> FilesIn(const QString& path);
