// The runtime's extension profiler: the time spent in extension callbacks, handlers and bound methods shows
// up, the engine's own code does not, and a call made inside another one is counted once.

#include <godot_cpp/classes/input_event_key.hpp>
#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/classes/physics_direct_body_state3d.hpp>
#include <godot_cpp/classes/rigid_body3d.hpp>
#include <godot_cpp/classes/scene_tree.hpp>
#include <godot_cpp/classes/window.hpp>
#include <godot_cpp/core/class_db.hpp>

#include <engine/runtime.hpp>

#include "core/object/class_db_access.h"
#include "support/register_once.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <utility>

using namespace godot;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::nanoseconds;

// Long enough to stand out from clock resolution and call overhead, short enough to repeat for
// every row.
constexpr nanoseconds WAIT = std::chrono::milliseconds(2);

enum class Hook {
    NONE,
    PROCESS,
    PHYSICS_PROCESS,
    ENTER_TREE,
    READY,
    UNHANDLED_INPUT,
    INTEGRATE_FORCES,
    SIGNAL_HANDLER,
    BOUND_METHOD,
};

// Spins for `p_duration` on the clock and tells how long that took.
nanoseconds busy_wait(nanoseconds p_duration) {
    const Clock::time_point start = Clock::now();
    while (Clock::now() - start < p_duration) {
    }
    // Reads the clock again instead of returning the requested time, because a descheduled thread
    // can wait longer. The result is never below the request.
    return Clock::now() - start;
}

// Waits in the one hook it is told to, and adds up how long it waited.
struct Waiter {
    Hook hook = Hook::NONE;
    nanoseconds waited{0};

    void at(Hook p_hook) {
        if (hook == p_hook) {
            waited += busy_wait(WAIT);
        }
    }
};

// Every hook is overridden, but only the one chosen in the waiter spends time, so a profiled total
// can be tied to a single kind of call.
class WaitingNode : public Node {
    GDCLASS(WaitingNode, Node)

public:
    Waiter waiter;

    void _process(double) override { waiter.at(Hook::PROCESS); }
    void _physics_process(double) override { waiter.at(Hook::PHYSICS_PROCESS); }
    void _enter_tree() override { waiter.at(Hook::ENTER_TREE); }
    void _ready() override { waiter.at(Hook::READY); }
    void _unhandled_input(const Ref<InputEvent> &) override { waiter.at(Hook::UNHANDLED_INPUT); }
    void on_signal() { waiter.at(Hook::SIGNAL_HANDLER); }
    void bound_wait() { waiter.at(Hook::BOUND_METHOD); }

protected:
    // Only this method is bound, so it can be called by name, while on_signal is reached through a
    // method pointer. That keeps the two call paths apart.
    static void _bind_methods() { ClassDB::bind_method(D_METHOD("bound_wait"), &WaitingNode::bound_wait); }
};

// A rigid body that waits in its force integration.
class WaitingBody : public RigidBody3D {
    GDCLASS(WaitingBody, RigidBody3D)

public:
    Waiter waiter;

    void _integrate_forces(PhysicsDirectBodyState3D *) override { waiter.at(Hook::INTEGRATE_FORCES); }

protected:
    static void _bind_methods() {}
};

// The same waits in a class the engine registers as its own.
class EngineWaitingNode : public Node {
    GDCLASS(EngineWaitingNode, Node)

public:
    Waiter waiter;

    void _process(double) override { waiter.at(Hook::PROCESS); }
    void on_signal() { waiter.at(Hook::SIGNAL_HANDLER); }

protected:
    static void _bind_methods() {}
};

// An extension callback that waits, then emits a signal whose extension handler waits too.
class NestingNode : public Node {
    GDCLASS(NestingNode, Node)

public:
    Waiter inner;
    nanoseconds outer{0};

