#pragma once

#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// Counts down in the idle or the physics frame, at its turn in tree order, and emits timeout when the time runs
// out.
class Timer : public Node {
    GDCLASS(Timer, Node)

public:
    enum TimerProcessCallback {
        TIMER_PROCESS_PHYSICS = 0,
        TIMER_PROCESS_IDLE = 1,
    };

    Timer();

    // Refuses a time that is not greater than zero.
    void set_wait_time(double p_time_sec);
    double get_wait_time() const;
    void set_one_shot(bool p_enable);
    bool is_one_shot() const;
    void set_autostart(bool p_enable);
    bool has_autostart() const;
    // A positive time becomes the wait time first; only a timer in the tree starts.
    void start(double p_time_sec = -1);
    void stop();
    // A paused timer keeps its time left and does not count down.
    void set_paused(bool p_paused);
    bool is_paused() const;
    bool is_stopped() const;
    double get_time_left() const;
    void set_timer_process_callback(TimerProcessCallback p_callback);
    TimerProcessCallback get_timer_process_callback() const;

protected:
    static void _bind_methods();
    void _notification(int p_what);

private:
    double wait_time = 1;
    // Negative once stopped; the time left is never reported below zero.
    double time_left = -1;
    bool one_shot = false;
    bool autostart = false;
    bool paused = false;
    // Whether the timer runs, paused or not.
    bool processing = false;
    TimerProcessCallback process_callback = TIMER_PROCESS_IDLE;

    void _set_process(bool p_process);
    void _count_down(double p_delta);
};

} // namespace godot
