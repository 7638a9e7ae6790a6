#include "support/log_matchers.h"
#include "support/register_once.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/timer.hpp>
#include <godot_cpp/classes/window.hpp>
#include <godot_cpp/core/class_db.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace godot;

namespace {

// Writes what happens during the frames: "7 physics A" for timer A's timeout in the physics frame of iteration 7,
// "7 idle probe" for the probe's _process.
class FrameLog : public Object {
public:
    const engine::Runtime *runtime = nullptr;
    int iteration = 0;
    std::vector<std::string> lines;

    void note(const std::string &p_what) {
        lines.push_back(std::to_string(iteration) + (runtime->in_physics_frame() ? " physics " : " idle ") + p_what);
    }
    void on_timeout(const String &p_timer) { note(p_timer.utf8().get_data()); }
    void watch(Timer *p_timer) {
        p_timer->connect("timeout", callable_mp(this, &FrameLog::on_timeout).bind(String(p_timer->get_name())));
    }
};

class ProcessProbe : public Node {
    GDCLASS(ProcessProbe, Node)

public:
    FrameLog *log = nullptr;
    void _process(double) override { log->note("probe"); }

protected:
    static void _bind_methods() {}
};

class TimerTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    FrameLog log;

    TimerTest() {
        runtime.set_echo(false);
        log.runtime = &runtime;
        register_once<ProcessProbe>();
    }

    Timer *add_timer(const char *p_name, double p_wait, bool p_one_shot = false,
                     Timer::TimerProcessCallback p_callback = Timer::TIMER_PROCESS_IDLE) {
        Timer *timer = memnew(Timer);
        timer->set_name(p_name);
        timer->set_wait_time(p_wait);
        timer->set_one_shot(p_one_shot);
        timer->set_timer_process_callback(p_callback);
        log.watch(timer);
        runtime.root()->add_child(timer);
        return timer;
    }

    void run(int p_iterations) {
        for (int i = 0; i < p_iterations; i++) {
            log.iteration++;
            runtime.iterate(1);
        }
    }
};

TEST_F(TimerTest, DefaultsAreTheEngines) {
    Timer *timer = memnew(Timer);
    EXPECT_DOUBLE_EQ(timer->get_wait_time(), 1.0);
    EXPECT_FALSE(timer->is_one_shot());
    EXPECT_FALSE(timer->has_autostart());
    EXPECT_FALSE(timer->is_paused());
    EXPECT_TRUE(timer->is_stopped());
    EXPECT_EQ(timer->get_time_left(), 0.0);
    EXPECT_EQ(timer->get_timer_process_callback(), Timer::TIMER_PROCESS_IDLE);
    EXPECT_EQ(int(Timer::TIMER_PROCESS_PHYSICS), 0);
    memdelete(timer);
}