    // Emitting a signal runs its directly connected handlers before returning, so the outer time
    // includes the handler's wait: about 2 ms of its own plus 2 ms inside.
    void _process(double) override {
        const Clock::time_point start = Clock::now();
        busy_wait(WAIT);
        emit_signal("nested");
        outer += Clock::now() - start;
    }
    void on_nested() { inner.at(Hook::SIGNAL_HANDLER); }

protected:
    static void _bind_methods() { ADD_SIGNAL(MethodInfo("nested")); }
};

// Divides as a double to keep fractions of a microsecond: 2,000,500 ns gives 2000.5.
double usec(nanoseconds p_duration) {
    return double(p_duration.count()) / 1000.0;
}

class ExtensionProfiler : public ::testing::Test {
protected:
    engine::Runtime runtime;

    void SetUp() override {
        runtime.set_echo(false);
        register_once<WaitingNode>();
        register_once<NestingNode>();
        register_once<WaitingBody>();
        // SetUp runs before each test, so the class may already be registered. It goes through the
        // engine's own registration, and that is what sets it apart from the three extension
        // classes above.
        if (!ClassDB::class_exists(EngineWaitingNode::get_class_static())) {
            engine::ClassDBAccess::register_engine_class<EngineWaitingNode>();
        }
    }

    // Profiles `p_action` alone and gives its wall time.
    nanoseconds profile(const std::function<void()> &p_action) {
        // Turning profiling on also resets the total, so nothing from earlier actions leaks in.
        // The total stays readable after it is turned off, and the tests read it then.
        runtime.set_profiling(true);
        const Clock::time_point start = Clock::now();
        p_action();
        // Taken inside the profiled span and around the action alone, which makes it an upper
        // limit for the extension time of that action.
        const nanoseconds wall = Clock::now() - start;
        runtime.set_profiling(false);
        return wall;
    }

    // Supplies the event that the unhandled input row needs. The other rows receive it too, but
    // their waiters ignore that hook.
    void press_key() {
        Ref<InputEventKey> key;
        key.instantiate();
        key->set_keycode(KEY_A);
        key->set_pressed(true);
        runtime.input_event(key);
    }
};

// A node that waits at `p_hook`, with its waiter.
template <class T> std::pair<Node *, Waiter *> waiting(Hook p_hook) {
    // The caller owns the node until it is added to a tree. The returned waiter pointer refers
    // into the node and dies with it.
    T *node = memnew(T);
    node->waiter.hook = p_hook;
    return {node, &node->waiter};
}

