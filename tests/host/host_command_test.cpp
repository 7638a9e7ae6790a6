#include "support/host_process.h"
#include "support/temp_project.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>
#include <string>
#include <vector>

namespace {

const char *const MAIN_MENU_PROJECT = R"(config_version=5

[application]

run/main_scene="res://Main.tscn"
)";

const char *const MISSING_SCENE_PROJECT = R"(config_version=5

[application]

run/main_scene="res://Nowhere.tscn"
)";

TEST(HostCommand, HelpListsTheOptionsAndExitsZero) {
    const HostProcess help = HostProcess::run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char *option : {"--library", "--seed", "--seconds", "--no-autopilot", "--games", "--map", "--report",
                               "--list-classes", "--quiet", "--check", "--bake-navigation", "PROJECT_DIR"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(help.err, "");
}

// Bad input: one clear line on stderr, nothing played, a non-zero status.
TEST(HostCommand, BadInputGivesOneClearLineAndFails) {
    TempProject malformed;
    malformed.write("project.godot", "config_version=5\n[application\nrun/main_scene=\"res://Main.tscn\"\n");
    TempProject missing_scene;
    missing_scene.write("project.godot", MISSING_SCENE_PROJECT);
    TempProject newer;
    newer.write("project.godot", "config_version=6\n");
    TempProject not_utf8;
    not_utf8.write("project.godot", "config_version=5\n[application]\nconfig/name=\"Caf\xe9\"\nrun/main_scene=\xff\n");
    TempProject long_line;
    long_line.write("project.godot", "config_version=5\n[application]\n" + std::string(1 << 20, 'x') + "\n");
    TempProject empty;
    struct Case {
        std::vector<std::string> arguments;
        const char *expected;
    };
    const std::vector<Case> cases = {
        {{"--bogus"}, "--bogus"},
        {{"--seconds", "-3"}, "--seconds"},
        {{"--games", "0"}, "--games"},
        {{"--seed", "many"}, "--seed"},
        {{"--check", "a", "--bake-navigation", "b"}, "excludes"},
        {{empty.root()}, "no project at"},
        {{"/no/such/project/folder"}, "no project at"},
        {{malformed.root()}, "project.godot:2"},
        {{newer.root()}, "config_version"},
        {{not_utf8.root()}, "project.godot:4: Unexpected character"},
        {{long_line.root()}, "project.godot:3: Expected '=' after 'xxx"},
        {{missing_scene.root()}, "Nowhere.tscn"},
        {{"--library", ROVANEL_NO_ENTRY_LIBRARY}, "entry point 'rovanel_library_init' not found"},
        {{"--library", "/no/such/library.so"}, "Can't open dynamic library"},
        {{"--list-classes", "--library", ROVANEL_NO_ENTRY_LIBRARY}, "not found"},
    };
    for (const Case &c : cases) {
        const HostProcess run = HostProcess::run(c.arguments);
        const std::string what = c.arguments.front();
        EXPECT_NE(run.status, 0) << what;
        const std::vector<std::string> lines = HostProcess::lines(run.err);
        ASSERT_EQ(lines.size(), 1u) << what << ":\n" << run.err;
        EXPECT_NE(lines.front().find(c.expected), std::string::npos) << lines.front();
        EXPECT_EQ(lines.front().rfind("rovanel-play: ", 0), 0u) << lines.front();
        EXPECT_LT(lines.front().size(), 1000u) << what;
        EXPECT_EQ(run.out, "") << what;
    }
}

TEST(HostCommand, TheBundledProjectChecksClean) {
    const HostProcess check = HostProcess::run({"--check", ROVANEL_GAME_DIR});
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    EXPECT_NE(check.out.find("0 errors, 0 warnings"), std::string::npos) << check.out;
}

TEST(HostCommand, CheckReportsEachProblemWithItsPlace) {
    TempProject project;
    project.write("project.godot", MAIN_MENU_PROJECT);
    project.write("Scenes/odd.tscn", R"([gd_scene format=3]

[node name="Root" type="Node3D"]
bogus = 1

[node name="Thing" type="NoSuchClass" parent="."]
)");
    project.write("Scenes/broken.tscn", "[gd_scene format=3]\n\n[node name=\"Root\" type=\"Node3D\"\nx = 1\n");
    project.write("Scenes/future.tscn", "[gd_scene format=4]\n\n[node name=\"Root\" type=\"Node3D\"]\n");
    project.write("Scenes/fine.tscn", "[gd_scene format=3]\n\n[node name=\"Root\" type=\"Node3D\"]\n");

    const HostProcess folder = HostProcess::run({"--check", project.file("Scenes")});
    EXPECT_EQ(folder.status, 1);
    const std::vector<std::string> lines = HostProcess::lines(folder.out);
    auto has = [&](const std::string &pattern) {
        const std::regex expected(pattern);
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string &line) { return std::regex_search(line, expected); });
    };
    EXPECT_TRUE(has(R"(^res://Scenes/odd\.tscn:4: warning: .*'bogus')")) << folder.out;
    EXPECT_TRUE(has(R"(^res://Scenes/odd\.tscn:6: warning: .*NoSuchClass)")) << folder.out;
    EXPECT_TRUE(has(R"(^res://Scenes/broken\.tscn:3: )")) << folder.out;
    EXPECT_TRUE(has(R"(^res://Scenes/future\.tscn:1: .*format)")) << folder.out;
    EXPECT_FALSE(has("fine.tscn")) << folder.out;
    EXPECT_TRUE(has("^checked 4 files: ")) << folder.out;

    // Warnings alone still read: the file checks.
    const HostProcess warned = HostProcess::run({"--check", project.file("Scenes/odd.tscn")});
    EXPECT_EQ(warned.status, 0) << warned.out;
    const HostProcess fine = HostProcess::run({"--check", project.file("Scenes/fine.tscn")});
    EXPECT_EQ(fine.status, 0) << fine.out;
    EXPECT_NE(fine.out.find("checked 1 files: 0 errors, 0 warnings"), std::string::npos) << fine.out;
}

