/*
 * Builds a small scene tree under a real runtime and checks how visibility, keyboard focus and
 * simulated clicks behave in it. The fixture makes the nodes and connects a signal log to four of
 * them; a test then changes nodes and compares the recorded lines, in order, with what it expects.
 * Tests that run a table of cases share one tree between the cases, so their loops undo changes or
 * set the state afresh, and clear the log so that preparation is not counted. The fixture's
 * destructor demands a log without errors, so a test that causes errors on purpose has to clear it
 * before it ends.
 */
#include "support/log_matchers.h"
#include "support/make_child.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/button.hpp>
#include <godot_cpp/classes/canvas_layer.hpp>
#include <godot_cpp/classes/label.hpp>
#include <godot_cpp/classes/scene_tree.hpp>
#include <godot_cpp/classes/viewport.hpp>
#include <godot_cpp/classes/window.hpp>
#include <godot_cpp/core/class_db.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace godot;

namespace {

// The std::string copies the bytes before the temporary buffer made by utf8() is destroyed at the
// end of the statement; keeping the bare pointer instead would leave it dangling.
std::string text(const String &p_string) {
    return p_string.utf8().get_data();
}

// Writes the UI signals it hears as "Start.pressed", "Start.toggled true".
class SignalLog : public Object {
public:
    // Kept in the order of emission, which the tests compare too. Tests clear it directly to drop
    // signals from their own preparation.
    std::vector<std::string> lines;

    // One list serves plain controls and buttons alike, because has_signal skips what a node does
    // not have: Panel gets no button signals, Start gets the whole list. "toggled" is connected
    // apart since it carries an argument of its own and needs a handler with another signature.
    void watch(Node *p_node) {
        for (const char *signal :
             {"visibility_changed", "hidden", "focus_entered", "focus_exited", "button_down", "pressed", "button_up"}) {
            if (p_node->has_signal(signal)) {
                // These signals say nothing about who sent them, so the node and the signal name
                // are bound to the callable and arrive as the handler's arguments.
                p_node->connect(signal, callable_mp(this, &SignalLog::on_signal).bind(p_node, String(signal)));
            }
        }
        if (p_node->has_signal("toggled")) {
            p_node->connect("toggled", callable_mp(this, &SignalLog::on_toggled).bind(p_node));
        }
    }
    void on_signal(Node *p_node, const String &p_signal) {
        lines.push_back(text(p_node->get_name()) + "." + text(p_signal));
    }
    // Bound arguments follow the emitted ones, so the new state comes first and the node second.
    // Swapping the parameters would break the call.
    void on_toggled(bool p_on, Node *p_node) {
        lines.push_back(text(p_node->get_name()) + ".toggled " + (p_on ? "true" : "false"));
    }
};

// Frees the node it is given, from inside a signal.
class Freer : public Object {
public:
    // The node is destroyed at once rather than queued, so whatever emitted the signal resumes
    // with the node already gone.
    void free_node(Node *p_node) { memdelete(p_node); }
};

// Game: Menu (CanvasLayer) > Panel > Start, Quit (Buttons), Group (Node) > Inner (Label);
//       Hud > Score (Label), Overlay (CanvasLayer) > Badge (Label).
class UiTest : public ::testing::Test {
protected:
    // Declared first and therefore destroyed last, after the signal log. The node pointers below
    // only refer into its tree; the fixture never deletes them.
    engine::Runtime runtime;
    Node *game = nullptr;
    CanvasLayer *menu = nullptr;
    Control *panel = nullptr;
    Button *start = nullptr;
    Button *quit = nullptr;
    Label *inner = nullptr;
    Control *hud = nullptr;
    Label *score = nullptr;
    Label *badge = nullptr;
    // Connections hold this object's address, so it has to live as long as the test body runs.
    // Being declared after the runtime, it is destroyed before it.
    SignalLog signals;

