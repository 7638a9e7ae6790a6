/*
 * Tests how the scene tree runs node lifecycles, frames, deletion, naming, child order, groups,
 * owners and 3D transforms. Helper node classes append short texts to one shared event log, and a
 * test clears the log, acts on the tree or steps the runtime, then compares the joined log with an
 * expected line, so order is checked as well as presence. Nodes are raw pointers: one that is
 * parented is freed with its parent, while a detached one must be deleted by the test. Tests that
 * loop over cases reuse one runtime, so they undo their changes before the next case.
 */
#include "support/log_matchers.h"
#include "support/register_once.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/classes/scene_tree.hpp>
#include <godot_cpp/classes/window.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/math.hpp>
#include <godot_cpp/core/object.hpp>
#include <godot_cpp/variant/callable_method_pointer.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace godot;

namespace {

// A function-local static returned by reference, so nodes and tests append to the same list. It
// outlives each runtime, which lets events be read after shutdown but also means that old entries
// stay until someone clears them.
std::vector<std::string> &events() {
    static std::vector<std::string> recorded;
    return recorded;
}

std::string text(const String &p_string) {
    return p_string.utf8().get_data();
}

// Puts a space before each event but the first. No events give an empty string, which is what a
// case expects when nothing should run.
std::string joined_events() {
    std::string joined;
    for (const std::string &event : events()) {
        joined += (joined.empty() ? "" : " ") + event;
    }
    return joined;
}

// Notes its callbacks and lifecycle signals as "Name.what"; signals end in '!'.
class LifecycleNode : public Node {
    GDCLASS(LifecycleNode, Node)

public:
    void _enter_tree() override { note("enter"); }
    void _ready() override { note("ready"); }
    void _exit_tree() override { note("exit"); }

    // Reads the name at the time of the call, so the entry shows the name the node has in the
    // tree.
    void note(const String &p_what) { events().push_back(text(String(get_name()) + "." + p_what)); }
    void on_ready() { note("ready!"); }
    void on_tree_exiting() { note("exiting!"); }
    void on_tree_exited() {
        // Leaving is complete: out of the tree, and the top of the branch is detached.
        note(String(is_inside_tree() ? "exited-while-inside!" : "exited!") + (get_parent() ? "" : "(detached)"));
    }

protected:
    // Bound by name so that call_deferred("note", ...) can reach it; the other handlers are
    // connected through callable_mp and need no binding.
    static void _bind_methods() { ClassDB::bind_method(D_METHOD("note", "what"), &LifecycleNode::note); }
};

// Overrides the per-frame callbacks, so processing turns on by itself at ready.
class ProcessNode : public Node {
    GDCLASS(ProcessNode, Node)

public:
    // Optional hook that lets a test act in the middle of a physics frame. It runs after the
    // node's own event is recorded, so its effects come later in the log.
    std::function<void()> on_physics;

    void _process(double p_delta) override {
        EXPECT_DOUBLE_EQ(p_delta, 1.0 / 60.0);
        events().push_back(text(String(get_name()) + ".process"));
    }
    void _physics_process(double p_delta) override {
        EXPECT_DOUBLE_EQ(p_delta, 1.0 / 60.0);
        events().push_back(text(String(get_name()) + ".physics"));
        // Calling an empty std::function throws, and most nodes have no hook.
        if (on_physics) {
            on_physics();
        }
    }

protected:
    static void _bind_methods() {}
};

// Inherits the callbacks of ProcessNode without overriding them itself.
class DerivedProcessNode : public ProcessNode {
    GDCLASS(DerivedProcessNode, ProcessNode)

protected:
    static void _bind_methods() {}
};

// Counts transform notifications. The engine sends them to nodes that asked for them with
// set_notify_transform(true), so a test has to switch that on before it relies on the counter.
class TransformWatcher : public Node3D {
    GDCLASS(TransformWatcher, Node3D)

public:
    int transform_changes = 0;

protected:
    static void _bind_methods() {}
    void _notification(int p_what) {
        if (p_what == NOTIFICATION_TRANSFORM_CHANGED) {
            transform_changes++;
        }
    }
};

// Reaches back into its parent from its own enter and exit callbacks.
class ParentMeddler : public Node {
    GDCLASS(ParentMeddler, Node)

public:
    // Hooks must be assigned before the node enters or leaves; unset ones are skipped.
    std::function<void(Node *)> on_enter;
    std::function<void(Node *)> on_exit;