TEST(HostCommand, ListsTheGamesClassesWithTheirParents) {
    const HostProcess list = HostProcess::run({"--list-classes"});
    EXPECT_EQ(list.status, 0);
    const std::vector<std::string> lines = HostProcess::lines(list.out);
    ASSERT_EQ(lines.size(), 24u) << list.out;
    EXPECT_EQ(lines.front(), "GameMode Resource");
    EXPECT_EQ(lines.back(), "BeaconPowerup Area3D");
}

// The default seed's game, short enough for a test: played to the end and back to the menu, reported and mapped.
TEST(HostCommand, AnAutopilotGameWritesItsReportAndMap) {
    TempProject output;
    const std::string report_file = output.file("report.json");
    const std::string map_file = output.file("map.svg");
    const HostProcess play =
        HostProcess::run({"--seconds", "60", "--report", report_file, "--map", map_file, "--quiet"});
    ASSERT_EQ(play.status, 0) << play.err;
    EXPECT_EQ(play.err, "");
    ASSERT_EQ(HostProcess::lines(play.out).size(), 2u) << play.out;
    EXPECT_NE(play.out.find("back at the main menu at "), std::string::npos) << play.out;
    EXPECT_NE(play.out.find("game 1 (seed 1): "), std::string::npos) << play.out;

    const nlohmann::json report = nlohmann::json::parse(HostProcess::read(report_file));
    ASSERT_EQ(report["games"].size(), 1u);
    for (const nlohmann::json *record : {&report, &report["games"][0]}) {
        EXPECT_TRUE((*record)["keys_found"].is_number_integer());
        EXPECT_TRUE((*record)["hits_taken"].is_number_integer());
        EXPECT_TRUE((*record)["enemies_spawned"]["cars"].is_number_integer());
        EXPECT_TRUE((*record)["enemies_spawned"]["drones"].is_number_integer());
        EXPECT_GT((*record)["sim_seconds"].get<double>(), 0.0);
        EXPECT_GT((*record)["frames"].get<int>(), 0);
        EXPECT_GE((*record)["wall_seconds"].get<double>(), 0.0);
        EXPECT_EQ((*record)["seed"].get<int>(), 1);
    }
    const std::string outcome = report["games"][0]["outcome"];
    EXPECT_TRUE(outcome == "exit_reached" || outcome == "car_destroyed" || outcome == "time_limit") << outcome;
    EXPECT_EQ(report["outcome"][outcome].get<int>(), 1);
    EXPECT_EQ(report["keys_found"], report["games"][0]["keys_found"]);

    const std::string map = HostProcess::read(map_file);
    EXPECT_EQ(map.rfind("<svg ", 0), 0u);
    for (const char *part : {"Legend", "the car's path", "stroke=\"#1f77b4\"", "</svg>"}) {
        EXPECT_NE(map.find(part), std::string::npos) << part;
    }
    // The arena's thirteen key and enemy spawn points, and the legend's sample.
    size_t spawn_marks = 0;
    for (size_t at = map.find("fill=\"none\" stroke=\"#ff7f0e\""); at != std::string::npos;
         at = map.find("fill=\"none\" stroke=\"#ff7f0e\"", at + 1)) {
        spawn_marks++;
    }
    EXPECT_EQ(spawn_marks, 14u);
}

TEST(HostCommand, WithoutTheAutopilotTheMenuWaitsOutTheTime) {
    const HostProcess idle = HostProcess::run({"--no-autopilot", "--seconds", "2", "--quiet"});
    EXPECT_EQ(idle.status, 0) << idle.err;
    EXPECT_NE(idle.out.find("time_limit after 2.0"), std::string::npos) << idle.out;
}

} // namespace
