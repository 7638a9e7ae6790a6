#include "support/host_process.h"
#include "support/temp_project.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

// The autopilot plays seeds 1 to 5 of the bundled game and of the test levels; a batch's outcomes do not depend on
// how many run at once, so the wins are the same on every machine. The floors are the wins each level has now.
TEST(WinRate, TheAutopilotWinsTheBundledGameAndTheTestLevels) {
    const struct {
        std::string project;
        int at_least;
    } levels[] = {
        {ROVANEL_GAME_DIR, 4},
        {std::string(ROVANEL_LEVELS) + "/maze", 4},
        {std::string(ROVANEL_LEVELS) + "/field", 4},
        {std::string(ROVANEL_LEVELS) + "/csg_yard", 4},
        {std::string(ROVANEL_LEVELS) + "/grid_blocks", 3},
    };
    for (const auto &level : levels) {
        TempProject scratch;
        const HostProcess play =
            HostProcess::run({level.project, "--library", ROVANEL_GAME_LIBRARY, "--seeds", "1-5", "--jobs", "5",
                              "--quiet", "--report", scratch.file("report.json")});
        ASSERT_EQ(play.signal, 0) << level.project;
        const nlohmann::json report = nlohmann::json::parse(HostProcess::read(scratch.file("report.json")));
        EXPECT_EQ(report["win_rate"]["games"], 5) << level.project;
        EXPECT_GE(report["win_rate"]["exits_reached"].get<int>(), level.at_least) << level.project << "\n" << play.out;
        EXPECT_EQ(report["outcome"].value("time_limit", 0), 0) << level.project << "\n" << play.out;
    }
}

} // namespace