    UiTest() {
        runtime.set_echo(false);
        game = make_child<Node>(runtime.root(), "Game");
        menu = make_child<CanvasLayer>(game, "Menu");
        panel = make_child<Control>(menu, "Panel");
        start = make_child<Button>(panel, "Start");
        quit = make_child<Button>(panel, "Quit");
        inner = make_child<Label>(make_child<Node>(panel, "Group"), "Inner");
        hud = make_child<Control>(game, "Hud");
        score = make_child<Label>(hud, "Score");
        badge = make_child<Label>(make_child<CanvasLayer>(hud, "Overlay"), "Badge");
        // Watching starts once the tree is complete, so building it records nothing. Hud, Score
        // and Badge are not watched, and changes to them leave no lines.
        for (Node *node : std::vector<Node *>{panel, start, quit, inner}) {
            signals.watch(node);
        }
    }

    // Runs after each test body, and a failure here still counts against that test. Warnings do
    // not matter to it, only errors.
    ~UiTest() override { EXPECT_TRUE(error_texts(runtime).empty()); }

    // The root window is the viewport that holds the focus owner for controls under Menu and Hud
    // alike, since a CanvasLayer does not start a viewport of its own.
    Viewport *viewport() { return runtime.root(); }
};

// The walk upwards passes through the plain node Group, so hiding Panel hides Inner. It ends at
// the nearest CanvasLayer, whose own flag still counts: hiding Hud leaves Badge visible because
// Overlay stands between them.
TEST_F(UiTest, VisibleInTreeNeedsTheItemsAboveUpToTheLayerAndTheLayer) {
    struct Case {
        const char *what;
        std::function<void()> change;
        // A function rather than a bool, because the question has to be asked after the change has
        // run and not while the table is being built.
        std::function<bool()> visible_in_tree;
        bool expected;
    };
    // Never added to the tree, so no parent will free it and the test deletes it at the end.
    Button *loose = memnew(Button);
    const Case cases[] = {
        {"shown", [] {}, [&] { return start->is_visible_in_tree(); }, true},
        {"outside the tree", [] {}, [&] { return loose->is_visible_in_tree(); }, false},
        {"itself hidden", [&] { start->hide(); }, [&] { return start->is_visible_in_tree(); }, false},
        {"parent hidden", [&] { panel->hide(); }, [&] { return start->is_visible_in_tree(); }, false},
        {"hidden above a plain node", [&] { panel->hide(); }, [&] { return inner->is_visible_in_tree(); }, false},
        {"its layer hidden", [&] { menu->hide(); }, [&] { return start->is_visible_in_tree(); }, false},
        {"another layer hidden", [&] { menu->hide(); }, [&] { return score->is_visible_in_tree(); }, true},
        {"hidden above its layer", [&] { hud->hide(); }, [&] { return badge->is_visible_in_tree(); }, true},
        {"shown again",
         [&] {
             // Start's own flag is untouched here; the pair checks that showing the parent again
             // is enough to bring the child back.
             panel->hide();
             panel->show();
         },
         [&] { return start->is_visible_in_tree(); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(c.visible_in_tree(), c.expected);
        // Panel, Start, Hud and Menu are what the cases hide. A new case that hides another node
        // must have it restored here, or later cases start from the wrong state.
        for (CanvasItem *item : std::vector<CanvasItem *>{panel, start, hud}) {
            item->show();
        }
        menu->show();
    }
    EXPECT_TRUE(start->is_visible());
    memdelete(loose);
}

// The expected lists fix the order: a parent before its children, siblings in tree order, and
// visibility_changed before hidden. Showing emits no counterpart to hidden, so those lists hold
// one line per item.
TEST_F(UiTest, VisibilityChangesReachTheItemsThatBecomeHiddenOrShown) {
    struct Case {
        const char *what;
        std::function<void()> change;
        std::vector<std::string> expected;
        // Only the first case sets it: Panel must still be hidden when the second calls show(),
        // otherwise nothing would change and no signal would come.
        bool keep = false; // the next case starts from what this one left
    };
    const Case cases[] = {
        {"hiding the panel",
         [&] { panel->hide(); },
         {"Panel.visibility_changed", "Panel.hidden", "Start.visibility_changed", "Start.hidden",
          "Quit.visibility_changed", "Quit.hidden", "Inner.visibility_changed", "Inner.hidden"},
         true},
        {"showing it",
         [&] { panel->show(); },
         {"Panel.visibility_changed", "Start.visibility_changed", "Quit.visibility_changed",
          "Inner.visibility_changed"}},
        {"a hidden child is not told",
         [&] {
             // Quit's own signals are cleared before Panel is hidden. Quit is out of sight by
             // then, so nothing changes for it and it has no line in the expected list.
             quit->hide();
             signals.lines.clear();
             panel->hide();
         },
         {"Panel.visibility_changed", "Panel.hidden", "Start.visibility_changed", "Start.hidden",
          "Inner.visibility_changed", "Inner.hidden"}},
        {"under a hidden parent only the item itself",
         [&] {
             // With Panel hidden, Start is already out of sight. Its own flag changes, which gives
             // visibility_changed, but it does not disappear, so hidden is not expected.
             panel->hide();
             signals.lines.clear();
             start->hide();
         },
         {"Start.visibility_changed"}},
        {"hiding the layer",
         [&] { menu->hide(); },
         {"Panel.visibility_changed", "Panel.hidden", "Start.visibility_changed", "Start.hidden",
          "Quit.visibility_changed", "Quit.hidden", "Inner.visibility_changed", "Inner.hidden"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Also drops the signals that the show() calls at the end of the previous round emitted.
        signals.lines.clear();
        c.change();
        EXPECT_EQ(signals.lines, c.expected);
        if (!c.keep) {
            for (CanvasItem *item : std::vector<CanvasItem *>{panel, start, quit}) {
                item->show();
            }
            menu->show();
        }
    }
}

TEST_F(UiTest, OneControlPerViewportHasTheFocus) {
    Control *plain = memnew(Control);
    EXPECT_EQ(plain->get_focus_mode(), Control::FOCUS_NONE);
    memdelete(plain);
    EXPECT_EQ(score->get_focus_mode(), Control::FOCUS_NONE);
    EXPECT_EQ(start->get_focus_mode(), Control::FOCUS_ALL);

    start->grab_focus();
    EXPECT_TRUE(start->has_focus());
    EXPECT_EQ(viewport()->gui_get_focus_owner(), start);
    quit->grab_focus();
    EXPECT_FALSE(start->has_focus());
    EXPECT_EQ(viewport()->gui_get_focus_owner(), quit);
    // Grabbing the focus again as its owner must emit nothing, which is why the list below has
    // three lines and not more.
    quit->grab_focus();
    EXPECT_EQ(signals.lines,
              (std::vector<std::string>{"Start.focus_entered", "Start.focus_exited", "Quit.focus_entered"}));

    // A control that does not take focus warns and changes nothing.
    score->grab_focus();
    // The refused grab must not take the focus from its present owner.
    EXPECT_EQ(viewport()->gui_get_focus_owner(), quit);
    EXPECT_EQ(log_texts(runtime, engine::LogLine::Kind::Warning),
              std::vector<std::string>{
                  "This control can't grab focus. Use set_focus_mode() to allow a control to get focus."});

    // Outside the tree it is an error.
    Button *loose = memnew(Button);
    loose->grab_focus();
    EXPECT_EQ(error_texts(runtime), std::vector<std::string>{"Condition \"!is_inside_tree()\" is true."});
    EXPECT_FALSE(loose->has_focus());
    memdelete(loose);

    quit->release_focus();
    EXPECT_EQ(viewport()->gui_get_focus_owner(), nullptr);
    // The grab outside the tree logged an error on purpose; left in the log, it would fail the
    // check in the destructor.
    runtime.clear_log();
}

TEST_F(UiTest, TheFocusOwnerLosesTheFocusWhenItCannotKeepIt) {
    struct Case {
        const char *what;
        std::function<void()> take_away;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"hidden", [&] { start->hide(); }, {"Start.focus_exited"}},
        {"its parent hidden", [&] { panel->hide(); }, {"Start.focus_exited"}},
        {"its layer hidden", [&] { menu->hide(); }, {"Start.focus_exited"}},
        {"focus mode none", [&] { start->set_focus_mode(Control::FOCUS_NONE); }, {"Start.focus_exited"}},
        // Leaving the tree takes the focus without a signal, as in the engine.
        {"out of the tree", [&] { panel->remove_child(start); }, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Works in each round because the end of the loop makes Start visible, focusable and part
        // of the tree again. The clear after it drops both those signals and focus_entered.
        start->grab_focus();
        signals.lines.clear();
        c.take_away();
        EXPECT_EQ(viewport()->gui_get_focus_owner(), nullptr);
        EXPECT_FALSE(start->has_focus());
        // Hiding emits visibility signals as well, which are not the concern here. For the first
        // case Start.visibility_changed and Start.hidden are filtered out and Start.focus_exited
        // remains.
        std::vector<std::string> focus_lines;
        for (const std::string &line : signals.lines) {
            if (line.find(".focus_") != std::string::npos) {
                focus_lines.push_back(line);
            }
        }
        EXPECT_EQ(focus_lines, c.expected);
        // remove_child leaves Start alive but without an owner. Adding it back lets the following
        // lines use it in the tree and has it freed with Panel.
        if (start->get_parent() == nullptr) {
            panel->add_child(start);
        }
        for (CanvasItem *item : std::vector<CanvasItem *>{panel, start}) {
            item->show();
        }
        menu->show();
        start->set_focus_mode(Control::FOCUS_ALL);
    }
}

TEST_F(UiTest, AClickEmitsButtonDownThenPressedAndButtonUp) {
    struct Case {
        const char *what;
        bool toggle_mode;
        BaseButton::ActionMode action_mode;
        std::vector<std::string> expected;
    };
    // Both action modes are expected to give the same sequence for a full click, with pressed
    // ahead of button_up. In toggle mode the new state is announced before pressed.
    const Case cases[] = {
        {"a plain button",
         false,
         BaseButton::ACTION_MODE_BUTTON_RELEASE,
         {"Start.focus_entered", "Start.button_down", "Start.pressed", "Start.button_up"}},
        {"acting on the press",
         false,
         BaseButton::ACTION_MODE_BUTTON_PRESS,
         {"Start.focus_entered", "Start.button_down", "Start.pressed", "Start.button_up"}},
        {"a toggle button",
         true,
         BaseButton::ACTION_MODE_BUTTON_RELEASE,
         {"Start.focus_entered", "Start.button_down", "Start.toggled true", "Start.pressed", "Start.button_up"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        start->set_toggle_mode(c.toggle_mode);
        start->set_action_mode(c.action_mode);
        // Without this, Start would still hold the focus from the previous click and focus_entered
        // would not be emitted again.
        start->release_focus();
        signals.lines.clear();
        EXPECT_TRUE(runtime.press_button("/root/Game/Menu/Panel/Start"));
        EXPECT_EQ(signals.lines, c.expected);
        // A plain button is up again after the click, while a toggle button stays down. This holds
        // as the single toggle case begins with the button up; a second one in a row would release
        // it.
        EXPECT_EQ(start->is_pressed(), c.toggle_mode);
        EXPECT_TRUE(start->has_focus());
    }
    signals.lines.clear();
    // Start is still a toggle button from the last case. Changing the state from code reports
    // toggled but not pressed, which belongs to a click.
    start->set_pressed(false);
    EXPECT_EQ(signals.lines, std::vector<std::string>{"Start.toggled false"});
    EXPECT_TRUE(error_texts(runtime).empty());
}

TEST_F(UiTest, PressButtonRefusesWhatAPlayerCouldNotClick) {
    struct Case {
        const char *what;
        const char *path;
        std::function<void()> setup;
        // A fragment to find in the error message, not the whole text, so one reason can serve
        // several cases.
        const char *reason;
    };
    // The positions are chosen against a viewport of 1152 x 648 and a button of 8 x 8. At x = 1152
    // Start begins exactly where the viewport ends, so nothing overlaps. With Panel at y = -40
    // Start covers -40 to -32, wholly above the top edge.
    const Case cases[] = {
        {"a missing path", "/root/Game/Menu/Panel/Missing", [] {}, "no node is there"},
        {"not a button", "/root/Game/Hud/Score", [] {}, "it is a Label, not a BaseButton"},
        {"a hidden button", "/root/Game/Menu/Panel/Start", [&] { start->hide(); }, "not visible in the tree"},
        {"under a hidden layer", "/root/Game/Menu/Panel/Start", [&] { menu->hide(); }, "not visible in the tree"},
        {"a disabled button", "/root/Game/Menu/Panel/Start", [&] { start->set_disabled(true); }, "it is disabled"},
        {"a paused tree", "/root/Game/Menu/Panel/Start", [&] { runtime.tree()->set_pause(true); }, "paused"},
        {"a button of no size", "/root/Game/Menu/Panel/Picture", [] {}, "its rect (0, 0) size 0 x 0 has no size"},
        {"scaled to nothing", "/root/Game/Menu/Panel/Start", [&] { start->set_scale(Vector2(0, 1)); }, "has no size"},
        {"off the screen", "/root/Game/Menu/Panel/Start", [&] { start->set_position(Vector2(1152, 100)); },
         "its rect (1152, 100) size 8 x 8 lies outside its viewport (0, 0) size 1152 x 648"},
        {"above the screen", "/root/Game/Menu/Panel/Start", [&] { panel->set_position(Vector2(0, -40)); },
         "lies outside its viewport"},
    };
    // A texture button without a texture needs no room, so it has none.
    Node *picture = Object::cast_to<Node>(ClassDB::instantiate("TextureButton"));
    picture->set_name("Picture");
    panel->add_child(picture);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each refusal logs one error, so the log is emptied first; otherwise the count below
        // would grow from case to case.
        runtime.clear_log();
        c.setup();
        // Cleared after the setup, since hiding Start or Menu emits signals of its own. What is
        // left must come from press_button, and a refusal emits nothing.
        signals.lines.clear();
        EXPECT_FALSE(runtime.press_button(c.path));
        EXPECT_TRUE(signals.lines.empty());
        EXPECT_EQ(viewport()->gui_get_focus_owner(), nullptr);
        const std::vector<std::string> errors = error_texts(runtime);
        // Has to be an ASSERT: with no error logged, reading errors[0] below would be out of
        // bounds.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.path), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        // Undoes each setup in the table whichever case ran: visibility, disabled state, scale,
        // positions and pause.
        start->show();
        menu->show();
        start->set_disabled(false);
        start->set_scale(Vector2(1, 1));
        start->set_position(Vector2());
        panel->set_position(Vector2());
        runtime.tree()->set_pause(false);
    }
    // Part of it on the screen is enough.
    runtime.clear_log();
    // The button reaches from (1148, 644) to (1156, 652), so a corner of 4 x 4 still lies inside
    // 1152 x 648.
    start->set_position(Vector2(1148, 644));
    EXPECT_TRUE(runtime.press_button("/root/Game/Menu/Panel/Start"));
    start->set_position(Vector2());
    runtime.clear_log();
    // A button that processes while paused can be clicked then.
    runtime.tree()->set_pause(true);
    start->set_process_mode(Node::PROCESS_MODE_ALWAYS);
    EXPECT_TRUE(runtime.press_button("/root/Game/Menu/Panel/Start"));
}

TEST_F(UiTest, AButtonFreedByItsButtonDownEndsTheClick) {
    Freer freer;
    // Connected after the fixture's log, and callables run in the order of connection, so
    // button_down is recorded before the node is freed.
    start->connect("button_down", callable_mp(&freer, &Freer::free_node).bind(start));
    // Counts as a successful press although the button is gone halfway. From here on start
    // dangles, so the checks below go through the log, the viewport and Panel.
    EXPECT_TRUE(runtime.press_button("/root/Game/Menu/Panel/Start"));
    EXPECT_EQ(signals.lines, (std::vector<std::string>{"Start.focus_entered", "Start.button_down"}));
    // The button had the focus when it was freed; the viewport must not keep a pointer to it.
    EXPECT_EQ(viewport()->gui_get_focus_owner(), nullptr);
    EXPECT_FALSE(panel->has_node("Start"));
}

// Crosses the two ways in and out: set by property name and read by getter, then set by setter and
// read by property name.
TEST_F(UiTest, LabelsAndButtonsKeepTheirTextAsAProperty) {
    score->set("text", "Score: 3");
    start->set_text("Start");
    EXPECT_EQ(text(score->get_text()), "Score: 3");
    EXPECT_EQ(text(String(start->get("text"))), "Start");
}

} // namespace
