#pragma once

// The editor in its real window under the offscreen platform, 200 presses
// of F3 on the 100,000-item fully translated pair, each timed from the key
// event to the return of its dispatch. Prints the median and the worst.
int RunWindowBenchmark(int argc, char** argv);
