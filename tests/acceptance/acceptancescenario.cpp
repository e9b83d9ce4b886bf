/*
 * Plays a scenario row as a parameterised Google Test, turning a missing display or a thrown
 * ScenarioSkipped into a skip.
 */
#include "acceptancescenario.h"

// Google Test uses this to print a row by its name.
std::ostream& operator<<(std::ostream& out, const Scenario& scenario)
{
    return out << scenario.name;
}

std::string ScenarioName(const testing::TestParamInfo<Scenario>& info)
{
    return info.param.name;
}

void AcceptanceScenario::SetUp()
{
    if (const std::string failure = m_run.DisplayFailure(); !failure.empty())
        GTEST_SKIP() << "No X display for the acceptance scenarios: " << failure;
}

TEST_P(AcceptanceScenario, Plays)
{
    try {
        GetParam().play(m_run);
    } catch (const ScenarioFailed&) {
        // Reported where it happened.
    } catch (const ScenarioSkipped& skipped) {
        GTEST_SKIP() << skipped.what();
    }
}
