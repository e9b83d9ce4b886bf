#include "acceptancescenario.h"

namespace {

const Scenario kDesktopRows[] = {
    // A session's autostart or a kiosk starts both at once; however the two
    // meet, the window shows.
    {"Start_WindowShowsBesideAStartingWindowManager",
     [](ScenarioRun& run) {
         for (int start = 1; start <= 20; ++start) {
             SCOPED_TRACE("start " + std::to_string(start) + " of 20");
             run.StartBesideNewWindowManager();
         }
     }},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Desktop, AcceptanceScenario, testing::ValuesIn(kDesktopRows), ScenarioName);
