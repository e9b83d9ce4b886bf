/*
 * Collects the steps of a run and formats them with the seed and starting files as a message.
 */
#include "runlog.h"

#include <algorithm>

namespace {

constexpr std::size_t kStepsShown = 40;

} // namespace

void RunLog::Start(const std::string& files)
{
    m_files = files;
    m_steps.clear();
}

void RunLog::Step(std::string description)
{
    m_steps.push_back(std::move(description));
}

std::string RunLog::Trail() const
{
    std::string trail = "\nseed " + std::to_string(m_seed) + ", from:\n" + m_files + "\nafter "
                        + std::to_string(m_steps.size()) + " steps, the last ones:\n";
    // With 100 steps this is 60, so steps 61 to 100 are listed; with 40 or fewer it is 0.
    const std::size_t first = m_steps.size() - std::min(m_steps.size(), kStepsShown);
    for (std::size_t step = first; step < m_steps.size(); ++step)
        trail += "  " + std::to_string(step + 1) + ": " + m_steps[step] + "\n";
    return trail;
}
