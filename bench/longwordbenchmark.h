#pragma once

// The editor in its real window under the offscreen platform, showing items
// that are one unbroken word of 200,000 to 5,000,000 characters (or the
// lengths given): the time from F3 onto the item until the window has
// painted it, one character typed at its end, and F2 back to a short item.
int RunLongWordBenchmark(int argc, char** argv);
