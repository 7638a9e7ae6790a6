/*
 * Checks how a Control gets its rect, layout mode and signals from anchors, offsets, minimum size
 * and parent, by driving a live runtime and reading the values back. The fixture builds a small
 * tree in its constructor; tests hang controls under the panel or the layer, change them through
 * setters or stored properties, and compare. Rect changes are read straight after the setter,
 * while minimum size changes are read after runtime.iterate(). The fixture's destructor requires
 * an empty error log, so a test that provokes errors has to clear them before it ends.
 */
#include "support/log_matchers.h"
#include "support/make_child.h"
#include "support/temp_project.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/canvas_layer.hpp>
#include <godot_cpp/classes/control.hpp>
#include <godot_cpp/classes/label.hpp>
#include <godot_cpp/classes/v_box_container.hpp>
#include <godot_cpp/classes/window.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace godot;

namespace {

// Writes the layout signals of the controls it watches as "Child.resized".
class LayoutLog : public Object {
public:
    std::vector<std::string> lines;

    // bind() appends the control and the signal name behind the signal's own arguments. These
    // three signals carry none, so one handler with exactly those two parameters serves them all
    // and can tell who sent what.
    void watch(Control *p_control) {
        for (const char *signal : {"resized", "item_rect_changed", "minimum_size_changed"}) {
            p_control->connect(signal, callable_mp(this, &LayoutLog::on_signal).bind(p_control, String(signal)));
        }
    }
    void on_signal(Control *p_control, const String &p_signal) {
        // utf8() returns a temporary whose buffer dies at the end of the statement, so the text is
        // copied into a std::string within the same expression.
        lines.push_back(std::string(String(p_control->get_name()).utf8().get_data()) + "." +
                        p_signal.utf8().get_data());
    }
};

// Root > Layer (CanvasLayer) > Panel (Control, 400x300 at 10,20); the window is 1152x648.
class ControlLayoutTest : public ::testing::Test {
protected:
    // As a member it is destroyed after the destructor's body has run, so the error check there
    // can still read its log.
    engine::Runtime runtime;
    CanvasLayer *layer = nullptr;
    Control *panel = nullptr;

    ControlLayoutTest() {
        runtime.set_echo(false);
        layer = make_child<CanvasLayer>(runtime.root(), "Layer");
        panel = make_child<Control>(layer, "Panel");
        panel->set_position(Vector2(10, 20));
        panel->set_size(Vector2(400, 300));
    }

