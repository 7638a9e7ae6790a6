/*
 * Checks controls that show text or hold a value: the room they need, the signals they send and
 * the values they accept. Sizes are worked out from a fixed character width and line height, so
 * they can be checked by hand. Signals write lines into the fixture's log as they arrive, which
 * lets a test compare their order as well as their number. The fixture's destructor fails a test
 * that leaves errors in the runtime's log, so expected ones are counted and then cleared.
 */
#include "support/log_matchers.h"
#include "support/make_child.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/button.hpp>
#include <godot_cpp/classes/button_group.hpp>
#include <godot_cpp/classes/canvas_layer.hpp>
#include <godot_cpp/classes/check_box.hpp>
#include <godot_cpp/classes/check_button.hpp>
#include <godot_cpp/classes/h_slider.hpp>
#include <godot_cpp/classes/label.hpp>
#include <godot_cpp/classes/line_edit.hpp>
#include <godot_cpp/classes/option_button.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/progress_bar.hpp>
#include <godot_cpp/classes/rich_text_label.hpp>
#include <godot_cpp/classes/v_box_container.hpp>
#include <godot_cpp/classes/v_slider.hpp>
#include <godot_cpp/classes/window.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace godot;

namespace {

// The UTF-8 buffer is a temporary; the returned string copies it before it goes.
std::string text(const String &p_string) {
    return p_string.utf8().get_data();
}

// Writes down what buttons, groups and ranges tell.
class SignalLog : public Object {
public:
    std::vector<std::string> lines;

    // The state comes from the signal, and the button is the argument bound at connect time, which
    // lets one method serve several buttons.
    void on_toggled(bool p_on, Node *p_button) {
        lines.push_back(text(p_button->get_name()) + ".toggled " + (p_on ? "true" : "false"));
    }
    void on_group_pressed(Object *p_button) {
        lines.push_back("group.pressed " + text(Object::cast_to<Node>(p_button)->get_name()));
    }
    // The cast drops any fraction; the values logged in these tests are whole.
    void on_value_changed(double p_value) { lines.push_back("value_changed " + std::to_string(int(p_value))); }
    void on_changed() { lines.push_back("changed"); }
};

class GuiControlsTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    CanvasLayer *layer = nullptr;
    SignalLog log;

    GuiControlsTest() {
        runtime.set_echo(false);
        layer = make_child<CanvasLayer>(runtime.root(), "Layer");
    }
    // The runtime outlives this body, so its log can still be read here.
    ~GuiControlsTest() override { EXPECT_TRUE(error_texts(runtime).empty()); }
};