// Each frame takes 1/60 s off; a timer fires in the first frame that takes it below zero. A repeating timer adds
// its wait to what is left, so the surplus carries over: 0.11 s fires after 7, 7 and 6 frames (0.11 is 6.6 frames).
TEST_F(TimerTest, FiresWhenItsTimeRunsOutInItsFrame) {
    struct Case {
        const char *name;
        double wait;
        bool one_shot;
        Timer::TimerProcessCallback callback;
        int iterations;
        std::vector<std::string> lines;
        bool stopped_after;
    };
    const std::vector<Case> cases = {
        {"one second", 1.0, true, Timer::TIMER_PROCESS_IDLE, 61, {"60 idle T"}, true},
        {"one shot", 0.11, true, Timer::TIMER_PROCESS_IDLE, 30, {"7 idle T"}, true},
        {"repeating",
         0.11,
         false,
         Timer::TIMER_PROCESS_IDLE,
         27,
         {"7 idle T", "14 idle T", "20 idle T", "27 idle T"},
         false},
        {"physics",
         0.11,
         false,
         Timer::TIMER_PROCESS_PHYSICS,
         20,
         {"7 physics T", "14 physics T", "20 physics T"},
         false},
        // Frames longer than the wait still fire once a frame and carry the debt on; in debt the time left reads
        // as zero, so the running timer reports itself stopped, as the engine's does.
        {"shorter than a frame",
         0.005,
         false,
         Timer::TIMER_PROCESS_IDLE,
         3,
         {"1 idle T", "2 idle T", "3 idle T"},
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        log.lines.clear();
        log.iteration = 0;
        Timer *timer = add_timer("T", c.wait, c.one_shot, c.callback);
        timer->start();
        EXPECT_FALSE(timer->is_stopped());
        EXPECT_DOUBLE_EQ(timer->get_time_left(), c.wait);
        run(c.iterations);
        EXPECT_EQ(log.lines, c.lines);
        EXPECT_EQ(timer->is_stopped(), c.stopped_after);
        timer->queue_free();
        runtime.iterate(1);
    }
    EXPECT_TRUE(error_texts(runtime).empty());
}

TEST_F(TimerTest, CountsDownAtItsTurnInTreeOrder) {
    Timer *first = add_timer("A", 0.11);
    ProcessProbe *probe = memnew(ProcessProbe);
    probe->log = &log;
    runtime.root()->add_child(probe);
    Timer *second = add_timer("B", 0.11);
    first->start();
    second->start();
    run(7);
    const std::vector<std::string> frame7(log.lines.end() - 3, log.lines.end());
    EXPECT_EQ(frame7, (std::vector<std::string>{"7 idle A", "7 idle probe", "7 idle B"}));
}

TEST_F(TimerTest, AutostartStartsOnceAtReady) {
    Timer *timer = memnew(Timer);
    timer->set_name("T");
    timer->set_wait_time(0.11);
    timer->set_one_shot(true);
    timer->set_autostart(true);
    log.watch(timer);
    EXPECT_TRUE(timer->is_stopped());
    runtime.root()->add_child(timer);
    EXPECT_FALSE(timer->is_stopped());
    // Spent at ready: the timer does not start again when it comes back.
    EXPECT_FALSE(timer->has_autostart());
    run(10);
    EXPECT_EQ(log.lines, std::vector<std::string>{"7 idle T"});
    runtime.root()->remove_child(timer);
    runtime.root()->add_child(timer);
    run(10);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(timer->is_stopped());
}

TEST_F(TimerTest, PauseKeepsTheTimeLeftAndStopClearsIt) {
    Timer *timer = add_timer("T", 0.11);
    timer->start();
    run(3);
    timer->set_paused(true);
    const double left = timer->get_time_left();
    EXPECT_NEAR(left, 0.11 - 3.0 / 60.0, 1e-12);
    run(20);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(timer->get_time_left(), left);
    EXPECT_FALSE(timer->is_stopped());
    timer->set_paused(false);
    run(4);
    EXPECT_EQ(log.lines, std::vector<std::string>{"27 idle T"});

    // A callback changed while running moves the countdown to the other frame.
    timer->set_timer_process_callback(Timer::TIMER_PROCESS_PHYSICS);
    run(7);
    EXPECT_EQ(log.lines.back(), "34 physics T");

    timer->stop();
    EXPECT_TRUE(timer->is_stopped());
    EXPECT_EQ(timer->get_time_left(), 0.0);
    run(20);
    EXPECT_EQ(log.lines.size(), 2u);
    // A positive time becomes the wait time; zero or less keeps it.
    timer->start(0.5);
    EXPECT_DOUBLE_EQ(timer->get_wait_time(), 0.5);
    EXPECT_DOUBLE_EQ(timer->get_time_left(), 0.5);
    timer->start(0);
    EXPECT_DOUBLE_EQ(timer->get_wait_time(), 0.5);
    EXPECT_TRUE(error_texts(runtime).empty());
}

TEST_F(TimerTest, RefusesANonPositiveWaitAndStartingOutsideTheTree) {
    Timer *timer = memnew(Timer);
    timer->set_wait_time(0);
    timer->set_wait_time(-2);
    EXPECT_DOUBLE_EQ(timer->get_wait_time(), 1.0);
    timer->start(3);
    EXPECT_TRUE(timer->is_stopped());
    EXPECT_DOUBLE_EQ(timer->get_wait_time(), 1.0);
    EXPECT_EQ(
        error_texts(runtime),
        (std::vector<std::string>{"Time should be greater than zero.", "Time should be greater than zero.",
                                  "Timer was not added to the SceneTree. Either add it or set autostart to true."}));
    memdelete(timer);
}

} // namespace
