#include "support/host_process.h"
#include "support/proving_ground.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// What was printed before a crash is on the redirected output all the same.
TEST(RunControl, LinesPrintedBeforeACrashAreNotLost) {
    HostLimits limits;
    limits.kill_after_seconds = 2;
    const HostProcess run = HostProcess::run({"--no-autopilot", "--seconds", "100000"}, limits);
    EXPECT_EQ(run.signal, 9) << run.out << run.err;
    EXPECT_NE(run.out.find("screen: main menu"), std::string::npos) << run.out;
}
// A car placed where no grid cell is: at nan, or so far out that the grid's numbers overflow.
TEST(RunControl, ACarOutsideAnyGridCellEndsTheGameWithoutACrash) {
    for (const char *level : {"nan_spawn", "far_spawn"}) {
        const ProvingGround project(level);
        const HostProcess run = HostProcess::run({project.root(), "--seconds", "5", "--quiet", "--map",
                                                  project.file("map.svg"), "--report", project.file("report.json")});
        EXPECT_EQ(run.signal, 0) << level;
        EXPECT_EQ(run.status, 0) << level << ": " << run.err;
        EXPECT_NE(run.out.find("car_lost"), std::string::npos) << level << ": " << run.out;
    }
}

struct Played {
    HostProcess run;
    nlohmann::json report;
    std::string map;
};

Played play(const ProvingGround &project, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {project.root(), "--quiet", "--report", project.file("report.json"), "--map",
                                         project.file("map.svg")});
    Played played{HostProcess::run(arguments), nullptr, HostProcess::read(project.file("map.svg"))};
    const std::string report = HostProcess::read(project.file("report.json"));
    if (!report.empty()) {
        played.report = nlohmann::json::parse(report);
    }
    return played;
}

// The car drives for an exit that lies beyond the edge of its 40 m ground, and falls.
TEST(RunControl, ACarThatFallsBelowTheLevelIsLostWhereItFell) {
    const ProvingGround project("off_the_edge");
    const Played played = play(project, {"--seconds", "30"});
    ASSERT_EQ(played.run.status, 0) << played.run.err;
    const nlohmann::json &game = played.report["games"][0];
    EXPECT_EQ(game["outcome"], "car_lost");
    EXPECT_EQ(played.report["outcome"]["car_lost"], 1);
    // The ground's bottom is at -1: lost 20 m below it, past the edge it drove off.
    const nlohmann::json &end = game["end_position"];
    EXPECT_LT(end[1].get<double>(), -21.0);
    EXPECT_GT(end[1].get<double>(), -23.0);
    EXPECT_GT(std::max(std::fabs(end[0].get<double>()), std::fabs(end[2].get<double>())), 19.0) << end;
    EXPECT_LT(game["sim_seconds"].get<double>(), 15.0);
    EXPECT_NE(played.map.find("data-outcome=\"car_lost\""), std::string::npos);
    EXPECT_NE(played.map.find("car lost here"), std::string::npos);
}

TEST(RunControl, ACarThatHasNotMovedAMetreInAMinuteIsStuckWhereItStands) {
    const ProvingGround project("boxed_in");
    const Played played = play(project, {"--seconds", "90"});
    ASSERT_EQ(played.run.status, 0) << played.run.err;
    const nlohmann::json &game = played.report["games"][0];
    EXPECT_EQ(game["outcome"], "stuck");
    EXPECT_GE(game["sim_seconds"].get<double>(), 60.0);
    EXPECT_LT(game["sim_seconds"].get<double>(), 61.0);
    const nlohmann::json &end = game["end_position"];
    EXPECT_NEAR(end[0].get<double>(), 0.0, 1.0);
    EXPECT_NEAR(end[2].get<double>(), 30.0, 1.0);
    EXPECT_NE(played.map.find("data-outcome=\"stuck\""), std::string::npos);
}

// A million physics ticks a second: a simulated second is a million frames. The run says so, and its frame budget
// ends the game long before its simulated seconds.
TEST(RunControl, AFrameBudgetEndsARunWhosePhysicsTicksOutrunTheEditorsRange) {
    const ProvingGround project("field", "common/physics_ticks_per_second=1000000");
    struct Case {
        std::vector<std::string> arguments;
        const char *budget;
    };
    for (const Case &c : {Case{{"--seconds", "5"}, "3000 frames"}, Case{{"--frames", "500"}, "500 frames"}}) {
        const Played played = play(project, c.arguments);
        EXPECT_EQ(played.run.status, 0) << played.run.err;
        const std::vector<std::string> warnings = HostProcess::lines(played.run.err);
        ASSERT_EQ(warnings.size(), 1u) << played.run.err;
        EXPECT_NE(warnings[0].find("physics/common/physics_ticks_per_second is 1000000"), std::string::npos);
        EXPECT_NE(warnings[0].find("1 to 1000"), std::string::npos) << warnings[0];
        EXPECT_NE(played.run.out.find(std::string("frame budget of ") + c.budget), std::string::npos) << played.run.out;
        EXPECT_EQ(played.report["games"][0]["outcome"], "frame_limit");
    }
}

