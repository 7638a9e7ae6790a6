/*
 * Checks how pressed actions, parsed events and mouse motion become input state and calls on the
 * nodes of the tree. Recording nodes write what they receive to one list that outlives a single
 * test, and the tests compare its order and content with what they expect. The fixture empties
 * that list and registers the node classes before a test body runs. A test maps its actions first,
 * then presses or releases them through the runtime or feeds events to Input, and reads back the
 * list or the queries. The dispatch tests add a fixed tree, so that the order of delivery can be
 * read from node names.
 */
#include "support/log_matchers.h"
#include "support/register_once.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/input.hpp>
#include <godot_cpp/classes/input_event_action.hpp>
#include <godot_cpp/classes/input_event_key.hpp>
#include <godot_cpp/classes/input_event_mouse_motion.hpp>
#include <godot_cpp/classes/input_map.hpp>
#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/classes/viewport.hpp>
#include <godot_cpp/classes/window.hpp>
#include <godot_cpp/core/class_db.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

using namespace godot;

namespace {

// The std::string is built before the temporary buffer of utf8() is destroyed, so the result does
// not point into it.
std::string text(const String &p_string) {
    return p_string.utf8().get_data();
}

// (node, event class, pressed, echo) of one delivered event.
using Delivery = std::tuple<std::string, std::string, bool, bool>;

// The static is created on first use and shared by the whole process, so entries stay until
// somebody clears them.
std::vector<Delivery> &deliveries() {
    static std::vector<Delivery> recorded;
    return recorded;
}

// Reduces the deliveries to node names, for tests in which the order counts and the event is
// known.
std::vector<std::string> receiver_names() {
    std::vector<std::string> names;
    for (const Delivery &delivery : deliveries()) {
        names.push_back(std::get<0>(delivery));
    }
    return names;
}

// Copies names and flags into the list at once, so a record stays valid when the node is freed or
// the event is changed later.
void note_delivery(const Node &p_node, const Ref<InputEvent> &p_event) {
    deliveries().emplace_back(text(p_node.get_name()), text(p_event->get_class()), p_event->is_pressed(),
                              p_event->is_echo());
}

// Takes unhandled input; can act on the tree or mark the event handled when one arrives.
class InputRecorder : public Node {
    GDCLASS(InputRecorder, Node)

public:
    // Runs after the delivery is recorded and before the event can be marked handled, so a node
    // that changes the tree still appears in the list. An empty function is skipped.
    std::function<void()> on_input;
    bool handle_input = false;
    // Motion of the latest mouse motion event; other events leave it as it was.
    Vector2 last_relative;

    void _unhandled_input(const Ref<InputEvent> &p_event) override {
        note_delivery(*this, p_event);
        // Assigning to a Ref of a derived class casts, and gives a null Ref when the event is of
        // another class.
        const Ref<InputEventMouseMotion> motion = p_event;
        if (motion.is_valid()) {
            last_relative = motion->get_relative();
        }
        if (on_input) {
            on_input();
        }
        if (handle_input) {
            get_viewport()->set_input_as_handled();
        }
    }

protected:
    static void _bind_methods() {}
};

// Sees events in the first pass, and handles the key events.
class KeyGate : public Node {
    GDCLASS(KeyGate, Node)

public:
    void _input(const Ref<InputEvent> &p_event) override {
        note_delivery(*this, p_event);
        // The event is recorded first and stopped afterwards, so the gate shows up in the list for
        // keys too. Mouse motion is recorded and passes on.
        if (Ref<InputEventKey>(p_event).is_valid()) {
            get_viewport()->set_input_as_handled();
        }
    }

protected:
    static void _bind_methods() {}
};

// Asks the just-pressed/released queries from inside the frames.
class FrameSampler : public Node {
    GDCLASS(FrameSampler, Node)

public:
    // (frame kind, just pressed, just released)
    std::vector<std::tuple<std::string, bool, bool>> samples;

