#pragma once

// The memory the process holds in RAM, and the most it held since the
// peak was last reset, from /proc/self.
double ResidentBytes();
double PeakResidentBytes();
// Makes the peak the present size (Linux 4.0 and later).
void ResetPeakResident();