    void _enter_tree() override { call(on_enter); }
    void _exit_tree() override { call(on_exit); }

protected:
    static void _bind_methods() {}

private:
    void call(const std::function<void(Node *)> &p_hook) {
        if (p_hook) {
            // The parent link still exists in both callbacks: a leaving node is detached after its
            // exit callback.
            p_hook(get_parent());
        }
    }
};

// Returns a node without a parent. The caller owns it until it is added somewhere, and has to
// memdelete it if that never happens.
template <class T> T *make(const char *p_name) {
    T *node = memnew(T);
    node->set_name(p_name);
    return node;
}

// Connects the signals before the node can enter a tree, so that its first ready is logged. The
// virtual callback and the signal leave separate entries, "C.ready" and then "C.ready!".
LifecycleNode *make_lifecycle(const char *p_name) {
    LifecycleNode *node = make<LifecycleNode>(p_name);
    node->connect("ready", callable_mp(node, &LifecycleNode::on_ready));
    node->connect("tree_exiting", callable_mp(node, &LifecycleNode::on_tree_exiting));
    node->connect("tree_exited", callable_mp(node, &LifecycleNode::on_tree_exited));
    return node;
}

// Returns the child with its concrete type, so creating, adding and keeping a pointer fit in one
// expression.
template <class T> T *add(Node *p_parent, T *p_child) {
    p_parent->add_child(p_child);
    return p_child;
}

// Works from the instance id because a pointer to a freed node must not be used; callers take the
// id while the node still exists.
bool is_alive(uint64_t p_id) {
    return ObjectDB::get_instance(p_id) != nullptr;
}

class SceneTreeTest : public ::testing::Test {
protected:
    engine::Runtime runtime;

    SceneTreeTest() {
        runtime.set_echo(false);
        register_once<LifecycleNode>();
        register_once<ProcessNode>();
        register_once<DerivedProcessNode>();
        register_once<TransformWatcher>();
        register_once<ParentMeddler>();
        // The log is shared by the whole process, so events of an earlier test are dropped here.
        events().clear();
    }