    void _physics_process(double) override { sample("physics"); }
    void _process(double) override { sample("process"); }

protected:
    static void _bind_methods() {}

private:
    // Both frame callbacks append here, so the samples keep the order in which the frames ran.
    void sample(const char *p_frame) {
        const Input *input = Input::get_singleton();
        samples.emplace_back(p_frame, input->is_action_just_pressed("jump"), input->is_action_just_released("jump"));
    }
};

// With the defaults this is a released key without modifiers, the form used for mapping. The
// physical code is left unset, so such an event does not match an action mapped through
// physical_key.
Ref<InputEventKey> key_event(Key p_keycode, bool p_pressed = false, bool p_shift = false, bool p_ctrl = false) {
    Ref<InputEventKey> event;
    event.instantiate();
    event->set_keycode(p_keycode);
    event->set_pressed(p_pressed);
    event->set_shift_pressed(p_shift);
    event->set_ctrl_pressed(p_ctrl);
    return event;
}

// How a project file maps keys: by physical key only.
Ref<InputEventKey> physical_key(Key p_keycode) {
    Ref<InputEventKey> event;
    event.instantiate();
    event->set_physical_keycode(p_keycode);
    return event;
}

// An event that names its action directly and carries no key.
Ref<InputEventAction> action_event(const StringName &p_action, bool p_pressed) {
    Ref<InputEventAction> event;
    event.instantiate();
    event->set_action(p_action);
    event->set_pressed(p_pressed);
    return event;
}

// Without an event the action exists but has no key. Pressing it then sends an InputEventAction,
// as "horn" shows.
void map_action(const StringName &p_action, const Ref<InputEvent> &p_event = Ref<InputEvent>()) {
    InputMap::get_singleton()->add_action(p_action);
    if (p_event.is_valid()) {
        InputMap::get_singleton()->action_add_event(p_action, p_event);
    }
}

// From add_child on the parent owns the node, and the returned pointer is borrowed. A test that
// takes the node out of the tree again becomes responsible for freeing it.
template <class T> T *add_node(Node *p_parent, const char *p_name) {
    T *node = memnew(T);
    node->set_name(p_name);
    p_parent->add_child(node);
    return node;
}

class InputTest : public ::testing::Test {
protected:
    // Built before the constructor body runs, so the runtime is already there when the node
    // classes are registered.
    engine::Runtime runtime;