    // Runs after the test body and so fails any fixture test that left an error behind, even if
    // its own expectations passed.
    ~ControlLayoutTest() override { EXPECT_TRUE(error_texts(runtime).empty()); }
};

// What is stored and what is read back differ: the mode read depends on the parent and the
// anchors. Without a Control as parent it is 3, in a container 2, and under a plain control 0 or
// 1. There a stored 0 still reads as 1 once the anchors leave the top left corner, as the full
// rect case shows.
TEST_F(ControlLayoutTest, LayoutModeAndAnchorsPresetReadAsTheEngineComputesThem) {
    struct Case {
        const char *what;
        // A function rather than a pointer, because the container cases make a new box when they
        // run; the other cases return nodes that are shared.
        std::function<Node *()> parent;
        int stored_layout_mode;
        std::function<void(Control *)> anchor;
        int layout_mode;
        // The number of the preset whose anchors match, such as 8 for the centre and 15 for the
        // full rect, or -1 when none does, as with a right anchor of 0.25.
        int anchors_preset;
    };
    const auto keep = [](Control *) {};
    const auto full_rect = [](Control *p_control) { p_control->set_anchors_preset(Control::PRESET_FULL_RECT); };
    const Case cases[] = {
        {"under a canvas layer", [&] { return layer; }, 0, keep, 3, 0},
        {"under a canvas layer, full rect", [&] { return layer; }, 3, full_rect, 3, 15},
        {"under a plain node", [&] { return runtime.root(); }, 1, keep, 3, 0},
        {"under a control", [&] { return panel; }, 0, keep, 0, 0},
        {"under a control, anchors mode kept", [&] { return panel; }, 1, keep, 1, 0},
        {"under a control, full rect", [&] { return panel; }, 0, full_rect, 1, 15},
        {"under a control, centred", [&] { return panel; }, 0,
         [](Control *p_control) { p_control->set_anchors_preset(Control::PRESET_CENTER); }, 1, 8},
        {"under a control, anchors of no preset", [&] { return panel; }, 0,
         [](Control *p_control) { p_control->set_anchor(SIDE_RIGHT, 0.25); }, 1, -1},
        {"under a container", [&] { return make_child<VBoxContainer>(panel, "Box"); }, 0, keep, 2, 0},
        {"under a container, full rect", [&] { return make_child<VBoxContainer>(panel, "Box"); }, 1, full_rect, 2, 15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Control *control = memnew(Control);
        // Stored while the control has no parent, so the expected mode has to be worked out later,
        // when it is read under its parent.
        control->set("layout_mode", c.stored_layout_mode);
        c.parent()->add_child(control);
        c.anchor(control);
        EXPECT_EQ(int(control->get("layout_mode")), c.layout_mode);
        EXPECT_EQ(int(control->get("anchors_preset")), c.anchors_preset);
        Node *parent = control->get_parent();
        memdelete(control);
        // Only the boxes made for a single case are freed here; the layer, the root and the panel
        // serve the following cases. The parent was fetched before the control was deleted, since
        // it can't be asked afterwards.
        if (Object::cast_to<VBoxContainer>(parent) != nullptr) {
            memdelete(parent);
        }
    }
    Control *loose = memnew(Control);
    EXPECT_EQ(int(loose->get("layout_mode")), 3);
    memdelete(loose);
}

// A refused value must log exactly one error and leave both properties alone. The control starts
// at mode 1 and preset 15 instead of zeros, so a refusal that reset either value would show.
TEST_F(ControlLayoutTest, StoredLayoutValuesOutOfRangeAreRefused) {
    struct Case {
        const char *property;
        int value;
        const char *error;
    };
    const Case cases[] = {
        {"anchors_preset", 16, "Invalid anchors preset 16"},
        {"anchors_preset", -2, "Invalid anchors preset -2"},
        {"layout_mode", 4, "Invalid layout mode 4"},
        {"layout_mode", -1, "Invalid layout mode -1"},
    };
    Control *control = make_child<Control>(panel, "Control");
    // The mode goes first because Godot applies a stored preset only in the anchors mode, 1, and
    // the uncontrolled mode, 3.
    control->set("layout_mode", 1);
    control->set("anchors_preset", 15);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.property) + " " + std::to_string(c.value));
        // Emptied for each value so that the count below covers this one assignment.
        runtime.clear_log();
        control->set(c.property, c.value);
        const std::vector<std::string> errors = error_texts(runtime);
        // Stops the test here on a wrong count, because the next line indexes the first error.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        EXPECT_EQ(int(control->get("layout_mode")), 1);
        EXPECT_EQ(int(control->get("anchors_preset")), 15);
    }
    // Drops the last expected error, which the fixture's destructor would otherwise report. From
    // here on the log must stay empty, so storing -1 is also shown to log nothing.
    runtime.clear_log();
    // -1 is the editor's "custom": the anchors stay as they are.
    control->set("anchors_preset", -1);
    EXPECT_EQ(int(control->get("anchors_preset")), 15);
}