// Each minimum is read right after the control is made, and its size after an iteration, when it
// must equal that minimum.
TEST_F(GuiControlsTest, TextControlsNeedTheirTextAtTheNominalFont) {
    struct Case {
        const char *what;
        std::function<Control *()> make_control;
        Vector2 minimum;
    };
    const auto label = [&](const char *p_text, const std::function<void(Label *)> &p_setup = {}) {
        Label *made = make_child<Label>(layer, "Label");
        made->set_text(p_text);
        // The default setup is an empty function, and calling that would throw.
        if (p_setup) {
            p_setup(made);
        }
        return made;
    };
    // Takes the button's concrete type and returns it, so a case can go on to call add_item or
    // set_clip_text. The text is set before the button enters the tree.
    const auto button = [&](auto *p_made, const char *p_text) {
        p_made->set_name("Button");
        p_made->set_text(p_text);
        layer->add_child(p_made);
        return p_made;
    };
    // 9-pixel characters on 23-pixel lines at the default size 16; buttons add 4 pixels of margin each side.
    const Case cases[] = {
        {"an empty label holds a line", [&] { return label(""); }, Vector2(0, 23)},
        {"a label", [&] { return label("Drive"); }, Vector2(45, 23)},
        {"lines 3 apart", [&] { return label("Drive\nQuit now"); }, Vector2(72, 49)},
        {"a larger font",
         [&] { return label("Drive", [](Label *p) { p->add_theme_font_size_override("font_size", 24); }); },
         Vector2(68, 35)},
        {"clipped text", [&] { return label("Drive", [](Label *p) { p->set_clip_text(true); }); }, Vector2(1, 23)},
        {"trimmed text",
         [&] {
             return label("Drive", [](Label *p) { p->set_text_overrun_behavior(TextServer::OVERRUN_TRIM_ELLIPSIS); });
         },
         Vector2(1, 23)},
        {"an empty button is its margins", [&] { return button(memnew(Button), ""); }, Vector2(8, 8)},
        {"a button", [&] { return button(memnew(Button), "Drive"); }, Vector2(53, 31)},
        {"a button at a larger font",
         [&] {
             // 24 is one and a half times the default 16, so the text measures 67.5 by 34.5. With
             // 8 pixels of margins on both axes the button comes to 76 by 43 whole pixels.
             Button *made = button(memnew(Button), "Drive");
             made->set("theme_override_font_sizes/font_size", 24);
             return made;
         },
         Vector2(76, 43)},
        {"a button clipping its text",
         [&] {
             Button *made = button(memnew(Button), "Drive");
             // The width falls to the two margins, 4 + 4, while the height still holds a line, 23
             // + 8.
             made->set_clip_text(true);
             return made;
         },
         Vector2(8, 31)},
        {"a check box: text, separation, icon", [&] { return button(memnew(CheckBox), "Easy"); }, Vector2(64, 31)},
        {"an empty check box is its icon", [&] { return button(memnew(CheckBox), ""); }, Vector2(24, 24)},
        {"a check button's switch", [&] { return button(memnew(CheckButton), "Easy"); }, Vector2(90, 34)},
        {"an option button as wide as its longest item",
         [&] {
             // "Harder" has 6 characters, 54 of the 82 pixels; "Easy" needs 36 and does not decide
             // the width.
             OptionButton *made = button(memnew(OptionButton), "");
             made->add_item("Easy");
             made->add_item("Harder");
             return made;
         },
         Vector2(82, 31)},
        {"a line edit holds four characters", [&] { return make_child<LineEdit>(layer, "Edit"); }, Vector2(44, 31)},
        {"a progress bar and its percentage", [&] { return make_child<ProgressBar>(layer, "Bar"); }, Vector2(4, 27)},
        {"a horizontal slider", [&] { return make_child<HSlider>(layer, "Slider"); }, Vector2(0, 16)},
        {"a vertical slider", [&] { return make_child<VSlider>(layer, "Slider"); }, Vector2(16, 0)},
        {"rich text needs no room", [&] { return make_child<RichTextLabel>(layer, "Rich"); }, Vector2()},
        {"rich text fitting its content, without its tags",
         [&] {
             RichTextLabel *made = make_child<RichTextLabel>(layer, "Rich");
             made->set_use_bbcode(true);
             made->set_autowrap_mode(TextServer::AUTOWRAP_OFF);
             made->set_fit_content(true);
             // The bold tags take no room, and lb and rb turn into brackets. "Drive [now]" is
             // left, 11 characters of 9 pixels.
             made->set_text("[b]Drive[/b] [lb]now[rb]");
             return made;
         },
         Vector2(99, 23)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Control *control = c.make_control();
        EXPECT_EQ(control->get_combined_minimum_size(), c.minimum);
        runtime.iterate();
        EXPECT_EQ(control->get_size(), c.minimum) << "a control under a layer is as large as it needs";
        memdelete(control);
    }
}

TEST_F(GuiControlsTest, AWrappingLabelTakesTheHeightOfItsLinesAtItsContainersWidth) {
    VBoxContainer *box = make_child<VBoxContainer>(layer, "Box");
    box->set_custom_minimum_size(Vector2(80, 0));
    Label *label = make_child<Label>(box, "Label");
    label->set_autowrap_mode(TextServer::AUTOWRAP_WORD);
    label->set_text("Drive to the exit");
    runtime.iterate();
    // Eight characters to a line: "Drive to" and "the exit".
    EXPECT_EQ(label->get_rect(), Rect2(0, 0, 80, 23 + 3 + 23));
    EXPECT_EQ(label->get_line_count(), 2);
    EXPECT_EQ(box->get_size(), Vector2(80, 49));
    box->set_custom_minimum_size(Vector2(40, 0));
    // A height of 0 leaves the height to the box's minimum, which follows from the wrapped lines.
    box->set_size(Vector2(40, 0));
    runtime.iterate();
    // Four characters fit in 40 pixels, so the words stand on lines of their own. "Drive" needs 45
    // but is not broken, nor does it widen the box.
    EXPECT_EQ(label->get_line_count(), 4);
    EXPECT_EQ(box->get_size(), Vector2(40, 4 * 23 + 3 * 3));
}

TEST_F(GuiControlsTest, AButtonGroupKeepsOneOfItsButtonsPressed) {
    Ref<ButtonGroup> group;
    group.instantiate();
    std::vector<CheckBox *> boxes;
    for (const char *name : {"Easy", "Normal", "Hard"}) {
        CheckBox *box = make_child<CheckBox>(layer, name);
        box->set_text(name);
        box->set_position(Vector2(0, 40 * boxes.size()));
        box->set_button_group(group);
        box->connect("toggled", callable_mp(&log, &SignalLog::on_toggled).bind(box));
        boxes.push_back(box);
    }
    group->connect("pressed", callable_mp(&log, &SignalLog::on_group_pressed));
    EXPECT_EQ(group->get_buttons().size(), 3);
    EXPECT_EQ(group->get_pressed_button(), nullptr);

    EXPECT_TRUE(runtime.press_button("/root/Layer/Normal"));
    EXPECT_EQ(group->get_pressed_button(), boxes[1]);
    // The group reports before the button does.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"group.pressed Normal", "Normal.toggled true"}));

    log.lines.clear();
    EXPECT_TRUE(runtime.press_button("/root/Layer/Hard"));
    EXPECT_FALSE(boxes[1]->is_pressed());
    // The old button is released first, so two are never reported as pressed at once.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Normal.toggled false", "group.pressed Hard", "Hard.toggled true"}));

    // The pressed one stays pressed when pressed again, unless the group allows it.
    log.lines.clear();
    EXPECT_TRUE(runtime.press_button("/root/Layer/Hard"));
    EXPECT_TRUE(boxes[2]->is_pressed());
    // Both signals are sent again although the state did not change.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"group.pressed Hard", "Hard.toggled true"}));
    group->set_allow_unpress(true);
    EXPECT_TRUE(runtime.press_button("/root/Layer/Hard"));
    EXPECT_EQ(group->get_pressed_button(), nullptr);

    // Pressing from code releases the others too.
    boxes[2]->set_pressed(true);
    log.lines.clear();
    boxes[0]->set_pressed(true);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Hard.toggled false", "group.pressed Easy", "Easy.toggled true"}));

    // A button that leaves, or is freed, is no longer one of them.
    boxes[1]->set_button_group(Ref<ButtonGroup>());
    memdelete(boxes[2]);
    const TypedArray<BaseButton> buttons = group->get_buttons();
    ASSERT_EQ(buttons.size(), 1);
    const Object *first = buttons[0];
    EXPECT_EQ(first, boxes[0]);
}

TEST_F(GuiControlsTest, ARangeKeepsItsValueWithinItsBoundsAndOnItsStep) {
    HSlider *slider = make_child<HSlider>(layer, "Slider");
    slider->connect("value_changed", callable_mp(&log, &SignalLog::on_value_changed));
    slider->connect("changed", callable_mp(&log, &SignalLog::on_changed));
    slider->set_step(5);
    // 42 is 8.4 steps of 5 and goes to the nearest one, 40.
    slider->set_value(42);
    EXPECT_EQ(slider->get_value(), 40);
    slider->set_value(140);
    EXPECT_EQ(slider->get_value(), 100);
    // The page comes off the upper bound, 100 - 10 = 90, so the value drops. The log below has
    // value_changed before changed here.
    slider->set_page(10);
    EXPECT_EQ(slider->get_value(), 90);
    slider->set_value(-30);
    EXPECT_EQ(slider->get_value(), 0);
    // The value is 0 already, so this adds no line to the log.
    slider->set_value(0);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"changed", "value_changed 40", "value_changed 100",
                                                   "value_changed 90", "changed", "value_changed 0"}));
    slider->set_min(20);
    EXPECT_EQ(slider->get_value(), 20);
    slider->set_max(10);
    EXPECT_EQ(slider->get_max(), 20) << "never below the minimum";
    slider->set_max(120);
    // Half way from 20 to 120 is 70. The page of 10 does not enter into the ratio.
    slider->set_as_ratio(0.5);
    EXPECT_EQ(slider->get_value(), 70);
    EXPECT_DOUBLE_EQ(slider->get_as_ratio(), 0.5);
}