    InputTest() {
        runtime.set_echo(false);
        register_once<InputRecorder>();
        register_once<KeyGate>();
        register_once<FrameSampler>();
        // The list outlives the fixture; without this a test would see the deliveries of the one
        // before it.
        deliveries().clear();
    }
};

// Covers three kinds of mapping: a physical key, a keycode and no key at all. The presses overlap
// on purpose, to show that releasing one action leaves the other held.
TEST_F(InputTest, PressingActionsSendsTheirKeysWithEchoWhileHeld) {
    add_node<InputRecorder>(runtime.root(), "Car");
    map_action("accelerate", physical_key(KEY_W));
    map_action("brake", key_event(KEY_SPACE));
    map_action("horn");
    const Input *input = Input::get_singleton();

    runtime.press_action("accelerate");
    EXPECT_TRUE(input->is_action_pressed("accelerate"));
    // The action is mapped by physical key alone, yet the plain key query has to answer as well.
    EXPECT_TRUE(input->is_key_pressed(KEY_W));
    EXPECT_TRUE(input->is_physical_key_pressed(KEY_W));
    // A second press without a release between is delivered as an echo: pressed and echo are both
    // true.
    runtime.press_action("accelerate");
    runtime.press_action("brake");
    EXPECT_TRUE(input->is_action_pressed("brake"));
    runtime.release_action("accelerate");
    EXPECT_FALSE(input->is_action_pressed("accelerate"));
    EXPECT_FALSE(input->is_key_pressed(KEY_W));
    EXPECT_TRUE(input->is_action_pressed("brake"));
    runtime.press_action("horn");
    EXPECT_TRUE(input->is_action_pressed("horn"));
    runtime.release_action("horn");
    runtime.release_action("brake");

    // In call order: W down, W echo, Space down, W up, "horn" down and up as action events, Space
    // up.
    const std::vector<Delivery> expected = {
        {"Car", "InputEventKey", true, false},    {"Car", "InputEventKey", true, true},
        {"Car", "InputEventKey", true, false},    {"Car", "InputEventKey", false, false},
        {"Car", "InputEventAction", true, false}, {"Car", "InputEventAction", false, false},
        {"Car", "InputEventKey", false, false},
    };
    EXPECT_EQ(deliveries(), expected);
    EXPECT_FALSE(input->is_action_pressed("horn"));
    EXPECT_FALSE(input->is_action_pressed("brake"));
    EXPECT_TRUE(error_texts(runtime).empty());
}

TEST_F(InputTest, InputStateFollowsEventsAndDirectPresses) {
    map_action("steer_left", key_event(KEY_A));
    map_action("steer_right", key_event(KEY_D));
    Input *input = Input::get_singleton();

    input->parse_input_event(key_event(KEY_A, true));
    // get_axis subtracts the strength of its first action from that of its second: 1 - 0 gives 1
    // here, and 1 - 1 gives 0 once D is down too.
    EXPECT_DOUBLE_EQ(input->get_axis("steer_right", "steer_left"), 1.0);
    input->parse_input_event(key_event(KEY_D, true));
    EXPECT_DOUBLE_EQ(input->get_axis("steer_right", "steer_left"), 0.0);
    // A repeat while held changes nothing, even one that claims the key is up.
    Ref<InputEventKey> echo = key_event(KEY_A, false);
    echo->set_echo(true);
    input->parse_input_event(echo);
    EXPECT_TRUE(input->is_action_pressed("steer_left"));
    input->parse_input_event(key_event(KEY_A, false));
    EXPECT_FALSE(input->is_action_pressed("steer_left"));
    // D was pressed above and not released, so A going up leaves "steer_right" at full strength.
    EXPECT_DOUBLE_EQ(input->get_action_strength("steer_right"), 1.0);

    // The recorder joins after the key events, so the list can show only what the direct presses
    // send.
    add_node<InputRecorder>(runtime.root(), "Car");
    input->action_press("steer_left", 0.25);
    EXPECT_TRUE(input->is_action_pressed("steer_left", true));
    EXPECT_DOUBLE_EQ(input->get_action_strength("steer_left"), 0.25);
    input->action_release("steer_left");
    EXPECT_FALSE(input->is_action_pressed("steer_left"));
    EXPECT_TRUE(deliveries().empty()) << "action_press and action_release send no event";
}

// A press or release counts for one physics frame and one idle frame, the next of each kind,
// wherever in the iteration it arrives.
TEST_F(InputTest, JustPressedHoldsForTheNextFrameOfEachKind) {
    map_action("jump", key_event(KEY_SPACE));
    FrameSampler *sampler = add_node<FrameSampler>(runtime.root(), "Sampler");
    const Input *input = Input::get_singleton();

    runtime.press_action("jump");
    EXPECT_TRUE(input->is_action_just_pressed("jump"));
    // Two iterations give four samples: the first physics and process frames see the press, the
    // second pair no longer does.
    runtime.iterate(2);
    EXPECT_FALSE(input->is_action_just_pressed("jump"));
    // Released after this iteration's physics frame: it counts for this idle frame and the next physics frame.
    runtime.physics_frame();
    runtime.release_action("jump");
    EXPECT_TRUE(input->is_action_just_released("jump"));
    // The idle frame that completes the split iteration sees the release, and so does the physics
    // frame of the next one. The process frame after that does not.
    runtime.idle_frame();
    runtime.iterate(1);

    using Sample = std::tuple<std::string, bool, bool>;
    const std::vector<Sample> expected = {
        {"physics", true, false},  {"process", true, false}, {"physics", false, false}, {"process", false, false},
        {"physics", false, false}, {"process", false, true}, {"physics", false, true},  {"process", false, false},
    };
    EXPECT_EQ(sampler->samples, expected);
}

// A loose match asks that the mapped modifiers are held and ignores extra ones; an exact match
// asks for the same set. Shift+F therefore fires "fire" loosely but not exactly, and B without
// Ctrl does not match "boost" at all.
TEST_F(InputTest, EventMatchesActionsExactlyOnlyWithTheSameModifiers) {
    map_action("fire", key_event(KEY_F));
    map_action("boost", key_event(KEY_B, false, false, true));
    map_action("turbo", physical_key(KEY_T));

    struct Case {
        const char *what;
        Ref<InputEvent> event;
        const char *action;
        bool matches;
        bool matches_exactly;
    };
    Ref<InputEventKey> physical_t = physical_key(KEY_T);
    physical_t->set_pressed(true);
    const Case cases[] = {
        {"plain key", key_event(KEY_F, true), "fire", true, true},
        {"extra modifier", key_event(KEY_F, true, true), "fire", true, false},
        {"released with a modifier", key_event(KEY_F, false, true), "fire", true, false},
        {"other key", key_event(KEY_G, true), "fire", false, false},
        {"mapped modifier held", key_event(KEY_B, true, false, true), "boost", true, true},
        {"mapped modifier missing", key_event(KEY_B, true), "boost", false, false},
        {"mapped and extra modifier", key_event(KEY_B, true, true, true), "boost", true, false},
        {"same physical key", physical_t, "turbo", true, true},
        {"keycode where a physical key is mapped", key_event(KEY_T, true), "turbo", false, false},
        {"action event by name", action_event("fire", true), "fire", true, true},
        {"action event of another action", action_event("boost", true), "fire", false, false},
        {"mouse motion", Ref<InputEventMouseMotion>(memnew(InputEventMouseMotion)), "fire", false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.event->is_action(c.action), c.matches) << c.what;
        EXPECT_EQ(c.event->is_action(c.action, true), c.matches_exactly) << c.what;
        // The same question put to the map has to give the loose answer, since no exact flag is
        // passed.
        EXPECT_EQ(InputMap::get_singleton()->event_is_action(c.event, c.action), c.matches) << c.what;
    }
    // The actions asked about exist, so a mismatch is an ordinary answer and logs nothing.
    EXPECT_TRUE(error_texts(runtime).empty());
}

TEST_F(InputTest, EventBuiltByClassNameAndPropertiesMapsAnAction) {
    // As a project file's input map is read: class by name, then stored properties.
    Ref<InputEvent> mapped = Ref<InputEvent>(ClassDB::instantiate("InputEventKey"));
    ASSERT_TRUE(mapped.is_valid());
    // A mapped device of -1 stands for any device: the press below comes from device 3 and still
    // matches.
    mapped->set("device", -1);
    mapped->set("physical_keycode", int64_t(KEY_W));
    mapped->set("shift_pressed", false);
    map_action("accelerate", mapped);

    Ref<InputEventKey> pressed = physical_key(KEY_W);
    pressed->set_pressed(true);
    pressed->set_device(3);
    EXPECT_TRUE(pressed->is_action_pressed("accelerate"));
    EXPECT_EQ(text(mapped->as_text()), "W (Physical)");
}

TEST_F(InputTest, EventReportsPressedReleasedAndStrengthForAnAction) {
    map_action("fire", key_event(KEY_F));
    const Ref<InputEventKey> pressed = key_event(KEY_F, true);
    const Ref<InputEventKey> released = key_event(KEY_F, false);
    Ref<InputEventKey> echo = key_event(KEY_F, true);
    echo->set_echo(true);

    EXPECT_TRUE(pressed->is_action_pressed("fire"));
    EXPECT_FALSE(pressed->is_action_released("fire"));
    EXPECT_DOUBLE_EQ(pressed->get_action_strength("fire"), 1.0);
    EXPECT_TRUE(released->is_action_released("fire"));
    EXPECT_DOUBLE_EQ(released->get_action_strength("fire"), 0.0);
    // An echo does not count as a press unless the second argument allows it.
    EXPECT_FALSE(echo->is_action_pressed("fire"));
    EXPECT_TRUE(echo->is_action_pressed("fire", true));
    EXPECT_FALSE(key_event(KEY_G, true)->is_action_released("fire")) << "an event of another key says nothing";
}

TEST_F(InputTest, UnknownActionsAreReportedAndSendNothing) {
    add_node<InputRecorder>(runtime.root(), "Car");
    const Input *input = Input::get_singleton();
    const Ref<InputEventKey> key = key_event(KEY_N, true);

    // The entries return false when nothing happened. For the two runtime calls that means no
    // delivery, which the recorder in the tree would have noted.
    const std::vector<std::pair<const char *, std::function<bool()>>> queries = {
        {"is_action_pressed", [&] { return input->is_action_pressed("nitro"); }},
        {"is_action_just_pressed", [&] { return input->is_action_just_pressed("nitro"); }},
        {"get_action_strength", [&] { return input->get_action_strength("nitro") != 0.0; }},
        {"event is_action", [&] { return key->is_action("nitro"); }},
        {"press_action",
         [&] {
             runtime.press_action("nitro");
             return !deliveries().empty();
         }},
        {"release_action",
         [&] {
             runtime.release_action("nitro");
             return !deliveries().empty();
         }},
    };
    for (const auto &[what, query] : queries) {
        // Cleared before each query, so the single expected error can only come from the query
        // that follows.
        runtime.clear_log();
        EXPECT_FALSE(query()) << what;
        EXPECT_EQ(error_texts(runtime), std::vector<std::string>{"The InputMap action \"nitro\" doesn't exist."})
            << what;
    }
}

// Adds a fixed tree to the fixture. The pointers are borrowed from the tree, so a test that frees
// a node must not use its pointer again.
class InputDispatchTest : public InputTest {
protected:
    InputRecorder *a = nullptr;
    InputRecorder *a1 = nullptr;
    InputRecorder *a2 = nullptr;
    InputRecorder *b1 = nullptr;

