#pragma once

// lngtool's stats and check on the largest pairs, beside opening the same
// pair in the editor's documents.
void RegisterLngtoolBenchmarks();
