/*
 * Tests how PlayerInput turns input events into calls on bound callbacks, and which input owns the
 * mouse. A test puts an input in the tree, binds actions to the callback of a BindingProbe, then
 * presses actions or moves the mouse through the runtime. Probes append their label and the value
 * to one shared list, which is compared with the expected calls in order. Ordinary bindings report
 * when their value changes, while mouse bindings also report each motion. Mouse ownership is taken
 * on entering the tree and given up on leaving it, so the order in which inputs are added matters.
 */
#include "framework_scenes.h"

#include <godot_cpp/classes/input_event_key.hpp>

#include <utility>

using namespace godot;
using namespace framework_test;

namespace {

using Calls = std::vector<std::pair<std::string, float>>;

// The target of binding callbacks; every probe writes to one shared list, so the order shows.
class BindingProbe : public Node {
    GDCLASS(BindingProbe, Node)

public:
    // Static, so it outlives a single test: SetUp() empties it, and tests that loop over cases
    // empty it again for each one.
    static inline Calls calls;
    std::string label;

    // Tied to this instance, which lets remove_bindings_for() pick out the bindings of one probe.
    Callable callback() { return callable_mp(this, &BindingProbe::on_value); }
    void on_value(const Ref<InputEvent> &event, float value) {
        EXPECT_TRUE(event.is_valid());
        calls.emplace_back(label, value);
    }

protected:
    static void _bind_methods() {}
};

// Drops the labels, for tests where a single probe is bound at a time.
std::vector<float> values_of(const Calls &calls) {
    std::vector<float> values;
    for (const auto &call : calls) {
        values.push_back(call.second);
    }
    return values;
}

class PlayerInputTest : public FrameworkTest {
protected:
    std::vector<BindingProbe *> probes;

    void SetUp() override {
        // Comes first because it creates the runtime and adds the "accelerate" action that
        // receives a key below.
        FrameworkTest::SetUp();
        register_once<BindingProbe>();
        BindingProbe::calls.clear();
        add_actions(
            {"steer_left", "steer_right", "_mouse_left", "_mouse_right", "_mouse_up", "_mouse_down", "_mouse_wheel"});
        // A key, so that holding it repeats as echo events.
        Ref<InputEventKey> key;
        key.instantiate();
        key->set_keycode(KEY_W);
        InputMap::get_singleton()->action_add_event("accelerate", key);
    }

    // Probes are never added to the tree, so the fixture frees them. That happens before the base
    // class runs, which destroys the runtime.
    void TearDown() override {
        for (BindingProbe *probe : probes) {
            memdelete(probe);
        }
        FrameworkTest::TearDown();
    }

    // The returned probe belongs to the fixture; tests must not delete it.
    BindingProbe *probe(const std::string &label) {
        BindingProbe *probe = memnew(BindingProbe);
        probe->label = label;
        probes.push_back(probe);
        return probe;
    }

    PlayerInput *add_input() {
        PlayerInput *input = memnew(PlayerInput);
        runtime->root()->add_child(input);
        return input;
    }