// The main scene loads, its first level does not: the run ends with the engine's reason, and nothing is reported.
TEST(RunControl, ALevelThatDoesNotLoadEndsTheRunWithItsError) {
    ProvingGround nul_byte("field");
    std::string level = HostProcess::read(nul_byte.file("Levels/field.tscn"));
    level.insert(level.find("[node name=\"Ground\""), 1, '\0');
    nul_byte.write("Levels/field.tscn", level);
    ProvingGround outside("field");
    outside.write("Main.tscn", "[gd_scene load_steps=2 format=3]\n\n[ext_resource type=\"PackedScene\" "
                               "path=\"res://../field.tscn\" id=\"1_level\"]\n\n[node name=\"Game\" "
                               "type=\"GameRoot3D\"]\nfirst_boot_level = ExtResource(\"1_level\")\n");
    for (const auto &[project, reason] :
         {std::make_pair(&nul_byte, "NUL byte"), std::make_pair(&outside, "climbs out of the project folder")}) {
        const Played played = play(*project, {"--seconds", "2"});
        EXPECT_NE(played.run.status, 0) << reason;
        const std::vector<std::string> lines = HostProcess::lines(played.run.err);
        ASSERT_EQ(lines.size(), 1u) << played.run.err;
        EXPECT_NE(lines[0].find(reason), std::string::npos) << lines[0];
        EXPECT_EQ(played.run.out, "") << reason;
        EXPECT_TRUE(played.report.is_null()) << reason;
        EXPECT_EQ(played.map, "") << reason;
    }
}

// On a full disk the outputs written before stay whole: each is written beside itself and then put in its place.
TEST(RunControl, AFailedWriteLeavesEachOutputAsItWas) {
    const ProvingGround project("field");
    project.write("map.svg", "<svg>the last run's map</svg>\n");
    project.write("report.json", "{\"the last run\": true}\n");
    project.write("replay.html", "<p>the last run</p>\n");
    HostLimits full_disk;
    full_disk.file_size_blocks = 1;
    const HostProcess run =
        HostProcess::run({project.root(), "--seconds", "2", "--quiet", "--map", project.file("map.svg"), "--report",
                          project.file("report.json"), "--replay", project.file("replay.html")},
                         full_disk);
    EXPECT_NE(run.status, 0);
    for (const char *output : {"cannot write the map", "cannot write the report", "cannot write the replay"}) {
        EXPECT_NE(run.err.find(output), std::string::npos) << run.err;
    }
    EXPECT_EQ(HostProcess::read(project.file("map.svg")), "<svg>the last run's map</svg>\n");
    EXPECT_EQ(HostProcess::read(project.file("report.json")), "{\"the last run\": true}\n");
    EXPECT_EQ(HostProcess::read(project.file("replay.html")), "<p>the last run</p>\n");
    for (const auto &entry : std::filesystem::directory_iterator(project.root())) {
        EXPECT_NE(entry.path().extension(), ".writing") << entry.path();
    }
}

// The replay is one page that fetches nothing: no scripts, styles, pictures or fonts from elsewhere.
TEST(RunControl, TheReplayIsOnePageOfItsOwn) {
    const ProvingGround project("field");
    const HostProcess run =
        HostProcess::run({project.root(), "--seconds", "3", "--quiet", "--replay", project.file("replay.html")});
    ASSERT_EQ(run.status, 0) << run.err;
    std::string page = HostProcess::read(project.file("replay.html"));
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    for (const char *part : {"id=\"replay-data\"", "id=\"level-1\"", "id=\"car\"", "id=\"timeline\"", "</html>"}) {
        EXPECT_NE(page.find(part), std::string::npos) << part;
    }
    // The SVG namespace names the format; nothing is fetched from it.
    for (size_t at; (at = page.find("http://www.w3.org/2000/svg")) != std::string::npos;) {
        page.erase(at, std::string("http://www.w3.org/2000/svg").size());
    }
    for (const char *fetch : {"src=", "href=", "url(", "@import", "http:", "https:", "fetch(", "XMLHttpRequest"}) {
        EXPECT_EQ(page.find(fetch), std::string::npos) << fetch;
    }
}

// Nothing in the game follows a game the host ended: the game starts again from its main scene, and the run plays
// every game it was asked for.
TEST(RunControl, AGameTheHostEndedIsFollowedByTheGameStartedAgain) {
    const ProvingGround project("off_the_edge");
    const Played played = play(project, {"--seconds", "30", "--games", "3"});
    EXPECT_EQ(played.run.status, 0) << played.run.err;
    ASSERT_EQ(played.report["games"].size(), 3u);
    for (const nlohmann::json &game : played.report["games"]) {
        EXPECT_EQ(game["outcome"], "car_lost");
    }
    EXPECT_NE(played.run.out.find("the game starts again from its main scene"), std::string::npos) << played.run.out;
    // The game is started again, not piled up: as many objects and nodes as each game begins.
    EXPECT_EQ(played.report["engine_counts"]["objects"]["first_game"],
              played.report["engine_counts"]["objects"]["last_game"]);
    EXPECT_EQ(played.report["engine_counts"]["nodes"]["first_game"],
              played.report["engine_counts"]["nodes"]["last_game"]);
}

// A level with no car is no game: the run says how many it played, and fails.
TEST(RunControl, FewerGamesThanAskedFailTheRunWithOneLine) {
    const ProvingGround project("no_car");
    const Played played = play(project, {"--seconds", "2", "--games", "2"});
    EXPECT_EQ(played.run.status, 1);
    const std::vector<std::string> lines = HostProcess::lines(played.run.err);
    ASSERT_EQ(lines.size(), 1u) << played.run.err;
    EXPECT_EQ(lines[0].rfind("rovanel-play: played 0 of 2 games: no game started in 2.0", 0), 0u) << lines[0];
    EXPECT_EQ(played.report["games"].size(), 0u);
}

} // namespace
