/*
 * Runs whole Godot projects through engine::Runtime and compares the settings, nodes, log lines
 * and check reports that come out. ProjectTest reads the data project kept with the tests, while
 * the ProjectFileTest cases write a small project into a TempProject first and then build a
 * Runtime on its root. A project is read either by load_project or by instance_main_scene, which
 * loads it on the way; check_files reads files without adding nodes to the root. Most messages are
 * compared word for word and in order, so rewording or reordering a log line in the runtime fails
 * these tests.
 */
#include "support/log_matchers.h"
#include "support/project_options.h"
#include "support/temp_project.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/animation_player.hpp>
#include <godot_cpp/classes/camera3d.hpp>
#include <godot_cpp/classes/input_event_key.hpp>
#include <godot_cpp/classes/input_event_mouse_button.hpp>
#include <godot_cpp/classes/input_map.hpp>
#include <godot_cpp/classes/label.hpp>
#include <godot_cpp/classes/material.hpp>
#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/classes/project_settings.hpp>
#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/classes/rigid_body3d.hpp>
#include <godot_cpp/classes/window.hpp>
#include <godot_cpp/variant/packed_string_array.hpp>
#include <godot_cpp/variant/typed_array.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace godot;

namespace {

const std::string DATA_PROJECT = std::string(ROVANEL_TEST_DATA) + "/project";

// Copies the UTF-8 bytes into a std::string so that gtest can compare and print them. The
// temporary buffer from utf8() lives until the end of the return expression, which is long enough
// for the copy.
std::string text(const String &p_string) {
    return p_string.utf8().get_data();
}

// gtest builds a new fixture for each test, so each one starts with its own Runtime on the data
// project, not yet loaded. The test body decides whether load_project or instance_main_scene does
// the loading.
class ProjectTest : public ::testing::Test {
protected:
    engine::Runtime runtime{project_options(DATA_PROJECT)};

    // The mere presence of ECHO in the environment turns echoing on; an empty value counts too,
    // since only a null result from getenv means unset.
    ProjectTest() { runtime.set_echo(getenv("ECHO") != nullptr); }

