#pragma once

#include <string>
#include <vector>

// Measurements taken each in a new process of this program, so that every
// figure is what a user's process pays: fresh pages, and a heap that grows
// from nothing, with no pages or thresholds left by what ran before.
//
// The parent runs `parlendo_bench --fresh MEASUREMENT ARGUMENTS...`; the
// child prints its figures, one a line, and ends.

// The figures of `measurement` run in a new process with `arguments`.
std::vector<double> MeasureInFreshProcess(const std::string& measurement, const std::vector<std::string>& arguments);

// The child's side: runs the measurement its arguments name and prints its
// figures; the process's exit status.
int RunFreshMeasurement(int argc, char** argv);