// Places a control by each preset, then stretches the panel, then stores the same preset as a
// property. The rects follow from the panel's size: at the bottom right x is 400 - 5 - 40 = 355
// and y is 300 - 5 - 20 = 275, centred x is (400 - 40) / 2 = 180, and a wide preset spans 400 - 2
// * 5 = 390.
TEST_F(ControlLayoutTest, EachPresetPlacesTheControlInItsParent) {
    struct Case {
        Control::LayoutPreset preset;
        // In the order of the Side enum: left, top, right, bottom. The loop below turns its index
        // into a Side.
        double anchors[4];
        Rect2 rect;
        Control::GrowDirection h_grow;
        Control::GrowDirection v_grow;
    };
    using C = Control;
    // A 40x20 control, 5 pixels from the edges it is anchored to, in the 400x300 panel.
    const Case cases[] = {
        {C::PRESET_TOP_LEFT, {0, 0, 0, 0}, Rect2(5, 5, 40, 20), C::GROW_DIRECTION_END, C::GROW_DIRECTION_END},
        {C::PRESET_TOP_RIGHT, {1, 0, 1, 0}, Rect2(355, 5, 40, 20), C::GROW_DIRECTION_BEGIN, C::GROW_DIRECTION_END},
        {C::PRESET_BOTTOM_LEFT, {0, 1, 0, 1}, Rect2(5, 275, 40, 20), C::GROW_DIRECTION_END, C::GROW_DIRECTION_BEGIN},
        {C::PRESET_BOTTOM_RIGHT,
         {1, 1, 1, 1},
         Rect2(355, 275, 40, 20),
         C::GROW_DIRECTION_BEGIN,
         C::GROW_DIRECTION_BEGIN},
        {C::PRESET_CENTER_LEFT, {0, .5, 0, .5}, Rect2(5, 140, 40, 20), C::GROW_DIRECTION_END, C::GROW_DIRECTION_BOTH},
        {C::PRESET_CENTER_TOP, {.5, 0, .5, 0}, Rect2(180, 5, 40, 20), C::GROW_DIRECTION_BOTH, C::GROW_DIRECTION_END},
        {C::PRESET_CENTER_RIGHT,
         {1, .5, 1, .5},
         Rect2(355, 140, 40, 20),
         C::GROW_DIRECTION_BEGIN,
         C::GROW_DIRECTION_BOTH},
        {C::PRESET_CENTER_BOTTOM,
         {.5, 1, .5, 1},
         Rect2(180, 275, 40, 20),
         C::GROW_DIRECTION_BOTH,
         C::GROW_DIRECTION_BEGIN},
        {C::PRESET_CENTER, {.5, .5, .5, .5}, Rect2(180, 140, 40, 20), C::GROW_DIRECTION_BOTH, C::GROW_DIRECTION_BOTH},
        {C::PRESET_LEFT_WIDE, {0, 0, 0, 1}, Rect2(5, 5, 40, 290), C::GROW_DIRECTION_END, C::GROW_DIRECTION_BOTH},
        {C::PRESET_TOP_WIDE, {0, 0, 1, 0}, Rect2(5, 5, 390, 20), C::GROW_DIRECTION_BOTH, C::GROW_DIRECTION_END},
        {C::PRESET_RIGHT_WIDE, {1, 0, 1, 1}, Rect2(355, 5, 40, 290), C::GROW_DIRECTION_BEGIN, C::GROW_DIRECTION_BOTH},
        {C::PRESET_BOTTOM_WIDE, {0, 1, 1, 1}, Rect2(5, 275, 390, 20), C::GROW_DIRECTION_BOTH, C::GROW_DIRECTION_BEGIN},
        {C::PRESET_VCENTER_WIDE,
         {0, .5, 1, .5},
         Rect2(5, 140, 390, 20),
         C::GROW_DIRECTION_BOTH,
         C::GROW_DIRECTION_BOTH},
        {C::PRESET_HCENTER_WIDE,
         {.5, 0, .5, 1},
         Rect2(180, 5, 40, 290),
         C::GROW_DIRECTION_BOTH,
         C::GROW_DIRECTION_BOTH},
        {C::PRESET_FULL_RECT, {0, 0, 1, 1}, Rect2(5, 5, 390, 290), C::GROW_DIRECTION_BOTH, C::GROW_DIRECTION_BOTH},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.preset));
        Control *control = make_child<Control>(panel, "Control");
        control->set_custom_minimum_size(Vector2(40, 20));
        control->set_anchors_and_offsets_preset(c.preset, Control::PRESET_MODE_MINSIZE, 5);
        for (int side = 0; side < 4; side++) {
            EXPECT_EQ(control->get_anchor(Side(side)), c.anchors[side]) << "side " << side;
        }
        EXPECT_EQ(control->get_rect(), c.rect);
        // The panel sits at (10, 20) in a layer that isn't moved, so global positions differ from
        // local ones by just that much.
        EXPECT_EQ(control->get_global_rect(), Rect2(c.rect.position + Vector2(10, 20), c.rect.size));
        EXPECT_EQ(int(control->get("anchors_preset")), int(c.preset));

        // The anchors follow the parent; the offsets stay.
        panel->set_size(Vector2(600, 300));
        // Of the 200 pixels the panel gains, the left edge takes its anchor's share and the width
        // takes the difference of the two anchors. A centred control moves from 180 to 280 and
        // stays 40 wide; a top wide one stays at 5 and grows from 390 to 590.
        const double stretched = c.anchors[SIDE_RIGHT] - c.anchors[SIDE_LEFT];
        EXPECT_EQ(control->get_position().x, c.rect.position.x + 200 * c.anchors[SIDE_LEFT]);
        EXPECT_EQ(control->get_size().x, c.rect.size.x + 200 * stretched);
        // Back to the old width, because the next case's rects are worked out for 400 pixels.
        panel->set_size(Vector2(400, 300));

        // What the editor stores selects the grow directions too.
        control->set_h_grow_direction(Control::GROW_DIRECTION_END);
        // With both directions put back to END, a BEGIN or BOTH read below can only come from
        // storing the preset.
        control->set_v_grow_direction(Control::GROW_DIRECTION_END);
        control->set("layout_mode", 1);
        control->set("anchors_preset", int(c.preset));
        EXPECT_EQ(control->get_h_grow_direction(), c.h_grow);
        EXPECT_EQ(control->get_v_grow_direction(), c.v_grow);
        memdelete(control);
    }
}

