/*
 * Reads the process's own memory figures from /proc/self/status and resets the recorded peak
 * through /proc/self/clear_refs.
 */
#include "processmemory.h"

#include <fstream>
#include <string>

#include "benchuserinterface.h"

namespace {

double StatusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The colon keeps longer field names from matching. In "VmRSS: 2048 kB", stod skips the
        // blanks and stops at the unit, giving 2048 * 1024 bytes.
        if (line.starts_with(field + ":"))
            return std::stod(line.substr(field.size() + 1)) * 1024;
    }
    Fail(QStringLiteral("no %1 in /proc/self/status").arg(QString::fromStdString(field)));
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
