// A menu written as the editor writes one: a full-rect screen, a CenterContainer and a VBoxContainer holding a
// title, two buttons and a row of check boxes in one ButtonGroup.

#include "support/log_matchers.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/button_group.hpp>
#include <godot_cpp/classes/check_box.hpp>
#include <godot_cpp/classes/control.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/resource_loader.hpp>
#include <godot_cpp/classes/window.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace godot;

namespace {

const char *const BOX = "/root/DriveMenu/CenterContainer/VBoxContainer";

class DriveMenuScene : public ::testing::Test {
protected:
    // Google Test builds a fresh fixture for each test, so a window resized or a box pressed in
    // one test does not carry over to the next. options() is static because it runs while the
    // fixture is still being constructed.
    engine::Runtime runtime{options()};
    Node *menu = nullptr;

    static engine::RuntimeOptions options() {
        engine::RuntimeOptions result;
        result.project_root = std::string(ROVANEL_TEST_DATA) + "/menu_project";
        return result;
    }

    // A fatal failure here keeps the test body from running, so the tests use menu without
    // checking it again. Containers sort their children deferred, so the closing iterate() is
    // needed before a rectangle is read.
    void SetUp() override {
        runtime.set_echo(false);
        ASSERT_TRUE(runtime.load_project());
        menu = runtime.instance_main_scene();
        ASSERT_NE(menu, nullptr);
        runtime.iterate();
    }

    // Takes an absolute path from /root. Gives null both for a missing node and for one that is
    // not a Control.
    Control *control(const std::string &p_path) {
        return Object::cast_to<Control>(runtime.root()->get_node_or_null(p_path.c_str()));
    }

    // Looks the box up relative to the menu passed in, so it works for a second instance under
    // another name, where the fixed path in BOX would not.
    CheckBox *check_box(Node *p_menu, const char *p_name) {
        return Object::cast_to<CheckBox>(
            p_menu->get_node_or_null(String("CenterContainer/VBoxContainer/Difficulty/") + p_name));
    }
};

TEST_F(DriveMenuScene, TheContainersLayTheMenuOutInTheMiddleOfTheWindow) {
    // The streamed text is evaluated only when the expectation fails, so front() is not reached on
    // an empty log.
    EXPECT_TRUE(runtime.log().empty()) << runtime.log().front().text;
    struct Case {
        std::string path;
        Rect2 rect;
    };
    // The 1280x720 window of the project; a column 200 wide and 175 high (12 apart), centred.
    const Case cases[] = {
        {"/root/DriveMenu", Rect2(0, 0, 1280, 720)},
        {"/root/DriveMenu/CenterContainer", Rect2(0, 0, 1280, 720)},
        {BOX, Rect2(540, 272, 200, 175)},
        {std::string(BOX) + "/Title", Rect2(540, 272, 200, 46)},
        {std::string(BOX) + "/DriveButton", Rect2(540, 330, 200, 31)},
        {std::string(BOX) + "/Difficulty", Rect2(540, 373, 200, 31)},
        {std::string(BOX) + "/Difficulty/Easy", Rect2(574, 373, 64, 31)},
        {std::string(BOX) + "/Difficulty/Hard", Rect2(642, 373, 64, 31)},
        {std::string(BOX) + "/QuitButton", Rect2(580, 416, 120, 31)},
    };
    // The rows add up: 46 + 3 * 31 + 3 * 12 = 175 high, and (720 - 175) / 2 = 272.5 lands on 272.
    // The check boxes take 64 + 4 + 64 = 132 of the 200 width, which leaves 34 on each side and
    // puts Easy at 574.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_NE(control(c.path), nullptr);
        EXPECT_EQ(control(c.path)->get_global_rect(), c.rect);
    }
    EXPECT_EQ(int(control("/root/DriveMenu")->get("layout_mode")), 3);
    EXPECT_EQ(int(control("/root/DriveMenu/CenterContainer")->get("layout_mode")), 1);
    EXPECT_EQ(int(control("/root/DriveMenu/CenterContainer")->get("anchors_preset")), 15);
    EXPECT_EQ(int(control(BOX)->get("layout_mode")), 2);

    // A smaller window centres it again.
    runtime.root()->set_size(Vector2i(800, 600));
    // The new size reaches the containers in this frame: (800 - 200) / 2 = 300 and (600 - 175) / 2
    // = 212.5, placed at 212.
    runtime.iterate();
    EXPECT_EQ(control(BOX)->get_global_rect(), Rect2(300, 212, 200, 175));
    EXPECT_TRUE(runtime.press_button((std::string(BOX) + "/DriveButton").c_str()));
}

TEST_F(DriveMenuScene, EachMenuHasItsOwnDifficultyGroup) {
    const Ref<PackedScene> scene = ResourceLoader::get_singleton()->load("res://Menus/drive_menu.tscn");
    Node *second = scene->instantiate();
    // A name of its own keeps the paths under BOX pointing at the first menu.
    second->set_name("SecondMenu");
    runtime.root()->add_child(second);
    runtime.iterate();
    EXPECT_TRUE(check_box(menu, "Easy")->is_pressed());
    // Only Hard is pressed; Easy has to be released by the group the two share.
    EXPECT_TRUE(runtime.press_button((std::string(BOX) + "/Difficulty/Hard").c_str()));
    EXPECT_FALSE(check_box(menu, "Easy")->is_pressed());
    EXPECT_TRUE(check_box(menu, "Hard")->is_pressed());
    EXPECT_EQ(check_box(menu, "Easy")->get_button_group()->get_pressed_button(), check_box(menu, "Hard"));
    // The other menu's group is another one: its choice stands.
    EXPECT_TRUE(check_box(second, "Easy")->is_pressed());
    EXPECT_FALSE(check_box(second, "Hard")->is_pressed());
    EXPECT_NE(check_box(second, "Easy")->get_button_group(), check_box(menu, "Easy")->get_button_group());
    EXPECT_EQ(check_box(second, "Easy")->get_button_group(), check_box(second, "Hard")->get_button_group());
}

TEST_F(DriveMenuScene, APackedCopyLaysOutTheSame) {
    // The instanced nodes are owned by the menu, so packing it takes them all.
    Ref<PackedScene> scene;
    scene.instantiate();
    ASSERT_EQ(scene->pack(menu), OK);
    Node *copy = scene->instantiate();
    copy->set_name("Copy");
    runtime.root()->add_child(copy);
    runtime.iterate();
    // The paths are relative, so each one finds its node in the copy and in the original. Both
    // menus fill the same window, so equal global rectangles mean the packed layout settings
    // survived.
    for (const char *path :
         {"CenterContainer/VBoxContainer/DriveButton", "CenterContainer/VBoxContainer/Difficulty/Hard",
          "CenterContainer/VBoxContainer/QuitButton"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Object::cast_to<Control>(copy->get_node_or_null(path))->get_global_rect(),
                  Object::cast_to<Control>(menu->get_node_or_null(path))->get_global_rect());
    }
}

} // namespace
