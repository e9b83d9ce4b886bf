#pragma once

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "scenariorun.h"

// A row of the acceptance table: what a user does with the program and
// what the user then sees. Each row runs with the program started afresh.
struct Scenario {
    std::string name;
    std::function<void(ScenarioRun&)> play;
};

std::ostream& operator<<(std::ostream& out, const Scenario& scenario);
std::string ScenarioName(const testing::TestParamInfo<Scenario>& info);

class AcceptanceScenario : public testing::TestWithParam<Scenario> {
protected:
    void SetUp() override;

    ScenarioRun m_run;
};