TEST_F(GuiControlsTest, AnOptionButtonTakesItsItemsAsTheEditorStoresThem) {
    OptionButton *options = make_child<OptionButton>(layer, "Difficulty");
    options->set("item_count", 3);
    // The count comes first because it creates the items. The selection precedes their texts, and
    // the button still shows "Hard" once that text is set.
    options->set("selected", 1);
    options->set("popup/item_0/text", "Easy");
    options->set("popup/item_0/id", 0);
    options->set("popup/item_1/text", "Hard");
    options->set("popup/item_1/id", 7);
    EXPECT_EQ(options->get_selected(), 1);
    EXPECT_EQ(options->get_selected_id(), 7);
    EXPECT_EQ(text(options->get_text()), "Hard");
    EXPECT_EQ(text(String(options->get("popup/item_0/text"))), "Easy");
    EXPECT_EQ(options->get_item_id(2), 2) << "a new item's id is its index";
    options->select(0);
    EXPECT_EQ(text(options->get_text()), "Easy");

    // Packed, the items come back as they were.
    Ref<PackedScene> scene;
    scene.instantiate();
    ASSERT_EQ(scene->pack(options), OK);
    // The copy has no parent, so the test frees it below. It comes back with item 0 selected, as
    // chosen just before packing.
    OptionButton *copy = Object::cast_to<OptionButton>(scene->instantiate());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->get_item_count(), 3);
    EXPECT_EQ(copy->get_selected(), 0);
    EXPECT_EQ(text(copy->get_item_text(1)), "Hard");
    EXPECT_EQ(copy->get_item_id(1), 7);
    memdelete(copy);

    // What lies beyond the items is refused: a stored selection silently, an item with an error.
    options->set("selected", 5);
    EXPECT_EQ(options->get_selected(), 0);
    EXPECT_TRUE(error_texts(runtime).empty());
    // Three items end at index 2, and setting a property of item 3 does not add one.
    options->set("popup/item_3/text", "Insane");
    EXPECT_EQ(error_texts(runtime).size(), 1u);
    runtime.clear_log();
    // Without items the selection becomes -1 and the button's text is emptied.
    options->set_item_count(0);
    EXPECT_EQ(options->get_selected(), -1);
    EXPECT_TRUE(options->get_text().is_empty());
}

} // namespace