    Window *root() { return runtime.root(); }
};

// A{B{C}, D} built outside the tree.
LifecycleNode *make_lifecycle_branch() {
    // None of these nodes is in a tree yet, so no enter or ready callback runs until A is added
    // below the root.
    LifecycleNode *a = make_lifecycle("A");
    LifecycleNode *b = add(a, make_lifecycle("B"));
    add(b, make_lifecycle("C"));
    add(a, make_lifecycle("D"));
    return a;
}

TEST_F(SceneTreeTest, LifecycleNotificationsRunInTheEnginesOrder) {
    struct Case {
        const char *name;
        // Prepares the branch before the log is cleared, so what it triggers is not part of the
        // expected text; act runs afterwards and is what the case measures.
        std::function<LifecycleNode *(Window *)> setup;
        std::function<void(Window *, LifecycleNode *)> act;
        const char *expected;
    };
    const auto in_tree = [](Window *p_root) { return add(p_root, make_lifecycle_branch()); };
    const Case cases[] = {
        {"entering goes parent first, ready children first", [](Window *) { return make_lifecycle_branch(); },
         [](Window *p_root, LifecycleNode *p_a) {
             events().push_back("built");
             p_root->add_child(p_a);
         },
         "built A.enter B.enter C.enter D.enter C.ready C.ready! B.ready B.ready! D.ready D.ready! "
         "A.ready A.ready!"},
        {"a child added under a node in the tree enters and is ready inside add_child", in_tree,
         [](Window *, LifecycleNode *p_a) {
             p_a->get_node<Node>("B/C")->add_child(make_lifecycle("E"));
             // The marker comes last in the expected text, which shows that E was already ready
             // when add_child returned.
             events().push_back("added");
         },
         "E.enter E.ready E.ready! added"},
        {"exiting goes children first in reverse order, tree_exited after leaving", in_tree,
         [](Window *p_root, LifecycleNode *p_a) { p_root->remove_child(p_a); },
         "D.exit D.exiting! C.exit C.exiting! B.exit B.exiting! A.exit A.exiting! D.exited! C.exited! "
         "B.exited! A.exited!(detached)"},
        {"re-adding a removed branch enters again without a second ready",
         [&](Window *p_root) {
             LifecycleNode *a = in_tree(p_root);
             // The branch has become ready once before act adds it back, so the expected text has
             // enter events and no ready ones.
             p_root->remove_child(a);
             return a;
         },
         [](Window *p_root, LifecycleNode *p_a) { p_root->add_child(p_a); }, "A.enter B.enter C.enter D.enter"},
        {"add_sibling enters the sibling beside the node", in_tree,
         [](Window *, LifecycleNode *p_a) {
             Node *b = p_a->get_node<Node>("B");
             b->add_sibling(make_lifecycle("S"));
             // B has index 0 and D had 1; the sibling goes directly after B, so S takes 1 and D
             // moves up.
             events().push_back(std::to_string(p_a->get_node<Node>("S")->get_index()));
         },
         "S.enter S.ready S.ready! 1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LifecycleNode *a = c.setup(root());
        events().clear();
        c.act(root(), a);
        EXPECT_EQ(joined_events(), c.expected);
        // Frees the branch whether or not it is still in the tree. Exit events logged here vanish
        // with the clear in the next case.
        memdelete(a);
    }
}

TEST_F(SceneTreeTest, FreeingANodeInTheTreeRunsItsExitNotificationsFirst) {
    LifecycleNode *a = add(root(), make_lifecycle_branch());
    // C is freed together with A, so its id is read beforehand.
    const uint64_t c_id = a->get_node<Node>("B/C")->get_instance_id();
    events().clear();
    // Deleting a node that is in the tree gives the same exit sequence as remove_child, including
    // the final detachment from the root.
    memdelete(a);
    EXPECT_EQ(joined_events(), "D.exit D.exiting! C.exit C.exiting! B.exit B.exiting! A.exit A.exiting! D.exited! "
                               "C.exited! B.exited! A.exited!(detached)");
    EXPECT_FALSE(is_alive(c_id));
    EXPECT_EQ(root()->get_child_count(), 0);
}

TEST(SceneTreeShutdownTest, RuntimeShutdownTakesEveryNodeOutOfTheTree) {
    {
        // Lives in an inner scope so that its destructor runs before the log is checked. A
        // fixture's runtime would still exist at that point, which is why this test does without
        // one.
        engine::Runtime runtime;
        runtime.set_echo(false);
        register_once<LifecycleNode>();
        add(runtime.root(), make_lifecycle_branch());
        events().clear();
    }
    // Unlike removal or deletion, shutdown leaves A attached to the root when tree_exited fires,
    // so the last entry has no "(detached)".
    EXPECT_EQ(joined_events(), "D.exit D.exiting! C.exit C.exiting! B.exit B.exiting! A.exit A.exiting! D.exited! "
                               "C.exited! B.exited! A.exited!");
}

TEST_F(SceneTreeTest, ProcessRunsOnlyForOverridingClassesInTreeOrder) {
    ProcessNode *first = add(root(), make<ProcessNode>("First"));
    // Overrides nothing, so it gets no callbacks itself, yet the node below it is still visited.
    Node *plain = add(first, make<Node>("Plain"));
    add(plain, make<DerivedProcessNode>("Nested"));
    add(root(), make<ProcessNode>("Last"));

    EXPECT_TRUE(first->is_processing());
    EXPECT_TRUE(first->is_physics_processing());
    EXPECT_FALSE(plain->is_processing());
    // One iteration runs the physics callbacks of the whole tree before the first process
    // callback. Within each pass the order is parent, then descendants, then the next sibling:
    // First, Nested, Last.
    runtime.iterate(1);
    EXPECT_EQ(joined_events(), "First.physics Nested.physics Last.physics First.process Nested.process Last.process");
}

TEST_F(SceneTreeTest, ProcessingFollowsSetProcessAndTheInheritedProcessMode) {
    struct Case {
        const char *name;
        std::function<void(Node *outer, Node *inner)> change;
        const char *expected;
        // Placed last with a do-nothing default, so that cases can leave it out; just the
        // re-enabling case needs a node that was stopped earlier.
        std::function<void(Node *outer, Node *inner)> before_first_frame = [](Node *, Node *) {};
    };
    const Case cases[] = {
        {"set_process(false) stops only _process", [](Node *, Node *p_inner) { p_inner->set_process(false); },
         "Outer.physics Inner.physics Outer.process"},
        {"set_process(true) brings a stopped node back", [](Node *, Node *p_inner) { p_inner->set_process(true); },
         "Outer.physics Inner.physics Outer.process Inner.process",
         [](Node *, Node *p_inner) { p_inner->set_process(false); }},
        {"set_physics_process(false) stops only _physics_process",
         [](Node *p_outer, Node *) { p_outer->set_physics_process(false); },
         "Inner.physics Outer.process Inner.process"},
        {"a disabled parent disables inheriting children",
         [](Node *p_outer, Node *) { p_outer->set_process_mode(Node::PROCESS_MODE_DISABLED); }, ""},
        {"a child with its own mode ignores its disabled parent",
         [](Node *p_outer, Node *p_inner) {
             // Inner would inherit this through Middle; its own mode, set next, cuts it off from
             // the disabled ancestor.
             p_outer->set_process_mode(Node::PROCESS_MODE_DISABLED);
             p_inner->set_process_mode(Node::PROCESS_MODE_ALWAYS);
         },
         "Inner.physics Inner.process"},
        {"a paused tree runs only nodes that process when paused",
         [](Node *p_outer, Node *p_inner) {
             p_inner->set_process_mode(Node::PROCESS_MODE_WHEN_PAUSED);
             // Outer keeps the default inherited mode and stops with the pause, while Inner runs
             // because the tree is paused, physics included.
             p_outer->get_tree()->set_pause(true);
         },
         "Inner.physics Inner.process"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProcessNode *outer = add(root(), make<ProcessNode>("Outer"));
        // A plain node between the two, so that an inherited mode has to pass through more than
        // one level.
        Node *middle = add(outer, make<Node>("Middle"));
        ProcessNode *inner = add(middle, make<ProcessNode>("Inner"));
        // A frame first, so the change comes to a tree that has run already.
        c.before_first_frame(outer, inner);
        runtime.iterate(1);
        c.change(outer, inner);
        // The first frame logged events too; what counts is the frame after the change.
        events().clear();
        runtime.iterate(1);
        EXPECT_EQ(joined_events(), c.expected);
        // The expectation is derived from the text: Inner can process if it appears there at all.
        // After set_process(false) it still logs "Inner.physics", so can_process() stays true; it
        // follows mode and pause, not the per-callback switches.
        EXPECT_EQ(inner->can_process(), std::string(c.expected).find("Inner") != std::string::npos);
        // The tree is shared by the cases, so a pause left on would stop the nodes of the next
        // one.
        runtime.tree()->set_pause(false);
        memdelete(outer);
    }
}

TEST_F(SceneTreeTest, QueuedNodesAreFreedAtTheEndOfTheFrameAfterDeferredCalls) {
    struct Case {
        const char *name;
        std::function<void(Node *victim)> during_frame;
    };
    const Case cases[] = {
        {"queue_free after a deferred call",
         [](Node *p_victim) {
             p_victim->call_deferred("note", "deferred");
             p_victim->queue_free();
         }},
        {"a deferred queue_free before a deferred call",
         [](Node *p_victim) {
             // The deferred queue_free runs first but merely marks the node, so the note queued
             // after it still finds a living object.
             p_victim->call_deferred("queue_free");
             p_victim->call_deferred("note", "deferred");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProcessNode *driver = add(root(), make<ProcessNode>("Driver"));
        LifecycleNode *victim = add(root(), make_lifecycle("Victim"));
        const uint64_t victim_id = victim->get_instance_id();
        // Acts from inside a physics callback, so that both requests arrive while the frame is
        // running.
        driver->on_physics = [&] { c.during_frame(victim); };
        events().clear();
        // Steps physics alone, so the expected text has no process entry for Driver.
        runtime.physics_frame();
        EXPECT_EQ(joined_events(),
                  "Driver.physics Victim.deferred Victim.exit Victim.exiting! Victim.exited!(detached)");
        EXPECT_FALSE(is_alive(victim_id));
        // Victim was freed by the frame; Driver alone is left to clean up.
        memdelete(driver);
    }
}

TEST_F(SceneTreeTest, QueueFreeMarksTheNodeWhichStaysUntilTheFrameEnds) {
    ProcessNode *driver = add(root(), make<ProcessNode>("Driver"));
    ProcessNode *later = add(root(), make<ProcessNode>("Later"));
    driver->on_physics = [&] {
        // Marks a node that is still waiting for its turn in this frame. It stays in the tree and
        // its physics callback runs as usual, so "Later.physics" follows in the log.
        later->queue_free();
        EXPECT_TRUE(later->is_queued_for_deletion());
        EXPECT_TRUE(later->is_inside_tree());
    };
    // Read before the frame, since later no longer exists after it.
    const uint64_t later_id = later->get_instance_id();
    runtime.physics_frame();
    EXPECT_EQ(joined_events(), "Driver.physics Later.physics");
    EXPECT_FALSE(is_alive(later_id));
}

TEST_F(SceneTreeTest, NodePathsResolveLikeTheEngine) {
    Node *a = add(root(), make<Node>("A"));
    Node *b = add(a, make<Node>("B"));
    Node *c = add(b, make<Node3D>("C"));
    struct Case {
        Node *from;
        const char *path;
        Node *expected;
    };
    // From C, "../../B" climbs to B and then A before going down to B. An absolute path has to
    // begin with the root's own name, so "/root/A/B/C" resolves and "/A" does not. The empty path
    // finds nothing.
    const Case cases[] = {
        {a, "B/C", c},        {c, "..", b},     {c, ".", c},        {c, "../../B", b},       {b, "/root/A/B/C", c},
        {c, "/root", root()}, {a, "", nullptr}, {a, "/A", nullptr}, {a, "Missing", nullptr},
    };
    for (const Case &lookup : cases) {
        SCOPED_TRACE(lookup.path);
        EXPECT_EQ(lookup.from->get_node_or_null(lookup.path), lookup.expected);
        // Both lookups must agree on whether the path leads to a node.
        EXPECT_EQ(lookup.from->has_node(lookup.path), lookup.expected != nullptr);
    }
    EXPECT_EQ(text(String(c->get_path())), "/root/A/B/C");
    EXPECT_EQ(text(String(root()->get_path())), "/root");
    EXPECT_TRUE(a->is_ancestor_of(c));
    EXPECT_FALSE(c->is_ancestor_of(a));
}

TEST_F(SceneTreeTest, GetNodeReportsAMissingNodeAndCastsFoundOnes) {
    Node *a = add(root(), make<Node>("A"));
    Node3D *spatial = add(a, make<Node3D>("Spatial"));
    // Starts from an empty log, so the check for no errors covers just the two lookups below.
    runtime.clear_log();

    EXPECT_EQ(a->get_node<Node3D>("Spatial"), spatial);
    EXPECT_EQ(a->get_node<Window>("Spatial"), nullptr) << "a wrong type is a null cast, not an error";
    EXPECT_TRUE(error_texts(runtime).empty());

    EXPECT_EQ(a->get_node<Node>("Missing/Child"), nullptr);
    // An absolute path gets a different message from a relative one, though both name the node the
    // search began at.
    EXPECT_EQ(a->get_node<Node>("/root/Nowhere"), nullptr);
    EXPECT_EQ(error_texts(runtime), (std::vector<std::string>{
                                        R"(Node not found: "Missing/Child" (relative to "/root/A").)",
                                        R"(Node not found: "/root/Nowhere" (absolute path attempted from "/root/A").)",
                                    }));
}

TEST_F(SceneTreeTest, ChildNamesAreMadeUniqueAndValid) {
    Node *parent = add(root(), make<Node>("Parent"));
    // Returns the name the child ends up with, which differs from the requested one when a sibling
    // already uses it. p_readable chooses between a counted name and a generated one starting with
    // "@".
    const auto child_name = [&](Node *p_child, bool p_readable) {
        parent->add_child(p_child, p_readable);
        return text(String(p_child->get_name()));
    };
    EXPECT_EQ(child_name(make<Node>("Enemy"), false), "Enemy");
    EXPECT_EQ(child_name(make<Node>("Enemy"), true), "Enemy2");
    EXPECT_EQ(child_name(make<Node>("Enemy"), true), "Enemy3");
    // rfind with position 0 is a prefix test. The rest of the generated name is not checked.
    EXPECT_EQ(child_name(make<Node>("Enemy"), false).rfind("@Node@", 0), 0u);
    EXPECT_EQ(child_name(memnew(LifecycleNode), false).rfind("@LifecycleNode@", 0), 0u);
    // A node without a name gets its class name when readable names are requested, then a number
    // on the next clash.
    EXPECT_EQ(child_name(memnew(Node), true), "Node");
    EXPECT_EQ(child_name(memnew(Node), true), "Node2");
    EXPECT_EQ(child_name(make<Node>("Wheel9"), true), "Wheel9");
    // A number at the end is counted on instead of having a digit appended, so Wheel9 gives
    // Wheel10 and not Wheel92.
    EXPECT_EQ(child_name(make<Node>("Wheel9"), true), "Wheel10");

    // The first child added, named "Enemy" until now. Wheel9 and Wheel10 are taken, so renaming it
    // to Wheel9 ends at Wheel11.
    Node *renamed = parent->get_child(0);
    renamed->set_name("Wheel9");
    EXPECT_EQ(text(String(renamed->get_name())), "Wheel11") << "renaming onto a sibling's name stays readable";
    // The six characters that a node name may not contain are each replaced by an underscore.
    renamed->set_name("a.b:c@d/e\"f%g");
    EXPECT_EQ(text(String(renamed->get_name())), "a_b_c_d_e_f_g");

    // Names are found by the latest name only, and a name frees up when its child is renamed or removed.
    EXPECT_EQ(parent->get_node_or_null(NodePath("a_b_c_d_e_f_g")), renamed);
    EXPECT_EQ(parent->get_node_or_null(NodePath("Enemy")), nullptr);
    EXPECT_EQ(parent->get_node_or_null(NodePath("Wheel11")), nullptr);
    Node *second = parent->get_node<Node>("Enemy2");
    // Detaches without freeing; the pointer is added back further down under a new name.
    parent->remove_child(second);
    EXPECT_EQ(parent->get_node_or_null(NodePath("Enemy2")), nullptr);
    EXPECT_EQ(child_name(make<Node>("Enemy2"), false), "Enemy2");
    EXPECT_EQ(child_name(make<Node>("Enemy"), false), "Enemy");
    // The node still carries the name Enemy2. That name went to a newcomer and Enemy3 is in use,
    // so counting stops at Enemy4.
    EXPECT_EQ(child_name(second, true), "Enemy4");
    EXPECT_EQ(parent->get_node_or_null(NodePath("Enemy4")), second);
}

TEST_F(SceneTreeTest, AParentBusyWithItsChildrenRefusesChildChanges) {
    const std::string busy_adding = "Parent node is busy setting up children, `add_child()` failed. Consider using "
                                    "`add_child.call_deferred(child)` instead.";
    const std::string busy_removing = "Parent node is busy adding/removing children, `remove_child()` can't be "
                                      "called at this time. Consider using `remove_child.call_deferred(child)` "
                                      "instead.";
    struct Case {
        const char *name;
        // Where the meddler reaches into its parent: while the parent enters the tree, or while the meddler leaves.
        bool while_entering;
        bool adds;
        std::string error;
    };
    const Case cases[] = {
        {"adding while the parent enters", true, true, busy_adding},
        {"removing while the parent enters", true, false, busy_removing},
        {"adding while a child is removed", false, true, busy_adding},
        {"removing while a child is removed", false, false, busy_removing},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        runtime.clear_log();
        // Built outside the tree, so the meddler's enter hook cannot run before the parent is
        // added to the root.
        Node *parent = make<Node>("Parent");
        Node *sibling = add(parent, make<Node>("Sibling"));
        ParentMeddler *meddler = add(parent, make<ParentMeddler>("Meddler"));
        Node *newcomer = make<Node>("Newcomer");
        // Captures by reference, so this lambda and the nodes it uses have to outlive the hook
        // call, which they do within one pass of the loop.
        const std::function<void(Node *)> meddle = [&](Node *p_parent) {
            if (c.adds) {
                p_parent->add_child(newcomer);
            } else {
                p_parent->remove_child(sibling);
            }
        };
        (c.while_entering ? meddler->on_enter : meddler->on_exit) = meddle;
        // Triggers the hook in the entering cases. In the others the hook sits on exit, so this
        // step just brings the branch into the tree.
        root()->add_child(parent);
        if (!c.while_entering) {
            // The removal itself succeeds; what gets refused is the change tried from within the
            // meddler's exit callback.
            parent->remove_child(meddler);
        }

        EXPECT_EQ(error_texts(runtime), std::vector<std::string>{c.error});
        EXPECT_EQ(sibling->get_parent(), parent);
        EXPECT_EQ(newcomer->get_parent(), nullptr);
        // The refused call leaves the count alone: Sibling and Meddler while entering, Sibling
        // alone once Meddler has been removed.
        EXPECT_EQ(parent->get_child_count(), c.while_entering ? 2 : 1);
        if (!c.while_entering) {
            // Detached by the removal above, so the parent no longer frees it. In the entering
            // cases it is deleted with the parent.
            memdelete(meddler);
        }
        // Was never accepted as a child, so it has to be freed separately in all four cases.
        memdelete(newcomer);
        memdelete(parent);
    }
}

TEST_F(SceneTreeTest, ChildrenKeepTheirOrderAndInternalChildrenStayApart) {
    Node *parent = add(root(), make<Node>("Parent"));
    Node *back = make<Node>("Back");
    // Added first but listed last: the internal mode decides the section, and the order of adding
    // counts within a section. The full order becomes Front, First, Second, Back.
    parent->add_child(back, false, Node::INTERNAL_MODE_BACK);
    Node *first = add(parent, make<Node>("First"));
    Node *front = make<Node>("Front");
    parent->add_child(front, false, Node::INTERNAL_MODE_FRONT);
    Node *second = add(parent, make<Node>("Second"));

    EXPECT_EQ(parent->get_child_count(), 2);
    EXPECT_EQ(parent->get_child_count(true), 4);
    EXPECT_EQ(parent->get_child(0), first);
    // Negative indices count from the end, here among the normal children, which makes -1 Second;
    // with internal children included it is Back.
    EXPECT_EQ(parent->get_child(-1), second);
    EXPECT_EQ(parent->get_child(0, true), front);
    EXPECT_EQ(parent->get_child(-1, true), back);
    EXPECT_EQ(second->get_index(), 1);
    // Front takes position 0 once internal children are counted, so First is 1 and Second is 2.
    EXPECT_EQ(second->get_index(true), 2);

    // The target index counts normal children, so 0 means before First and not before Front.
    parent->move_child(second, 0);
    EXPECT_EQ(parent->get_child(0), second);
    EXPECT_EQ(parent->get_child(1), first);
    EXPECT_EQ(parent->get_children().size(), 2);
}

TEST_F(SceneTreeTest, OwnersMustBeAncestors) {
    Node *scene = add(root(), make<Node>("Scene"));
    Node *child = add(scene, make<Node>("Child"));
    Node *stranger = add(root(), make<Node>("Stranger"));
    child->set_owner(scene);
    EXPECT_EQ(child->get_owner(), scene);

    runtime.clear_log();
    // Stranger is a sibling of Scene, not an ancestor of Child, so the call logs an error and the
    // earlier owner stays.
    child->set_owner(stranger);
    EXPECT_EQ(child->get_owner(), scene);
    EXPECT_EQ(error_texts(runtime), std::vector<std::string>{"Invalid owner. Owner must be an ancestor in the tree."});

    scene->remove_child(child);
    EXPECT_EQ(child->get_owner(), nullptr) << "an owner outside the branch that left is dropped";
    // Removed from its parent, so nothing else would free it.
    memdelete(child);
}

TEST_F(SceneTreeTest, GroupsListTheirNodesInTreeOrder) {
    Node *a = add(root(), make<Node>("A"));
    Node *b = add(a, make<Node>("B"));
    Node *c = add(root(), make<Node>("C"));
    // C joins before B on purpose: the group must list B first, because B comes earlier in the
    // tree.
    c->add_to_group("enemies");
    b->add_to_group("enemies");
    a->add_to_group("other");

    const TypedArray<Node> enemies = runtime.tree()->get_nodes_in_group("enemies");
    // Has to be an ASSERT, as the next two lines index into the array.
    ASSERT_EQ(enemies.size(), 2);
    EXPECT_EQ(Object::cast_to<Node>(enemies[0]), b);
    EXPECT_EQ(Object::cast_to<Node>(enemies[1]), c);
    EXPECT_EQ(runtime.tree()->get_first_node_in_group("other"), a);

    b->remove_from_group("enemies");
    EXPECT_FALSE(b->is_in_group("enemies"));
    EXPECT_EQ(runtime.tree()->get_nodes_in_group("enemies").size(), 1);
}

TEST_F(SceneTreeTest, GlobalTransformsComposeThroughNode3DParents) {
    Node3D *parent = add(root(), make<Node3D>("Parent"));
    parent->set_position(Vector3(1, 2, 3));
    parent->set_rotation(Vector3(0, Math_PI / 2, 0));
    parent->set_scale(Vector3(2, 2, 2));
    TransformWatcher *child = add(parent, make<TransformWatcher>("Child"));
    // Without this the watcher would get no transform notifications and its counter would not
    // move.
    child->set_notify_transform(true);
    child->set_position(Vector3(1, 0, 0));

    // +90 degrees about Y takes +X to -Z; the parent's scale doubles the offset.
    EXPECT_TRUE(child->get_global_position().is_equal_approx(Vector3(1, 2, 1)));

    const Transform3D wanted(Basis(Quaternion(Vector3(0.3f, -0.4f, 0.5f))), Vector3(5, -6, 7));
    // The parent is rotated and scaled, so the node has to store a local transform that undoes
    // both. Multiplying the parent's global by that local must give wanted again.
    child->set_global_transform(wanted);
    EXPECT_TRUE(child->get_global_transform().is_equal_approx(wanted));
    EXPECT_TRUE((parent->get_global_transform() * child->get_transform()).is_equal_approx(wanted));

    // Earlier moves may have raised the counter already, so the check compares against this
    // baseline.
    const int changes = child->transform_changes;
    parent->set_position(Vector3(0, 10, 0));
    EXPECT_EQ(child->transform_changes, changes + 1) << "a parent's move reaches watching children";
    // The parent moved by (-1, 8, -3), from (1, 2, 3) to (0, 10, 0). Its basis is unchanged, so
    // the child's (5, -6, 7) shifts by the same amount to (4, 2, 4).
    EXPECT_TRUE(child->get_global_transform().origin.is_equal_approx(Vector3(4, 2, 4)))
        << "the cached global transform follows the parent";

    // Replaces the origin alone; the global basis set through wanted must survive.
    child->set_global_position(Vector3(-1, -1, -1));
    EXPECT_TRUE(child->get_global_position().is_equal_approx(Vector3(-1, -1, -1)));
    EXPECT_TRUE(child->get_global_basis().is_equal_approx(wanted.basis));
}

TEST_F(SceneTreeTest, ANonSpatialParentBreaksTheTransformChain) {
    Node3D *top = add(root(), make<Node3D>("Top"));
    top->set_position(Vector3(100, 0, 0));
    Node *plain = add(top, make<Node>("Plain"));
    Node3D *below = add(plain, make<Node3D>("Below"));
    below->set_position(Vector3(1, 2, 3));
    // Top's offset of 100 does not get through the plain node, so the global position equals the
    // local one instead of (101, 2, 3).
    EXPECT_TRUE(below->get_global_position().is_equal_approx(Vector3(1, 2, 3)));
    // Looks at the direct parent alone and does not search further up for Top.
    EXPECT_EQ(below->get_parent_node_3d(), nullptr);
}

TEST_F(SceneTreeTest, RotationAndScaleReadBackAsWritten) {
    Node3D *node = add(root(), make<Node3D>("Node"));
    // 4 radians is more than pi. Recovering the angle from a matrix would give about -2.28, so the
    // written Euler values have to be kept as they are, also across the set_scale that follows.
    node->set_rotation(Vector3(0, 4, 0));
    node->set_scale(Vector3(1, 3, 1));
    EXPECT_TRUE(node->get_rotation().is_equal_approx(Vector3(0, 4, 0))) << "not wrapped into (-pi, pi]";
    EXPECT_TRUE(node->get_scale().is_equal_approx(Vector3(1, 3, 1)));

    // Here the node is given a matrix, so rotation and scale have to be worked out from it. The
    // angle of 0.5 is small enough to come back unchanged, and scaling along local axes keeps the
    // two parts separable.
    node->set_transform(Transform3D(Basis(Quaternion(Vector3(0, 0.5f, 0))).scaled_local(Vector3(2, 2, 2))));
    EXPECT_TRUE(node->get_rotation().is_equal_approx(Vector3(0, 0.5f, 0)));
    EXPECT_TRUE(node->get_scale().is_equal_approx(Vector3(2, 2, 2)));
}

} // namespace