    // Leaving the tree gives up the mouse, so the input of the next case can claim it.
    void remove_input(PlayerInput *input) {
        runtime->root()->remove_child(input);
        memdelete(input);
    }
};

TEST_F(PlayerInputTest, TwoActionBindingReportsPositiveMinusNegative) {
    PlayerInput *input = add_input();
    input->add_binding(ActionBinding("steer_left", "steer_right", probe("steer")->callback()));

    runtime->press_action("steer_left");
    runtime->press_action("steer_right");
    runtime->release_action("steer_left");
    runtime->release_action("steer_right");

    // Left alone gives 1 - 0 = 1, both give 1 - 1 = 0, right alone gives 0 - 1 = -1, and none
    // gives 0.
    EXPECT_EQ(values_of(BindingProbe::calls), (std::vector<float>{1.0f, 0.0f, -1.0f, 0.0f}));
}

TEST_F(PlayerInputTest, OneActionBindingReportsChangesOnly) {
    PlayerInput *input = add_input();
    input->add_binding(ActionBinding("accelerate", probe("accelerate")->callback()));

    runtime->press_action("accelerate");
    runtime->press_action("accelerate"); // held: an echo of the same press
    runtime->release_action("accelerate");
    runtime->release_action("steer_left"); // another action's event is no concern of the binding

    // Four events leave two calls: the echo repeats the value 1 and is dropped, and the foreign
    // release does not concern this binding.
    EXPECT_EQ(values_of(BindingProbe::calls), (std::vector<float>{1.0f, 0.0f}));
}

TEST_F(PlayerInputTest, MouseBindingsReportEveryMotionEvent) {
    struct Case {
        const char *positive;
        const char *negative;
        std::vector<Vector2> motions;
        std::vector<float> expected;
    };
    // Each direction counts only its own half of the axis. With "_mouse_down" alone, (0, -2) gives
    // 2 while (0, 2) gives 0 and not -2. With both directions set, (1, -4) gives 0 - 4 = -4. Equal
    // values in a row are all reported, as the two 3s show, because two equal motions are two
    // separate movements.
    const Case cases[] = {
        {"_mouse_right", "_mouse_left", {{3, 0}, {3, 0}, {-2, 1}, {0, 4}}, {3, 3, -2, 0}},
        // Screen y grows downward: "_up" follows downward motion.
        {"_mouse_up", "_mouse_down", {{0, 5}, {1, -4}, {0, 0}}, {5, -4, 0}},
        {"_mouse_down", "", {{0, -2}, {0, 2}}, {2, 0}},
    };
    for (const Case &c : cases) {
        BindingProbe::calls.clear();
        PlayerInput *input = add_input();
        input->add_binding(ActionBinding(c.positive, c.negative, probe(c.positive)->callback()));
        runtime->press_action("accelerate"); // no motion, and neither of the binding's actions
        for (const Vector2 &motion : c.motions) {
            runtime->mouse_motion(motion);
        }
        EXPECT_EQ(values_of(BindingProbe::calls), c.expected) << c.positive;
        // Without the release the key would still be held, and the press in the next case would be
        // an echo instead of a new press.
        runtime->release_action("accelerate");
        remove_input(input);
    }
}

TEST_F(PlayerInputTest, MouseNameWithoutDirectionIsAnOrdinaryAction) {
    PlayerInput *input = add_input();
    input->add_binding(ActionBinding("_mouse_wheel", probe("wheel")->callback()));

    runtime->press_action("_mouse_wheel");
    runtime->mouse_motion(Vector2(4, 4)); // still a mouse binding: reports the unchanged value
    runtime->release_action("_mouse_wheel");

    // The value comes from the action's state and not from the motion: 1 on the press, 1 again
    // when the mouse moves by (4, 4), and 0 on release.
    EXPECT_EQ(values_of(BindingProbe::calls), (std::vector<float>{1.0f, 1.0f, 0.0f}));
}

TEST_F(PlayerInputTest, EmptyActionNamesContributeNothing) {
    struct Case {
        const char *positive;
        const char *negative;
        std::vector<float> expected;
    };
    // An empty name counts as 0. As the negative side it leaves 1 - 0 = 1, as the positive side 0
    // - 1 = -1. The mouse motion between press and release adds no call, since none of these
    // bindings uses the mouse.
    const Case cases[] = {
        {"accelerate", "", {1, 0}}, {"", "accelerate", {-1, 0}}, {"", "", {}}, // matches no event at all
    };
    for (const Case &c : cases) {
        BindingProbe::calls.clear();
        PlayerInput *input = add_input();
        input->add_binding(ActionBinding(c.positive, c.negative, probe("binding")->callback()));
        runtime->press_action("accelerate");
        runtime->mouse_motion(Vector2(1, 1));
        runtime->release_action("accelerate");
        EXPECT_EQ(values_of(BindingProbe::calls), c.expected) << "'" << c.positive << "' - '" << c.negative << "'";
        remove_input(input);
    }
}

// There may be no owner at all: when the owner leaves, the claim is not handed to an input that is
// already in the tree, and motion reads as zero until some input enters.
TEST_F(PlayerInputTest, FirstInputInTheTreeOwnsTheMouse) {
    PlayerInput *first = add_input();
    PlayerInput *second = add_input();

    runtime->mouse_motion(Vector2(2, -3));
    EXPECT_EQ(PlayerInput::get_mouse_motion(), Vector2(2, -3));
    runtime->iterate(); // the owner's process step ends the motion
    EXPECT_EQ(PlayerInput::get_mouse_motion(), Vector2());

    // Leaves a motion pending with no frame in between, so only the removal itself can clear it.
    runtime->mouse_motion(Vector2(4, 4));
    runtime->root()->remove_child(first);
    EXPECT_EQ(PlayerInput::get_mouse_motion(), Vector2()) << "the departed owner's motion must not linger";

    runtime->mouse_motion(Vector2(1, 1));
    EXPECT_EQ(PlayerInput::get_mouse_motion(), Vector2()) << "an input already in the tree does not take over";

    runtime->root()->remove_child(second);
    runtime->root()->add_child(second);
    runtime->mouse_motion(Vector2(5, 6));
    EXPECT_EQ(PlayerInput::get_mouse_motion(), Vector2(5, 6)) << "the claim was released, so re-entering claims it";
    // Still out of the tree, unlike the second input, so it has to be freed here.
    memdelete(first);
}

TEST_F(PlayerInputTest, RemovingBindingsKeepsTheOthersInOrder) {
    PlayerInput *input = add_input();
    BindingProbe *a = probe("a");
    BindingProbe *b = probe("b");
    BindingProbe *c = probe("c");
    input->add_binding(ActionBinding("accelerate", a->callback()));
    input->add_binding(ActionBinding("accelerate", b->callback()));
    // A second binding for the same probe, with other actions and not next to the first, so
    // removal has to match by target and go through the whole list.
    input->add_binding(ActionBinding("accelerate", "steer_left", a->callback()));
    input->add_binding(ActionBinding("accelerate", c->callback()));

    input->remove_bindings_for(a);
    runtime->press_action("accelerate");
    EXPECT_EQ(BindingProbe::calls, (Calls{{"b", 1.0f}, {"c", 1.0f}}));

    BindingProbe::calls.clear();
    // A newly built binding is enough to remove the stored one, because they are matched by
    // equality. The stored one has already reported 1, which must not get in the way.
    input->remove_binding(ActionBinding("accelerate", b->callback()));
    runtime->release_action("accelerate");
    EXPECT_EQ(BindingProbe::calls, (Calls{{"c", 0.0f}}));

    BindingProbe::calls.clear();
    input->clear_bindings();
    runtime->press_action("accelerate");
    EXPECT_TRUE(BindingProbe::calls.empty());
}

TEST_F(PlayerInputTest, BindingsAreEqualByActionsAndCallback) {
    const Callable a = probe("a")->callback();
    const Callable b = probe("b")->callback();
    ActionBinding reported("accelerate", "steer_left", a);
    // Gives the binding a history that the fresh ones below lack. What was last reported is not
    // part of a binding's identity.
    reported.last_value = 1.0f;
    struct Case {
        ActionBinding other;
        bool equal;
    };
    // Swapping the two actions makes a different binding, because it flips the sign of the
    // reported value.
    const Case cases[] = {
        {ActionBinding("accelerate", "steer_left", a), true},
        {ActionBinding("accelerate", "steer_left", b), false},
        {ActionBinding("accelerate", "steer_right", a), false},
        {ActionBinding("steer_left", "accelerate", a), false},
        {ActionBinding("accelerate", a), false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(reported == c.other, c.equal)
            << c.other.positive_action.utf8().get_data() << " - " << c.other.negative_action.utf8().get_data();
    }
    // One mouse name on either side is enough to make it a mouse binding.
    EXPECT_TRUE(ActionBinding("_mouse_up", a).uses_mouse);
    EXPECT_TRUE(ActionBinding("accelerate", "_mouse_left", a).uses_mouse);
    EXPECT_FALSE(reported.uses_mouse);
}

TEST_F(PlayerInputTest, EditorRunsNoInputCode) {
    runtime->set_editor_hint(true);
    PlayerInput *input = add_input();
    input->add_binding(ActionBinding("accelerate", probe("accelerate")->callback()));

    runtime->press_action("accelerate");
    // The hint is lifted before the mouse moves, so the zero motion below shows that the input did
    // not claim the mouse on entry and does not catch up on it later.
    runtime->set_editor_hint(false);
    runtime->mouse_motion(Vector2(1, 1));

    EXPECT_TRUE(BindingProbe::calls.empty()) << "no event in the editor, and no mouse claimed while entering there";
    EXPECT_EQ(PlayerInput::get_mouse_motion(), Vector2());
}

} // namespace
