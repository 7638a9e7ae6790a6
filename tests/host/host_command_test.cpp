/*
 * Runs the player program as a child process and judges it from outside: by exit status, by what
 * it prints on stdout and stderr, and by the files it writes. The inputs are small projects
 * written into temporary folders, projects kept in the test data, and the game itself, so a test
 * fails when a message, a count or a line number in the output changes. The tests share no state
 * beyond two project texts, and each starts its own processes. They cover refused command lines,
 * the file check, new uids, the class list, and whole runs with and without the autopilot.
 */
#include "core/io/resource_uid_table.h"
#include "support/host_process.h"
#include "support/temp_project.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// The tests that use this never write Main.tscn. The check does not count that as a problem: the
// broken extension test below has this project in its folder and still expects exactly one error.
const char *const MAIN_MENU_PROJECT = R"(config_version=5

[application]

run/main_scene="res://Main.tscn"
)";

// Well formed, so reading it succeeds and the run gets as far as looking for the scene; the error
// must then name Nowhere.tscn.
const char *const MISSING_SCENE_PROJECT = R"(config_version=5

[application]

run/main_scene="res://Nowhere.tscn"
)";

TEST(HostCommand, HelpListsTheOptionsAndExitsZero) {
    const HostProcess help = HostProcess::run({"--help"});
    EXPECT_EQ(help.status, 0);
    // Each name is looked for anywhere in the text, so the order and the wording of the help are
    // free to change.
    for (const char *option :
         {"--library", "--seed", "--seconds", "--frames", "--no-autopilot", "--games", "--jobs", "--seeds", "--map",
          "--report", "--replay", "--list-classes", "--quiet", "--check", "--bake-navigation", "--new-uid",
          "PROJECT_DIR"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(help.err, "");
    // The option a batch's games report back with is the batch's own.
    EXPECT_EQ(help.out.find("--record"), std::string::npos);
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
    // A line of 1,048,576 characters with no '='. The message quotes the start of it, and the
    // length bound in the loop below proves that the quote is cut short.
    long_line.write("project.godot", "config_version=5\n[application]\n" + std::string(1 << 20, 'x') + "\n");
    // Serves two cases: as a folder without a project.godot, and as a report path that is a folder
    // and not a file.
    TempProject empty;
    struct Case {
        std::vector<std::string> arguments;
        const char *expected;
    };
    // The numbers sit on the edges of their types: 18446744073709551616 is 2 to the 64th, one more
    // than an unsigned 64-bit seed can hold, and 1e999 is beyond the largest double. Both must be
    // refused, not wrapped or clamped. The expected text is a part of the message, mostly the
    // option or the place at fault, so the rest can be reworded freely.
    const std::vector<Case> cases = {
        {{"--bogus"}, "--bogus"},
        {{"--seconds", "-3"}, "--seconds"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--seconds", "inf"}, "--seconds"},
        {{"--seconds", "1e999"}, "--seconds"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--seed", "99999999999999999999999999"}, "--seed"},
        {{"--games", "0"}, "--games"},
        {{"--seed", "many"}, "--seed"},
        {{"--check", "a", "--bake-navigation", "b"}, "excludes"},
        {{"--map", "/no/such/folder/map.svg"}, "no folder /no/such/folder"},
        {{"--report", empty.root()}, "is a folder"},
        {{"--replay", "/no/such/folder/replay.html"}, "no folder /no/such/folder"},
        {{"--replay", "replay.html", "--seeds", "1-2"}, "excludes"},
        {{"--new-uid", "0"}, "--new-uid"},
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
        // Taken as the label of a failure, so a case needs at least one argument.
        const std::string what = c.arguments.front();
        EXPECT_NE(run.status, 0) << what;
        const std::vector<std::string> lines = HostProcess::lines(run.err);
        // An assertion and not an expectation, since the checks after it read the first line. When
        // it fails the whole test ends and the cases after this one are not run.
        ASSERT_EQ(lines.size(), 1u) << what << ":\n" << run.err;
        EXPECT_NE(lines.front().find(c.expected), std::string::npos) << lines.front();
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(lines.front().rfind("rovanel-play: ", 0), 0u) << lines.front();
        // A bound is written as a person writes it, not as the 309 digits of the largest double.
        EXPECT_LT(lines.front().size(), 160u) << lines.front();
        // Errors belong on stderr alone: a caller that reads stdout gets nothing from a refused
        // run.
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
    // Tries the pattern on one line at a time, so ^ stands for the start of an output line. Text
    // that spans several lines has to be looked for in the whole output instead.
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
    EXPECT_NE(folder.out.find("not known:\n  Node3D.bogus\nclasses not made:\n  NoSuchClass\n"), std::string::npos)
        << folder.out;
    // The four scenes only: project.godot lies above the checked folder and is not counted.
    EXPECT_TRUE(has("^checked 4 files: ")) << folder.out;

    // Warnings alone still read: the file checks.
    const HostProcess warned = HostProcess::run({"--check", project.file("Scenes/odd.tscn")});
    // The same file gave two warnings above. The status of 1 there came from the files with
    // errors, not from these.
    EXPECT_EQ(warned.status, 0) << warned.out;
    const HostProcess fine = HostProcess::run({"--check", project.file("Scenes/fine.tscn")});
    EXPECT_EQ(fine.status, 0) << fine.out;
    EXPECT_NE(fine.out.find("checked 1 files: 0 errors, 0 warnings"), std::string::npos) << fine.out;
}

// A project's own .gdextension that does not load is reported by line, and its other files are checked without it.
TEST(HostCommand, CheckReportsABrokenExtensionFileByLine) {
    TempProject project;
    project.write("project.godot", MAIN_MENU_PROJECT);
    project.write("game.gdextension", "[configuration]\n\nentry_symbol = \"game_init\"\ncompatibility_minimum = "
                                      "\"4.9\"\n\n[libraries]\n\nlinux.x86_64 = \"game.so\"\n");
    project.write("fine.tscn", "[gd_scene format=3]\n\n[node name=\"Root\" type=\"Node3D\"]\n");
    const HostProcess check = HostProcess::run({"--check", project.root()});
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.out.find("res://game.gdextension:4: GDExtension only compatible with Godot version 4.9.0 or "
                             "later, but this engine is 4.2.1.\n"),
              std::string::npos)
        << check.out;
    // The project file, the extension file and the scene make three. That fine.tscn is counted
    // shows that the failed extension did not end the check.
    EXPECT_NE(check.out.find("checked 3 files: 1 errors, 0 warnings"), std::string::npos) << check.out;
}

// New uids in the editor's form, each the canonical text of a distinct non-negative id.
TEST(HostCommand, MakesNewUidsAsTheEditorWritesThem) {
    // Without a number the option makes one uid.
    const HostProcess one = HostProcess::run({"--new-uid"});
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(HostProcess::lines(one.out).size(), 1u) << one.out;

    const HostProcess many = HostProcess::run({"--new-uid", "50"});
    EXPECT_EQ(many.status, 0) << many.err;
    const std::vector<std::string> uids = HostProcess::lines(many.out);
    ASSERT_EQ(uids.size(), 50u) << many.out;
    std::set<int64_t> ids;
    for (const std::string &uid : uids) {
        // The whole text must match: the prefix, then letters up to y and digits up to 8, which is
        // 34 symbols. A z or a 9 is never part of a uid.
        EXPECT_TRUE(std::regex_match(uid, std::regex("uid://[a-y0-8]+"))) << uid;
        const int64_t id = engine::ResourceUidTable::text_to_id(uid.c_str());
        EXPECT_GE(id, 0) << uid;
        // Reading the text and writing the id again must give the same text. A spelling with a
        // needless leading digit could read as a valid id and still fail here.
        EXPECT_EQ(engine::ResourceUidTable::id_to_text(id), godot::String(uid.c_str())) << uid;
        ids.insert(id);
    }
    // The set drops repeats, so equal sizes mean that no two of the uids share an id.
    EXPECT_EQ(ids.size(), uids.size());
}

// Every level, screen and project kept in the tests and the game reads as the editor wrote it: the only problems
// are those of the files that are faulty on purpose.
TEST(HostCommand, EveryFileOfTheTestsAndTheGameChecksCleanButTheFaultyOnes) {
    // Climbs two folders up from the test data, so that every project below is checked along with
    // the game. Moving the data folder deeper or higher changes what this covers.
    const std::string tests = std::filesystem::path(ROVANEL_TEST_DATA).parent_path().parent_path().string();
    // Test projects that play the game are given its extension when copied; a check is given it by name.
    const HostProcess check =
        HostProcess::run({"--library", ROVANEL_GAME_LIBRARY, "--check", tests, ROVANEL_GAME_DIR});
    std::vector<std::string> problems;
    for (const std::string &line : HostProcess::lines(check.out)) {
        // Leaves out the closing summary: its indented entries, its headings, which end in a colon
        // such as "kept inert:", and the "checked" line. What remains is one line for each
        // problem.
        const bool summary = line.rfind("  ", 0) == 0 || line.back() == ':' || line.rfind("checked ", 0) == 0;
        if (!summary) {
            problems.push_back(line);
        }
    }
    // Compared as a whole, order included. A new file that is faulty on purpose needs its line
    // here, and an edit to level.tscn that shifts its scripts changes the 65 and the 77. In the
    // last entry, 5 is refused because the three names stand for 0 to 2.
    const std::vector<std::string> expected = {
        "res://scenes/broken.tscn:6: [ext_resource] referenced non-existent resource at: res://textures/stone.png",
        "warning: res://models/crate.glb: the model is not imported headless: an empty Node3D stands in for its "
        "nodes.",
        "res://scenes/level.tscn:65: warning: The script 'res://scripts/player.gd' does not run headless: what uses "
        "it keeps the values of the properties it exports and runs none of its code.",
        "res://scenes/level.tscn:77: warning: The script 'res://scenes/level.tscn::GDScript_h9j0k' does not run "
        "headless: what uses it keeps the values of the properties it exports and runs none of its code.",
        "res://enum_out_of_range.tres:5: Property 'loop_mode' of Animation takes one of None,Linear,Ping-Pong, not "
        "5; the value is not applied.",
    };
    EXPECT_EQ(problems, expected) << check.out;
    EXPECT_EQ(check.err, "");
}

// What a project made in the editor uses that the headless run does not play, by class and property.
TEST(HostCommand, CheckSumsUpWhatTheRuntimeKeepsInertAndWhatDidNotLoad) {
    const std::string project = std::string(ROVANEL_TEST_DATA) + "/asset_project";
    const HostProcess check = HostProcess::run({"--check", project});
    // The missing texture is the one error and sets the status; the model and the two scripts are
    // the three warnings, which alone would leave it at 0.
    EXPECT_EQ(check.status, 1);
    // The whole text is compared, so the alphabetical order of classes and properties counts, as
    // does "1 object" against "2 objects".
    EXPECT_EQ(
        check.out,
        "res://scenes/broken.tscn:6: [ext_resource] referenced non-existent resource at: res://textures/stone.png\n"
        "warning: res://models/crate.glb: the model is not imported headless: an empty Node3D stands in for its "
        "nodes.\n"
        "res://scenes/level.tscn:65: warning: The script 'res://scripts/player.gd' does not run headless: what "
        "uses it keeps the values of the properties it exports and runs none of its code.\n"
        "res://scenes/level.tscn:77: warning: The script 'res://scenes/level.tscn::GDScript_h9j0k' does not run "
        "headless: what uses it keeps the values of the properties it exports and runs none of its code.\n"
        "kept inert:\n"
        "  AudioStreamPlayer3D: 1 object; stream, unit_size\n"
        "  AudioStreamWAV: 1 object\n"
        "  CharacterBody3D: 1 object\n"
        "  DirectionalLight3D: 1 object; shadow_enabled\n"
        "  Environment: 1 object; background_mode, glow_enabled, sky, tonemap_mode\n"
        "  FontFile: 1 object\n"
        "  GDScript: 2 objects\n"
        "  Label is simulated, but for theme_override_font_sizes/font_size, "
        "theme_override_fonts/font\n"
        "  ProceduralSkyMaterial: 1 object; sky_horizon_color, sky_top_color\n"
        "  Sky: 1 object; sky_material\n"
        "  Sprite3D: 1 object; texture\n"
        "  StandardMaterial3D is simulated, but for albedo_texture (2), texture_filter, uv1_scale\n"
        "  TextureRect: 1 object; texture\n"
        "  WorldEnvironment: 1 object; environment\n"
        "scripts that do not run:\n"
        "  res://scenes/level.tscn::GDScript_h9j0k: used by 1 object\n"
        "  res://scripts/player.gd: used by 1 object\n"
        "models a placeholder node stands in for:\n"
        "  res://models/crate.glb: 1 instance\n"
        "did not load:\n"
        "  res://textures/stone.png: referred to at res://scenes/broken.tscn:3\n"
        "checked 3 files: 1 errors, 3 warnings\n");
}

TEST(HostCommand, ListsTheGamesClassesWithTheirParents) {
    const HostProcess list = HostProcess::run({"--list-classes"});
    EXPECT_EQ(list.status, 0);
    const std::vector<std::string> lines = HostProcess::lines(list.out);
    // The extension library test expects the same 24: a class added to the game changes both.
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
    // With --quiet just these two lines are left, the return to the menu and the game's own line.
    ASSERT_EQ(HostProcess::lines(play.out).size(), 2u) << play.out;
    EXPECT_NE(play.out.find("back at the main menu at "), std::string::npos) << play.out;
    EXPECT_NE(play.out.find("game 1 (seed 1): "), std::string::npos) << play.out;

    const nlohmann::json report = nlohmann::json::parse(HostProcess::read(report_file));
    ASSERT_EQ(report["games"].size(), 1u);
    // The run's totals and the record of its one game share these names, so one loop checks both.
    for (const nlohmann::json *record : {&report, &report["games"][0]}) {
        EXPECT_TRUE((*record)["keys_found"].is_number_integer());
        EXPECT_TRUE((*record)["hits_taken"].is_number_integer());
        EXPECT_TRUE((*record)["enemies_spawned"]["cars"].is_number_integer());
        EXPECT_TRUE((*record)["enemies_spawned"]["drones"].is_number_integer());
        EXPECT_TRUE((*record)["roof_turret_kills"].is_number_integer());
        EXPECT_GT((*record)["sim_seconds"].get<double>(), 0.0);
        EXPECT_GT((*record)["frames"].get<int>(), 0);
        EXPECT_GE((*record)["wall_seconds"].get<double>(), 0.0);
        EXPECT_EQ((*record)["seed"].get<int>(), 1);
    }
    const std::string outcome = report["games"][0]["outcome"];
    EXPECT_TRUE(outcome == "exit_reached" || outcome == "car_destroyed" || outcome == "time_limit") << outcome;
    // In a game's record the outcome is a word; in the totals it is a count for each such word.
    EXPECT_EQ(report["outcome"][outcome].get<int>(), 1);
    EXPECT_EQ(report["keys_found"], report["games"][0]["keys_found"]);

    const std::string map = HostProcess::read(map_file);
    EXPECT_EQ(map.rfind("<svg ", 0), 0u);
    for (const char *part : {"Legend", "the car's path", "stroke=\"#1f77b4\"", "</svg>"}) {
        EXPECT_NE(map.find(part), std::string::npos) << part;
    }
    // The arena's thirteen key and enemy spawn points, and the legend's sample.
    size_t spawn_marks = 0;
    // Each search starts one character past the last find, so every mark is counted once.
    for (size_t at = map.find("fill=\"none\" stroke=\"#ff7f0e\""); at != std::string::npos;
         at = map.find("fill=\"none\" stroke=\"#ff7f0e\"", at + 1)) {
        spawn_marks++;
    }
    EXPECT_EQ(spawn_marks, 14u);
}

// A screen the autopilot cannot leave ends the run at once, with the screen and its buttons named.
TEST(HostCommand, AScreenTheAutopilotCannotLeaveEndsTheRunWithWhy) {
    const struct {
        const char *project;
        const char *why;
    } cases[] = {
        {"foreign_menu", "no button to press on the level [Play | Quit]"},
        {"idle_start", "pressing Start on the level [Start] changed nothing in 5 s"},
        {"dead_start", "the main menu [Hilfe | Los] refused a press of Los"},
    };
    for (const auto &screen : cases) {
        const HostProcess play =
            HostProcess::run({std::string(ROVANEL_HOST_DATA) + "/" + screen.project, "--library",
                              ROVANEL_GAME_LIBRARY, "--seconds", "60", "--quiet"});
        EXPECT_EQ(play.status, 1) << screen.project;
        // The line break is part of the text sought, so the reason must end the line with nothing
        // after it.
        EXPECT_NE(play.err.find(std::string("rovanel-play: the autopilot stops: ") + screen.why + "\n"),
                  std::string::npos)
            << play.err;
        // The run must stop when the autopilot is stuck, not wait out its 60 seconds.
        EXPECT_EQ(play.out.find("time_limit"), std::string::npos) << play.out;
    }
}

// Projects of their own whose menus and end screens say other words, in another order: the game's buttons are
// known by their names, so a game is played, and (on the open field, whose games end on its end screen) the run ends
// back at the menu.
TEST(HostCommand, TheGamesButtonsWorkWhateverTheySay) {
    for (const char *level : {"maze", "field"}) {
        const HostProcess play =
            HostProcess::run({std::string(ROVANEL_LEVELS) + "/" + level, "--library", ROVANEL_GAME_LIBRARY,
                              "--seconds", "120", "--quiet"});
        EXPECT_EQ(play.status, 0) << level << play.err;
        EXPECT_NE(play.out.find("game 1 (seed 1): "), std::string::npos) << play.out;
    }
    const HostProcess field = HostProcess::run(
        {std::string(ROVANEL_LEVELS) + "/field", "--library", ROVANEL_GAME_LIBRARY, "--seconds", "120", "--quiet"});
    EXPECT_NE(field.out.find("exit_reached"), std::string::npos) << field.out;
    EXPECT_NE(field.out.find("back at the main menu"), std::string::npos) << field.out;
}

// The screen line reads the buttons as they lie on the screen: a menu that puts its second button above its
// first is read bottom button last.
TEST(HostCommand, AScreensButtonsAreReadTopToBottom) {
    TempProject project;
    std::filesystem::copy(ROVANEL_GAME_DIR, project.root(), std::filesystem::copy_options::recursive);
    const std::string menu_file = project.file("Levels/main_menu.tscn");
    std::string menu = HostProcess::read(menu_file);
    // A failed assertion leaves only this lambda: the test is marked failed but runs on with the
    // menu unchanged.
    const auto swap = [&](const std::string &p_from, const std::string &p_to) {
        const size_t at = menu.find(p_from);
        ASSERT_NE(at, std::string::npos) << p_from;
        menu.replace(at, p_from.size(), p_to);
    };
    // Moves the button down by 144, from -64 to 80 and from -14 to 130, so its height stays 50.
    swap("offset_top = -64.0\noffset_right = 288.0\noffset_bottom = -14.0",
         "offset_top = 80.0\noffset_right = 288.0\noffset_bottom = 130.0");
    project.write("Levels/main_menu.tscn", menu);
    // Run without --quiet, which would leave out the screen line looked for here.
    const HostProcess idle = HostProcess::run({"--no-autopilot", "--seconds", "1", project.root()});
    EXPECT_EQ(idle.status, 0) << idle.err;
    EXPECT_NE(idle.out.find("screen: main menu [Controls | Start]"), std::string::npos) << idle.out;
}

// Time on the menu is no game.
TEST(HostCommand, WithoutTheAutopilotTheMenuWaitsOutTheTime) {
    const HostProcess idle = HostProcess::run({"--no-autopilot", "--seconds", "2", "--quiet"});
    // A run without a game is still a success.
    EXPECT_EQ(idle.status, 0) << idle.err;
    EXPECT_EQ(idle.out.find("game 1"), std::string::npos) << idle.out;
    EXPECT_NE(idle.out.find("no game was played in 2.0"), std::string::npos) << idle.out;
}

} // namespace