// The current size (100, 60) differs from the minimum (40, 20) on both axes, so the result tells
// which of the two each mode took. No margin is given, so the control ends in the panel's corner:
// keeping the width gives a rect at (300, 280) of 100x20.
TEST_F(ControlLayoutTest, ResizeModesKeepWhatTheySay) {
    struct Case {
        Control::LayoutPresetMode mode;
        Vector2 size;
    };
    const Case cases[] = {
        {Control::PRESET_MODE_MINSIZE, Vector2(40, 20)},
        {Control::PRESET_MODE_KEEP_WIDTH, Vector2(100, 20)},
        {Control::PRESET_MODE_KEEP_HEIGHT, Vector2(40, 60)},
        {Control::PRESET_MODE_KEEP_SIZE, Vector2(100, 60)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.mode));
        Control *control = make_child<Control>(panel, "Control");
        control->set_custom_minimum_size(Vector2(40, 20));
        // Must come before the preset, which reads the current size for the modes that keep it.
        control->set_size(Vector2(100, 60));
        control->set_anchors_and_offsets_preset(Control::PRESET_BOTTOM_RIGHT, c.mode);
        EXPECT_EQ(control->get_rect(), Rect2(Vector2(400, 300) - c.size, c.size));
        memdelete(control);
    }
}

// The offsets ask for 10 pixels and the minimum is 40, so 30 are missing. Growing to the end
// leaves x at 100, growing to the beginning gives 100 - 30 = 70, and growing both ways gives 100 -
// 15 = 85.
TEST_F(ControlLayoutTest, ARectBelowTheMinimumSizeGrowsInItsGrowDirection) {
    struct Case {
        Control::GrowDirection grow;
        float x;
    };
    // Offsets that give 10 pixels at 100 for a 40-pixel minimum.
    const Case cases[] = {
        {Control::GROW_DIRECTION_END, 100},
        {Control::GROW_DIRECTION_BEGIN, 70},
        {Control::GROW_DIRECTION_BOTH, 85},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.grow));
        Control *control = make_child<Control>(panel, "Control");
        control->set_h_grow_direction(c.grow);
        control->set_offset(SIDE_LEFT, 100);
        control->set_offset(SIDE_RIGHT, 110);
        control->set_custom_minimum_size(Vector2(40, 0));
        runtime.iterate();
        EXPECT_EQ(control->get_position().x, c.x);
        EXPECT_EQ(control->get_size().x, 40);
        // Asking for less gives the minimum too.
        control->set_size(Vector2(5, 5));
        // Each axis is held to its own minimum: the width goes up from 5 to 40, while the height
        // stays 5 because its minimum is 0.
        EXPECT_EQ(control->get_size(), Vector2(40, 5));
        memdelete(control);
    }
}

TEST_F(ControlLayoutTest, PositionSizeRotationAndScaleGiveTheRects) {
    Control *control = make_child<Control>(panel, "Control");
    control->set_position(Vector2(30, 40));
    control->set_size(Vector2(100, 50));
    // With all anchors at 0 the offsets are the edges themselves: left 30, bottom 40 + 50 = 90.
    EXPECT_EQ(control->get_offset(SIDE_LEFT), 30);
    EXPECT_EQ(control->get_offset(SIDE_BOTTOM), 90);
    control->set_global_position(Vector2(110, 120));
    EXPECT_EQ(control->get_position(), Vector2(100, 100));
    EXPECT_EQ(control->get_global_position(), Vector2(110, 120));
    // Kept offsets move the anchors instead.
    control->set_position(Vector2(200, 150), true);
    // The left offset stays 100, so the anchor has to supply the rest: (200 - 100) / 400 = 0.25.
    // For the top it is (150 - 100) / 300, a sixth, written as 0.25 / 1.5.
    EXPECT_EQ(control->get_anchor(SIDE_LEFT), 0.25);
    EXPECT_EQ(control->get_anchor(SIDE_TOP), 0.25 / 1.5);
    EXPECT_EQ(control->get_offset(SIDE_LEFT), 100);
    control->set_anchors_preset(Control::PRESET_TOP_LEFT);
    control->set_position(Vector2(100, 100));

    control->set_scale(Vector2(2, 2));
    control->set_pivot_offset(Vector2(50, 25));
    // Scaling holds the pivot still at (100, 100) + (50, 25) = (150, 125). The corner lies twice
    // as far from it, at (150 - 100, 125 - 50) = (50, 75), and the size doubles.
    EXPECT_EQ(control->get_rect(), Rect2(50, 75, 200, 100));
    EXPECT_EQ(control->get_global_rect(), Rect2(60, 95, 200, 100));
    control->set_scale(Vector2(1, 1));
    control->set_rotation_degrees(90);
    // A quarter turn takes the corner's offset from the pivot, (-50, -25), to (25, -50), which
    // gives (175, 75). The comparison is approximate because the sine and cosine are rounded.
    EXPECT_TRUE(control->get_rect().position.is_equal_approx(Vector2(175, 75)));
    EXPECT_DOUBLE_EQ(double(control->get("rotation")), Math_PI / 2);
}