TEST_F(ExtensionProfiler, CountsTheTimeSpentInEachKindOfExtensionCall) {
    // Entering the tree and becoming ready happen when a node is added, so those rows must add it
    // inside the profiled action. The others add it beforehand, which keeps the setup calls out of
    // the measurement.
    const struct {
        const char *name;
        Hook hook;
        std::pair<Node *, Waiter *> (*make)(Hook);
        bool added_while_profiling;
    } cases[] = {
        {"_process", Hook::PROCESS, &waiting<WaitingNode>, false},
        {"_physics_process", Hook::PHYSICS_PROCESS, &waiting<WaitingNode>, false},
        {"_enter_tree", Hook::ENTER_TREE, &waiting<WaitingNode>, true},
        {"_ready", Hook::READY, &waiting<WaitingNode>, true},
        {"_unhandled_input", Hook::UNHANDLED_INPUT, &waiting<WaitingNode>, false},
        {"_integrate_forces", Hook::INTEGRATE_FORCES, &waiting<WaitingBody>, false},
        {"a callable_mp handler", Hook::SIGNAL_HANDLER, &waiting<WaitingNode>, false},
        {"a bound method called by name", Hook::BOUND_METHOD, &waiting<WaitingNode>, false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const auto [node, waiter] = row.make(row.hook);
        // A WaitingBody fails this cast and gets no connections. Each WaitingNode gets both, one
        // by method pointer and one by name, and the row's hook decides whether either of them
        // waits.
        if (WaitingNode *handler = Object::cast_to<WaitingNode>(node)) {
            runtime.tree()->connect("process_frame", callable_mp(handler, &WaitingNode::on_signal));
            runtime.tree()->connect("process_frame", Callable(handler, "bound_wait"));
        }
        if (!row.added_while_profiling) {
            runtime.root()->add_child(node);
            // A body is stepped once before its first state comes back.
            runtime.iterate();
            // The warm-up frame ran unprofiled but may already have added to the waiter. Without
            // this reset a process row would hold about 4 ms of waiting against about 2 ms
            // counted, and the lower bound would fail.
            waiter->waited = nanoseconds(0);
        }
        const nanoseconds wall = profile([&] {
            if (row.added_while_profiling) {
                runtime.root()->add_child(node);
            }
            runtime.iterate();
            press_key();
        });
        // If the hook never ran, the lower bound below would hold trivially at zero, so that case
        // has to stop the test here.
        ASSERT_GT(waiter->waited.count(), 0);
        // The waits are timed inside the calls, so the profiler's time around those calls cannot
        // be shorter. The wall time also holds engine work and so bounds it from above.
        EXPECT_GE(runtime.extension_time_usec(), usec(waiter->waited));
        EXPECT_LE(runtime.extension_time_usec(), usec(wall));
        // Takes the node and its connections away, so the next row measures its own node alone.
        memdelete(node);
    }
}

TEST_F(ExtensionProfiler, LeavesTheEnginesOwnCallbacksAndHandlersOut) {
    for (const Hook hook : {Hook::PROCESS, Hook::SIGNAL_HANDLER}) {
        EngineWaitingNode *node = memnew(EngineWaitingNode);
        node->waiter.hook = hook;
        runtime.root()->add_child(node);
        // Processing is switched on by hand for this engine class, so that its callback really
        // runs.
        node->set_process(true);
        runtime.tree()->connect("process_frame", callable_mp(node, &EngineWaitingNode::on_signal));
        profile([&] { runtime.iterate(); });
        // A zero total means something only if the callback or handler did spend time, so this
        // comes first.
        ASSERT_GT(node->waiter.waited.count(), 0);
        EXPECT_EQ(runtime.extension_time_usec(), 0.0);
        memdelete(node);
    }
}

TEST_F(ExtensionProfiler, CountsACallInsideAnotherOnce) {
    NestingNode *node = memnew(NestingNode);
    // Without this the nested handler would return at once and there would be no inner time to
    // count twice.
    node->inner.hook = Hook::SIGNAL_HANDLER;
    node->connect("nested", callable_mp(node, &NestingNode::on_nested));
    runtime.root()->add_child(node);
    profile([&] { runtime.iterate(); });
    ASSERT_GT(node->inner.waited.count(), 0);
    // The outer call's time holds the inner one's; counting both would reach their sum.
    EXPECT_GE(runtime.extension_time_usec(), usec(node->outer));
    // With waits of 2 ms, the outer call takes about 4000 usec and the inner one about 2000.
    // Counting once stays near 4000, while counting both would give at least 6000.
    EXPECT_LT(runtime.extension_time_usec(), usec(node->outer + node->inner.waited));
}

TEST_F(ExtensionProfiler, IsOffUntilAskedAndStartsANewTotalEachTime) {
    WaitingNode *node = memnew(WaitingNode);
    node->waiter.hook = Hook::PROCESS;
    runtime.root()->add_child(node);
    EXPECT_FALSE(runtime.profiling());
    // The node waits in this frame too, yet the total must stay at zero because profiling is off.
    runtime.iterate();
    EXPECT_EQ(runtime.extension_time_usec(), 0.0);

    profile([&] { runtime.iterate(); });
    EXPECT_GT(runtime.extension_time_usec(), 0.0);
    // No frame runs after this, so the zero below comes from the restart alone and not from an
    // idle period.
    runtime.set_profiling(true);
    EXPECT_EQ(runtime.extension_time_usec(), 0.0);
}

} // namespace