    std::vector<std::string> warnings() const { return log_texts(runtime, engine::LogLine::Kind::Warning); }
};

TEST_F(ProjectTest, LoadsSettingsInputMapAndTickRate) {
    // Read before the load on purpose: the rate is 60 until the project's own setting makes it
    // 120, so the second check below can only pass if loading applied it.
    EXPECT_EQ(runtime.physics_ticks_per_second(), 60);
    ASSERT_TRUE(runtime.load_project());
    EXPECT_TRUE(runtime.project_loaded());
    EXPECT_TRUE(error_texts(runtime).empty());
    // Compared with an empty vector instead of calling empty(), so that a failure prints the
    // warnings themselves.
    EXPECT_EQ(warnings(), std::vector<std::string>());
    EXPECT_EQ(runtime.physics_ticks_per_second(), 120);

    ProjectSettings *settings = ProjectSettings::get_singleton();
    // A setting's key is its section joined to the entry's path, so config/name under
    // [application] becomes application/config/name. An entry above the first section, like
    // config_version, keeps its bare name.
    EXPECT_EQ(settings->get_setting("application/config/name"), Variant("Reader Test"));
    EXPECT_EQ(settings->get_setting("config_version"), Variant(int64_t(5)));
    const PackedStringArray features = settings->get_setting("application/config/features");
    ASSERT_EQ(features.size(), 2);
    EXPECT_EQ(text(features[1]), "Forward Plus");
    EXPECT_TRUE(settings->has_setting("display/window/size/viewport_width"));
    EXPECT_FALSE(settings->has_setting("display/window/size/nothing"));
    // The second argument comes back when the setting does not exist, here the 7 for a key the
    // project never sets.
    EXPECT_EQ(settings->get_setting("display/nothing", 7), Variant(int64_t(7)));
    // The runtime resolves the project folder, so the expected paths must start from the canonical
    // form too; a symlink or a ".." in the data path would otherwise make equal folders compare as
    // different strings.
    const String root = String::utf8(std::filesystem::canonical(DATA_PROJECT).c_str());
    EXPECT_EQ(settings->globalize_path("res://Levels/main.tscn"), root + String("/Levels/main.tscn"));
    EXPECT_EQ(settings->localize_path(root + String("/Levels/main.tscn")), String("res://Levels/main.tscn"));

    InputMap *input_map = InputMap::get_singleton();
    ASSERT_TRUE(input_map->has_action("accelerate"));
    EXPECT_DOUBLE_EQ(input_map->action_get_deadzone("accelerate"), 0.5);
    const TypedArray<InputEvent> accelerate = input_map->action_get_events("accelerate");
    ASSERT_EQ(accelerate.size(), 2);
    // Assigning an event of another class to this Ref leaves it null, so the is_valid check below
    // also proves that both events are keys. The order in the array is the order in the project
    // file.
    const Ref<InputEventKey> physical = accelerate[0];
    const Ref<InputEventKey> logical = accelerate[1];
    ASSERT_TRUE(physical.is_valid() && logical.is_valid());
    EXPECT_EQ(physical->get_physical_keycode(), KEY_W);
    EXPECT_EQ(logical->get_keycode(), KEY_UP);
    ASSERT_TRUE(input_map->has_action("fire"));
    // 0.5 is exact in binary but 0.2 is not: passing through a 32-bit float moves it by about
    // 3e-9, which the tolerance of 1e-6 absorbs and an exact comparison might not.
    EXPECT_NEAR(input_map->action_get_deadzone("fire"), 0.2, 1e-6);
    const TypedArray<InputEvent> fire = input_map->action_get_events("fire");
    ASSERT_EQ(fire.size(), 2);
    const Ref<InputEventMouseButton> click = fire[0];
    ASSERT_TRUE(click.is_valid());
    EXPECT_EQ(click->get_button_index(), MOUSE_BUTTON_LEFT);
    // Joypads are kept, inert.
    const Ref<InputEvent> joypad = fire[1];
    ASSERT_TRUE(joypad.is_valid());
    EXPECT_EQ(text(joypad->get_class()), "InputEventJoypadButton");
}

TEST_F(ProjectTest, TheMainSceneIsInstancedUnderTheRootAndRuns) {
    // No load_project call comes first; instance_main_scene loads the project itself, as
    // project_loaded shows two lines down.
    Node *main = runtime.instance_main_scene();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(runtime.project_loaded());
    EXPECT_EQ(main->get_parent(), runtime.root());
    EXPECT_EQ(text(String(main->get_path())), "/root/Main");
    EXPECT_TRUE(error_texts(runtime).empty());

    // Classes that only draw are kept with their values, under their engine names and bases.
    Node *environment = main->get_node_or_null("WorldEnvironment");
    ASSERT_NE(environment, nullptr);
    EXPECT_EQ(text(environment->get_class()), "WorldEnvironment");
    // Read through the generic get() and held as a plain Resource, so the test relies on property
    // names and reported class names and not on a C++ type for each drawing class.
    const Ref<Resource> settings = environment->get("environment");
    ASSERT_TRUE(settings.is_valid());
    EXPECT_EQ(text(settings->get_class()), "Environment");
    EXPECT_EQ(settings->get("background_mode"), Variant(int64_t(2)));
    const Ref<Resource> sky = settings->get("sky");
    ASSERT_TRUE(sky.is_valid());
    const Ref<Material> sky_material = sky->get("sky_material");
    ASSERT_TRUE(sky_material.is_valid());
    EXPECT_TRUE(sky_material->is_class("Material"));
    EXPECT_EQ(text(sky_material->get_class()), "ProceduralSkyMaterial");
    Node3D *sun = Object::cast_to<Node3D>(main->get_node_or_null("Sun"));
    ASSERT_NE(sun, nullptr);
    EXPECT_TRUE(sun->is_class("Light3D"));
    EXPECT_TRUE(sun->is_class("VisualInstance3D"));
    EXPECT_EQ(sun->get("shadow_enabled"), Variant(true));
    // Column 1 of the basis is the node's local y axis in its parent's space. Its z part is
    // nonzero only if the rotation from the scene file was read with rows and columns the right
    // way round.
    EXPECT_NEAR(sun->get_transform().basis.get_column(1).z, 0.75, 1e-5);
    Node *panel = main->get_node_or_null("Hud/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->is_class("Container"));
    // A style override is reached as a property whose name is a path, the override group followed
    // by the style's own name.
    const Ref<Resource> style = panel->get("theme_override_styles/panel");
    ASSERT_TRUE(style.is_valid());
    EXPECT_EQ(style->get("corner_radius_top_left"), Variant(int64_t(8)));

    const Camera3D *camera = Object::cast_to<Camera3D>(main->get_node_or_null("Car/Camera"));
    ASSERT_NE(camera, nullptr);
    EXPECT_DOUBLE_EQ(camera->get_fov(), 80.0);
    // Nodes inside an instanced scene are owned by that scene's root, so the camera belongs to Car
    // and not to Main. Flattening the instance into the main scene would break this.
    EXPECT_EQ(camera->get_owner(), main->get_node_or_null("Car"));

    // The blink animation from the library file hides the message a quarter of a second in.
    const Label *message = Object::cast_to<Label>(main->get_node_or_null("Hud/Message"));
    ASSERT_NE(message, nullptr);
    // Each iterate call continues from the last, so the checks fall after 12, 36 and 66 frames in
    // all: shown, hidden, shown again.
    runtime.iterate(12);
    EXPECT_TRUE(message->is_visible());
    runtime.iterate(24);
    EXPECT_FALSE(message->is_visible());
    runtime.iterate(30);
    EXPECT_TRUE(message->is_visible());
    // The button's connection from the file hides it too.
    EXPECT_TRUE(runtime.press_button("/root/Main/Hud/Panel/Box/Start"));
    EXPECT_FALSE(message->is_visible());
    EXPECT_TRUE(error_texts(runtime).empty());
}

// Each case writes only a project.godot, asks for the main scene, and expects null, the exact
// errors and warnings, and a root left without children.
TEST(ProjectFileTest, ProblemsWithTheProjectAreReportedClearly) {
    struct Case {
        const char *what;
        std::string project;
        std::vector<std::string> errors;
        // The default lets a case that expects no warnings leave the last field out; the
        // comparison is still made, against an empty list.
        std::vector<std::string> warnings = {};
    };
    const Case cases[] = {
        {"newer config_version",
         "config_version=6\n\n[application]\nconfig/name=\"Future\"\n",
         {"res://project.godot:1: config_version 6 is newer than the layer reads (5)."}},
        {"malformed",
         "config_version=5\n\n[application\nconfig/name=\"Broken\"\n",
         {"res://project.godot:3: Expected ']' at the end of the [application] line."}},
        {"unset main scene",
         "config_version=5\n\n[application]\nconfig/name=\"Empty\"\n",
         {"The project names no main scene (application/run/main_scene)."}},
        {"missing main scene",
         "config_version=5\n\n[application]\nrun/main_scene=\"res://gone.tscn\"\n",
         {"Cannot load resource 'res://gone.tscn': File not found.", "Cannot load the main scene 'res://gone.tscn'."}},
        {"unknown main scene uid",
         "config_version=5\n\n[application]\nrun/main_scene=\"uid://bnothing0000\"\n",
         {"Unrecognized UID: \"uid://bnothing0000\".", "Cannot load the main scene 'uid://bnothing0000'."}},
        // The message quotes the start of the line, not all of it.
        {"a long line without '='",
         "config_version=5\n\n[application]\n\n" + std::string(1000000, 'x') + "\n",
         {"res://project.godot:5: Expected '=' after '" + std::string(64, 'x') + "...'."}},
        // The decoding names the file and line; what stops the load is the error that follows.
        {"text that is not UTF-8",
         "config_version=5\n\n[application]\nconfig/name=\"Caf\xe9\"\nrun/main_scene=\xff\n",
         {"res://project.godot:5: Unexpected character '\xEF\xBF\xBD'."},
         {"res://project.godot:4: The file is not valid UTF-8; the bytes that are not were read as U+FFFD."}},
    };
    for (const Case &c : cases) {
        // Made anew for each case so that no file is carried over, and declared before the runtime
        // so that the runtime is destroyed first.
        TempProject project;
        project.write("project.godot", c.project);
        engine::Runtime runtime(project_options(project.root()));
        runtime.set_echo(false);
        EXPECT_EQ(runtime.instance_main_scene(), nullptr) << c.what;
        EXPECT_EQ(error_texts(runtime), c.errors) << c.what;
        EXPECT_EQ(log_texts(runtime, engine::LogLine::Kind::Warning), c.warnings) << c.what;
        EXPECT_EQ(runtime.root()->get_child_count(), 0) << c.what;
    }
}

TEST(ProjectFileTest, AMissingProjectIsReportedByName) {
    TempProject project;
    {
        // The folder exists but nothing was written to it, so the error is about the missing file.
        // The inner block ends this runtime before the next one is made, and the two never exist
        // at once.
        engine::Runtime runtime(project_options(project.root()));
        runtime.set_echo(false);
        EXPECT_FALSE(runtime.load_project());
        // The message gives the resolved path, so the expected text is built from the canonical
        // folder; a temporary folder reached through a symlink would otherwise not match.
        const std::string file = std::filesystem::canonical(project.root()).string() + "/project.godot";
        EXPECT_EQ(error_texts(runtime),
                  std::vector<std::string>{"Cannot load the project: " + file + ": File not found."});
    }
    // Built without options, this runtime has no project root at all. That is a different failure
    // from a folder lacking the file, and it has its own message.
    engine::Runtime runtime;
    runtime.set_echo(false);
    EXPECT_FALSE(runtime.load_project());
    EXPECT_EQ(error_texts(runtime), std::vector<std::string>{"Cannot load the project: no project folder is set "
                                                             "(RuntimeOptions::project_root)."});
}

// The project's files are scanned for their uids when it loads, so a main scene named by uid is found.
TEST(ProjectFileTest, AMainSceneNamedByUidIsFound) {
    TempProject project;
    project.write("project.godot", "config_version=5\n[application]\nrun/main_scene=\"uid://bstart000001\"\n");
    project.write("Levels/start.tscn", "[gd_scene format=3 uid=\"uid://bstart000001\"]\n\n[node name=\"Start\" "
                                       "type=\"Node3D\"]\n");
    // Text that would not parse as a scene, placed under .godot. The empty error list at the end
    // shows that the uid scan does not trip over it.
    project.write(".godot/imported/ignored.tscn", "not a scene");
    engine::Runtime runtime(project_options(project.root()));
    runtime.set_echo(false);
    Node *start = runtime.instance_main_scene();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(text(start->get_scene_file_path()), "res://Levels/start.tscn");
    EXPECT_TRUE(error_texts(runtime).empty());
}

// A box at rest, one that may not sleep and one that starts asleep in the air, as the editor writes them.
const char *const RESTING_BODIES_SCENE = R"([gd_scene load_steps=3 format=3]

[sub_resource type="BoxShape3D" id="BoxShape3D_ground"]
size = Vector3(20, 1, 20)

[sub_resource type="BoxShape3D" id="BoxShape3D_box"]

[node name="Rest" type="Node3D"]

[node name="Ground" type="StaticBody3D" parent="."]
transform = Transform3D(1, 0, 0, 0, 1, 0, 0, 0, 1, 0, -0.5, 0)

[node name="CollisionShape3D" type="CollisionShape3D" parent="Ground"]
shape = SubResource("BoxShape3D_ground")

[node name="Box" type="RigidBody3D" parent="."]
transform = Transform3D(1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0.5, 0)

[node name="CollisionShape3D" type="CollisionShape3D" parent="Box"]
shape = SubResource("BoxShape3D_box")

[node name="Restless" type="RigidBody3D" parent="."]
transform = Transform3D(1, 0, 0, 0, 1, 0, 0, 0, 1, 3, 0.5, 0)
can_sleep = false

[node name="CollisionShape3D" type="CollisionShape3D" parent="Restless"]
shape = SubResource("BoxShape3D_box")

[node name="Hanging" type="RigidBody3D" parent="."]
transform = Transform3D(1, 0, 0, 0, 1, 0, 0, 0, 1, -3, 3, 0)
sleeping = true

[node name="CollisionShape3D" type="CollisionShape3D" parent="Hanging"]
shape = SubResource("BoxShape3D_box")
)";

// Runs the same three bodies under different physics settings and notes the frame in which Box
// falls asleep. The ground is 1 high and centred at y = -0.5, so its top is y = 0, and the unit
// boxes centred at y = 0.5 start in contact. No time is spent falling, which keeps the frame
// counts exact.
TEST(ProjectFileTest, TheProjectsSleepSettingsDecideWhenBodiesSleep) {
    struct Case {
        const char *what;
        const char *settings;
        // The frame whose flush first shows the box asleep, 0 for none within four seconds: the steps of rest
        // add up as the engine adds them, and 60 steps of 1/60 s already make more than a second.
        int asleep_at;
        std::vector<std::string> errors;
    };
    // The counts are not simply time multiplied by 60: half a second is 30 steps but shows at
    // frame 32, and one second is 60 steps but shows at 61. Sleep needs a speed below the
    // threshold, and no speed is below 0, hence the 0 in the third case. The value that is no
    // number falls back to 0.5, so it must give the same 32 as the defaults.
    const Case cases[] = {
        {"the engine's defaults", "", 32, {}},
        {"a second before sleep", "3d/time_before_sleep=1.0\n", 61, {}},
        {"a linear threshold nothing is below", "3d/sleep_threshold_linear=0.0\n", 0, {}},
        {"a time that is no number",
         "3d/time_before_sleep=\"soon\"\n",
         32,
         {"The project setting physics/3d/time_before_sleep must be a number, using 0.5."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempProject project;
        // The case's line is appended directly after the [physics] header, so 3d/time_before_sleep
        // is read as physics/3d/time_before_sleep. The empty string of the first case leaves the
        // section without entries.
        project.write("project.godot", std::string("config_version=5\n\n[application]\n\nrun/main_scene=\"res://"
                                                   "rest.tscn\"\n\n[physics]\n\n") +
                                           c.settings);
        project.write("rest.tscn", RESTING_BODIES_SCENE);
        engine::Runtime runtime(project_options(project.root()));
        runtime.set_echo(false);
        Node *rest = runtime.instance_main_scene();
        ASSERT_NE(rest, nullptr);
        // Checked before any frame runs: a setting of the wrong type is reported by the time the
        // scene is up, and it does not stop the scene from loading.
        EXPECT_EQ(error_texts(runtime), c.errors);
        const auto *box = Object::cast_to<RigidBody3D>(rest->get_node_or_null("Box"));
        int asleep_at = 0;
        // Stops at the first frame that finds the box asleep. After 240 frames without sleep
        // asleep_at is still 0, the value the table uses for never.
        for (int frame = 1; frame <= 240 && asleep_at == 0; frame++) {
            runtime.iterate();
            asleep_at = box->is_sleeping() ? frame : 0;
        }
        EXPECT_EQ(asleep_at, c.asleep_at);
        // Restless rests on the ground just as Box does, so only can_sleep = false explains why it
        // is still awake when Box has gone to sleep.
        EXPECT_FALSE(Object::cast_to<RigidBody3D>(rest->get_node_or_null("Restless"))->is_sleeping());
        const auto *hanging = Object::cast_to<RigidBody3D>(rest->get_node_or_null("Hanging"));
        EXPECT_TRUE(hanging->is_sleeping());
        // Compared exactly, because a sleeping body is not moved at all. Even one step of gravity
        // would change y.
        EXPECT_EQ(hanging->get_global_position(), Vector3(-3, 3, 0));
    }
}

TEST(ProjectFileTest, CheckingFilesReportsEveryProblemWithoutRunningAnything) {
    TempProject project;
    project.write("project.godot", "config_version=5\n[application]\nrun/main_scene=\"res://good.tscn\"\n");
    project.write("good.tscn", "[gd_scene format=3]\n\n[node name=\"Good\" type=\"Node3D\"]\n");
    project.write("odd.tscn", "[gd_scene format=3]\n\n[node name=\"Odd\" type=\"Node3D\"]\nbogus = 1\n\n"
                              "[node name=\"Alien\" type=\"Martian\" parent=\".\"]\n");
    project.write("sub/bad.tres", "[gd_resource type=\"Curve\" format=3]\n\n[resource]\nmax_value = 1.2.3\n");
    project.write("sub/future.tscn", "[gd_scene format=4]\n");
    // Has no extension the checker reads, so it is left out of the count. The other files written
    // here are project.godot, two scenes at the top, two files in sub and one in addons, which
    // makes the 6 expected below.
    project.write("notes.txt", "not read");
    project.write("addons/game.gdextension", "[configuration]\nentry_symbol = \"init\"\n\n[libraries]\n"
                                             "linux.steam = \"game.so\"\n");
    engine::Runtime runtime(project_options(project.root()));
    runtime.set_echo(false);

    // Given a folder, the check goes through it and its subfolders. No load_project call is needed
    // first.
    const engine::CheckReport report = runtime.check_files({project.root()});
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(report.files, 6);
    std::vector<std::string> lines;
    for (const engine::FileProblem &problem : report.problems) {
        // The prefix puts the kind into the compared text, so a problem reported as a warning
        // instead of an error fails the test as well.
        lines.push_back(std::string(problem.kind == engine::FileProblem::Kind::Error ? "E " : "W ") + problem.text);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "E res://addons/game.gdextension:1: [configuration] needs compatibility_minimum, the oldest "
                         "engine version the extension runs on (\"4.2\" or \"4.2.1\").",
                         "E res://addons/game.gdextension:5: 'linux.steam': 'steam' is no feature tag the engine "
                         "knows, nor the headless runtime's (headless_layer).",
                         "W res://odd.tscn:6: Node 'Alien' is of class 'Martian', which cannot be made; a Node3D takes "
                         "its place.",
                         "W res://odd.tscn:4: Class 'Node3D' has no property 'bogus'; it is skipped.",
                         "E res://sub/bad.tres:4: Invalid number '1.2.3'.",
                         "E res://sub/future.tscn:1: The file is of format 4, newer than the reader knows (3).",
                     }));
    // The scenes were checked without leaving a node under the root.
    EXPECT_EQ(runtime.root()->get_child_count(), 0);

    const engine::CheckReport good = runtime.check_files({project.file("good.tscn"), "res://project.godot"});
    EXPECT_TRUE(good.ok);
    EXPECT_EQ(good.files, 2);
    EXPECT_TRUE(good.problems.empty());
    const engine::CheckReport outside = runtime.check_files({"/etc/hostname"});
    EXPECT_FALSE(outside.ok);
    ASSERT_EQ(outside.problems.size(), 1u);
    // rfind with a start of 0 can match only at the beginning, so this tests for a prefix. The
    // rest of the message is left out of the comparison and may vary between runs.
    EXPECT_EQ(outside.problems[0].text.rfind("/etc/hostname: not inside the project folder ", 0), 0u);
}

// What reads but is not what the editor writes: uids in another form than the editor's and load_steps other than one
// per ext_resource and sub_resource plus one, left out when that is 1.
TEST(ProjectFileTest, CheckingFilesWarnsWhereTheEditorWritesOtherwise) {
    TempProject project;
    const std::string node = "[node name=\"Root\" type=\"Node3D\"]\n";
    // Ends in a blank line so that it can be put directly before node to form a valid file with
    // one sub_resource.
    const std::string shape = "[sub_resource type=\"BoxShape3D\" id=\"BoxShape3D_a\"]\n\n";
    project.write("base.tscn", "[gd_scene format=3 uid=\"uid://b\"]\n\n" + node);
    // The file that must give no warning: one ext_resource and one sub_resource plus one make
    // load_steps=3, and both uids are in the editor's form.
    project.write("fine.tscn",
                  "[gd_scene load_steps=3 format=3 uid=\"uid://c71n8mt0x272h\"]\n\n"
                  "[ext_resource type=\"PackedScene\" uid=\"uid://b\" path=\"res://base.tscn\" id=\"1\"]\n\n" +
                      shape + node);
    // Both uids here decode to ids that have a different proper spelling. In base 34, z counts as
    // 25, the same as the digit 0, so the z is written back as 0; a counts as 0, so the leading
    // letters of aab add nothing and it is the same id as b.
    project.write("letters.tscn", "[gd_scene load_steps=3 format=3 uid=\"uid://c71n8mtzx272h\"]\n\n"
                                  "[ext_resource type=\"PackedScene\" uid=\"uid://aab\" path=\"res://base.tscn\" "
                                  "id=\"1\"]\n\n" +
                                      shape + node);
    project.write("invalid.tscn", "[gd_scene format=3 uid=\"uid://Bad\"]\n\n" + node);
    project.write("steps/none_needed.tscn", "[gd_scene load_steps=1 format=3]\n\n" + node);
    project.write("steps/missing.tscn", "[gd_scene format=3]\n\n" + shape + node);
    // One sub_resource calls for load_steps=2, so the 3 in this header is one too many.
    project.write("steps/wrong.tres",
                  "[gd_resource type=\"BoxMesh\" load_steps=3 format=3]\n\n[sub_resource "
                  "type=\"StandardMaterial3D\" id=\"m\"]\n\n[resource]\nmaterial = SubResource(\"m\")\n");
    engine::Runtime runtime(project_options(project.root()));
    runtime.set_echo(false);

    const engine::CheckReport report = runtime.check_files({project.root()});
    // Warnings alone leave ok true; in the test above, errors made it false.
    EXPECT_TRUE(report.ok);
    std::vector<std::string> lines;
    for (const engine::FileProblem &problem : report.problems) {
        EXPECT_EQ(problem.kind, engine::FileProblem::Kind::Warning) << problem.text;
        lines.push_back(problem.text);
    }
    // Shared by the two messages about letters.tscn, which differ only in the uid before this text
    // and the corrected one after it.
    const std::string form =
        " is not in the editor's form (base 34, digits a-y then 0-8): the editor writes its id as ";
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "res://invalid.tscn:1: uid://Bad is no uid the engine reads: it takes only a-z and 0-9 "
                         "after uid://.",
                         "res://letters.tscn:1: uid://c71n8mtzx272h" + form + "uid://c71n8mt0x272h.",
                         "res://letters.tscn:3: uid://aab" + form + "uid://b.",
                         "res://steps/missing.tscn:1: The header has no load_steps; the editor writes load_steps=2 "
                         "(one more than its 1 ext_resource and sub_resource sections).",
                         "res://steps/none_needed.tscn:1: The header has load_steps=1; the editor leaves it out of a "
                         "file with no ext_resource or sub_resource.",
                         "res://steps/wrong.tres:1: The header has load_steps=3; the editor writes load_steps=2 (one "
                         "more than its 1 ext_resource and sub_resource sections).",
                     }));
}

} // namespace