TEST_F(ControlLayoutTest, ResizingTellsAtOnceAndTheMinimumSizeAtTheNextFlush) {
    Control *child = make_child<Control>(panel, "Child");
    child->set_anchors_preset(Control::PRESET_FULL_RECT);
    // With the right and bottom offsets at 0 the child has exactly the panel's size, so the
    // expected sizes are the panel's own.
    child->set_offset(SIDE_RIGHT, 0);
    child->set_offset(SIDE_BOTTOM, 0);
    Label *label = make_child<Label>(child, "Text");
    // Flushes what building the controls left pending, so that the log starts with the test's own
    // changes.
    runtime.iterate();
    LayoutLog log;
    log.watch(child);
    log.watch(label);

    panel->set_size(Vector2(500, 300));
    EXPECT_EQ(child->get_size(), Vector2(500, 300));
    // The label is watched too but is absent here: it is anchored to the top left, so a wider
    // parent doesn't change its rect.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Child.resized", "Child.item_rect_changed"}));

    log.lines.clear();
    label->set_text("Drive");
    EXPECT_EQ(label->get_size(), Vector2(0, 23)) << "the size follows the minimum size when it is told";
    EXPECT_TRUE(log.lines.empty());
    runtime.iterate();
    EXPECT_EQ(label->get_size(), Vector2(45, 23));
    // The order matters: the label already has its new size when it tells that its minimum size
    // changed.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"Text.resized", "Text.item_rect_changed", "Text.minimum_size_changed"}));

    // A hidden control is not told; showing it tells at once.
    log.lines.clear();
    label->hide();
    label->set_text("Quit now");
    runtime.iterate();
    EXPECT_TRUE(log.lines.empty());
    label->show();
    // Read without an iterate in between, since showing the label must bring both its size and its
    // signals up to date by itself.
    EXPECT_EQ(label->get_size(), Vector2(72, 23));
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"Text.resized", "Text.item_rect_changed", "Text.minimum_size_changed"}));
}

// Makes its own runtime for each case instead of using the fixture, because the project's folder
// has to be passed to the constructor.
TEST(ControlViewport, AFullRectControlUnderACanvasLayerHasTheWindowsSize) {
    struct Case {
        const char *what;
        const char *settings;
        Vector2 size;
    };
    const Case cases[] = {
        {"no display settings", "", Vector2(1152, 648)},
        {"the project's size", "[display]\nwindow/size/viewport_width=800\nwindow/size/viewport_height=450\n",
         Vector2(800, 450)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the runtime, so it is destroyed after it and the project's folder
        // outlasts its user.
        TempProject project;
        project.write("project.godot", std::string("config_version=5\n\n") + c.settings);
        engine::RuntimeOptions options;
        options.project_root = project.root();
        engine::Runtime runtime(options);
        runtime.set_echo(false);
        ASSERT_TRUE(runtime.load_project());
        EXPECT_EQ(runtime.root()->get_visible_rect(), Rect2(Vector2(), c.size));
        Control *screen = make_child<Control>(make_child<CanvasLayer>(runtime.root(), "Layer"), "Screen");
        screen->set("layout_mode", 3);
        screen->set("anchors_preset", 15);
        EXPECT_EQ(screen->get_global_rect(), Rect2(Vector2(), c.size));
        // A new window size lays it out again.
        runtime.root()->set_size(Vector2i(640, 360));
        // No iterate comes before this, so the window's resize must reach the control within the
        // call.
        EXPECT_EQ(screen->get_size(), Vector2(640, 360));
        EXPECT_TRUE(error_texts(runtime).empty());
    }
}

} // namespace