    // root / A [A1, A2], B (takes no input) [B1], Off (disabled) [OffChild]
    InputDispatchTest() {
        map_action("fire", key_event(KEY_F));
        a = add_node<InputRecorder>(runtime.root(), "A");
        a1 = add_node<InputRecorder>(a, "A1");
        a2 = add_node<InputRecorder>(a, "A2");
        Node *b = add_node<Node>(runtime.root(), "B");
        b1 = add_node<InputRecorder>(b, "B1");
        Node *off = add_node<Node>(runtime.root(), "Off");
        // The child keeps its default mode and inherits the disabled one, so "OffChild" appears in
        // no expected list.
        off->set_process_mode(Node::PROCESS_MODE_DISABLED);
        add_node<InputRecorder>(off, "OffChild");
    }
};

TEST_F(InputDispatchTest, ReachesOverridingNodesLastInTreeOrderFirst) {
    runtime.press_action("fire");
    // The tree read from the top gives A, A1, A2, B, B1. Delivery runs backwards through it and
    // passes over B, which does not override the callback.
    EXPECT_EQ(receiver_names(), (std::vector<std::string>{"B1", "A2", "A1", "A"}));
}

TEST_F(InputDispatchTest, SkipsANodeRemovedOrFreedDuringDispatch) {
    // A2 comes before A1 in the pass, so A1 leaves the tree just before its own turn.
    a2->on_input = [this] { a->remove_child(a1); };
    runtime.press_action("fire");
    EXPECT_EQ(receiver_names(), (std::vector<std::string>{"B1", "A2", "A"}));

    deliveries().clear();
    a->add_child(a1);
    // add_child puts A1 last, where it would get the event before A2. Back at index 0 its turn
    // comes after A2, as the callback needs in order to free it first.
    a->move_child(a1, 0);
    a2->on_input = [this] { memdelete(a1); };
    runtime.release_action("fire");
    EXPECT_EQ(receiver_names(), (std::vector<std::string>{"B1", "A2", "A"}));
}

// A change to the tree between two events shows in the second event's receivers.
TEST_F(InputTest, TreeChangesBetweenEventsReachTheNextEvent) {
    map_action("fire", key_event(KEY_F));
    // Case [A [A1, A2], B (takes no input) [B1]]
    struct Tree {
        Node *top, *a, *a1, *a2, *b, *b1;
    };
    struct Case {
        const char *what;
        std::function<void(const Tree &)> change;
        std::vector<std::string> receivers;
        // Before the first event.
        std::function<void(const Tree &)> setup = [](const Tree &) {};
    };
    // Expected receivers run in reverse tree order after the change. With B1 moved under A1, for
    // example, the tree reads A, A1, B1, A2 and delivery goes A2, B1, A1, A.
    const Case cases[] = {
        {"a receiver added",
         [](const Tree &t) { add_node<InputRecorder>(t.a1, "A1a"); },
         {"B1", "A2", "A1a", "A1", "A"}},
        {"a receiver moved first", [](const Tree &t) { t.a->move_child(t.a2, 0); }, {"B1", "A1", "A2", "A"}},
        {"a receiver moved under another parent",
         [](const Tree &t) {
             // A node must leave its old parent before another can take it.
             t.b->remove_child(t.b1);
             t.a1->add_child(t.b1);
         },
         {"A2", "B1", "A1", "A"}},
        {"a receiver removed", [](const Tree &t) { t.a->remove_child(t.a1); }, {"B1", "A2", "A"}},
        {"a receiver freed", [](const Tree &t) { memdelete(t.a1); }, {"B1", "A2", "A"}},
        {"a receiver's flag cleared",
         [](const Tree &t) { t.a2->set_process_unhandled_input(false); },
         {"B1", "A1", "A"}},
        {"a receiver's flag set again",
         [](const Tree &t) { t.a2->set_process_unhandled_input(true); },
         {"B1", "A2", "A1", "A"},
         [](const Tree &t) { t.a2->set_process_unhandled_input(false); }},
    };
    for (const Case &c : cases) {
        Tree t{};
        t.top = add_node<Node>(runtime.root(), "Case");
        t.a = add_node<InputRecorder>(t.top, "A");
        t.a1 = add_node<InputRecorder>(t.a, "A1");
        t.a2 = add_node<InputRecorder>(t.a, "A2");
        t.b = add_node<Node>(t.top, "B");
        t.b1 = add_node<InputRecorder>(t.b, "B1");
        // The id is taken while A1 surely lives. A case may free the node, and then its pointer
        // cannot be asked anything.
        const uint64_t a1_id = t.a1->get_instance_id();
        c.setup(t);
        // The press is a first pass over the unchanged tree, so a list of receivers kept from it
        // would give wrong names on the release.
        runtime.press_action("fire");
        c.change(t);
        // Drops what the press delivered, so the names compared below belong to the release.
        deliveries().clear();
        runtime.release_action("fire");
        EXPECT_EQ(receiver_names(), c.receivers) << c.what;
        // A receiver taken out of the tree is not freed with it.
        if (ObjectDB::get_instance(a1_id) != nullptr && t.a1->get_parent() == nullptr) {
            memdelete(t.a1);
        }
        // Frees what is still below the case's node, so the next case starts from a new tree.
        memdelete(t.top);
    }
}

// A2 records the event before marking it handled, so it is the last name in the first list. The
// mark belongs to that event: the release goes through the whole tree again.
TEST_F(InputDispatchTest, HandledEventStopsThePassUntilTheNextEvent) {
    a2->handle_input = true;
    runtime.press_action("fire");
    EXPECT_EQ(receiver_names(), (std::vector<std::string>{"B1", "A2"}));

    deliveries().clear();
    a2->handle_input = false;
    runtime.release_action("fire");
    EXPECT_EQ(receiver_names(), (std::vector<std::string>{"B1", "A2", "A1", "A"}));
}

TEST_F(InputDispatchTest, InputPassComesFirstAndHandlingThereEndsTheUnhandledPass) {
    // The gate overrides _input and not _unhandled_input, so it is called in the first pass and is
    // missing from the second. The key ends with it; the motion goes on to the four recorders.
    add_node<KeyGate>(a, "Gate");
    runtime.press_action("fire");
    runtime.mouse_motion(Vector2(3, -2));

    const std::vector<Delivery> expected = {
        {"Gate", "InputEventKey", true, false},        {"Gate", "InputEventMouseMotion", false, false},
        {"B1", "InputEventMouseMotion", false, false}, {"A2", "InputEventMouseMotion", false, false},
        {"A1", "InputEventMouseMotion", false, false}, {"A", "InputEventMouseMotion", false, false},
    };
    EXPECT_EQ(deliveries(), expected);
}

TEST_F(InputDispatchTest, MouseMotionDeliversItsRelativeMotionAndPressesNothing) {
    runtime.mouse_motion(Vector2(4.5f, -1));
    // B1 is the first receiver and A the last, so the motion has to arrive unchanged at both ends
    // of the pass.
    EXPECT_EQ(b1->last_relative, Vector2(4.5f, -1));
    EXPECT_EQ(a->last_relative, Vector2(4.5f, -1));
    EXPECT_FALSE(Input::get_singleton()->is_action_pressed("fire"));
}

// F is still held when the first runtime is destroyed at the end of the inner scope, so the second
// one would show any action or key left over.
TEST(InputRuntimeTest, EachRuntimeStartsWithNoActionsAndNothingHeld) {
    {
        engine::Runtime first;
        first.set_echo(false);
        map_action("fire", key_event(KEY_F));
        first.press_action("fire");
        // Makes sure that there is state to lose; otherwise the checks below would prove nothing.
        ASSERT_TRUE(Input::get_singleton()->is_key_pressed(KEY_F));
    }
    engine::Runtime second;
    second.set_echo(false);
    EXPECT_FALSE(InputMap::get_singleton()->has_action("fire"));
    EXPECT_TRUE(InputMap::get_singleton()->get_actions().is_empty());
    EXPECT_FALSE(Input::get_singleton()->is_key_pressed(KEY_F));
}

} // namespace
