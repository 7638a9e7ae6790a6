/*
 * Counts a wait time down on either the idle or the physics tick and emits "timeout" when it runs
 * out. start, stop, set_paused and a change of callback all end in _set_process, which switches
 * the two internal ticks on and off. Those ticks arrive in _notification and feed _count_down.
 * time_left holds the countdown, while processing remembers that the timer was started even when a
 * pause keeps the ticks off.
 */
#include <godot_cpp/classes/timer.hpp>

#include <godot_cpp/classes/engine.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

namespace godot {

Timer::Timer() = default;

void Timer::_notification(int p_what) {
    switch (p_what) {
    case NOTIFICATION_READY:
        // Autostart acts once: the timer does not start again when it re-enters the tree.
        if (autostart && !Engine::get_singleton()->is_editor_hint()) {
            start();
            autostart = false;
        }
        break;
    case NOTIFICATION_INTERNAL_PROCESS:
        // The tick must match process_callback, so a node that receives both internal
        // notifications does not count the same time twice.
        if (process_callback == TIMER_PROCESS_IDLE) {
            _count_down(get_process_delta_time());
        }
        break;
    case NOTIFICATION_INTERNAL_PHYSICS_PROCESS:
        if (process_callback == TIMER_PROCESS_PHYSICS) {
            _count_down(get_physics_process_delta_time());
        }
        break;
    default:
        break;
    }
}

void Timer::_count_down(double p_delta) {
    if (!processing) {
        return;
    }
    time_left -= p_delta;
    // Exactly 0 does not fire yet; the timer fires on the tick that takes it below. With wait_time
    // 1 and 0.01 left, a delta of 0.016 gives -0.006, which reloads to 0.994.
    if (time_left >= 0) {
        return;
    }
    // A repeating timer keeps the surplus of this frame, so its period does not drift; it still fires at most once
    // a frame.
    if (one_shot) {
        // Stopping comes before the signal, so a "timeout" handler that calls start() keeps its
        // new countdown.
        stop();
    } else {
        time_left += wait_time;
    }
    emit_signal("timeout");
}

void Timer::set_wait_time(double p_time_sec) {
    ERR_FAIL_COND_MSG(p_time_sec <= 0, "Time should be greater than zero.");
    // A countdown under way is not touched; the new period applies from the next reload or start.
    wait_time = p_time_sec;
}

double Timer::get_wait_time() const {
    return wait_time;
}

void Timer::set_one_shot(bool p_enable) {
    one_shot = p_enable;
}

bool Timer::is_one_shot() const {
    return one_shot;
}

void Timer::set_autostart(bool p_enable) {
    autostart = p_enable;
}

bool Timer::has_autostart() const {
    return autostart;
}

void Timer::start(double p_time_sec) {
    ERR_FAIL_COND_MSG(!is_inside_tree(),
                      "Timer was not added to the SceneTree. Either add it or set autostart to true.");
    // The bound default of -1 keeps the current wait_time; a positive argument replaces it for
    // later rounds too.
    if (p_time_sec > 0) {
        set_wait_time(p_time_sec);
    }
    time_left = wait_time;
    _set_process(true);
}

void Timer::stop() {
    // -1 makes get_time_left report 0 and is_stopped true. Clearing autostart below also keeps a
    // timer that is stopped before it is ready from starting by itself.
    time_left = -1;
    _set_process(false);
    autostart = false;
}

void Timer::set_paused(bool p_paused) {
    if (paused == p_paused) {
        return;
    }
    paused = p_paused;
    // Passes on the unchanged request, so the ticks are recomputed and time_left survives the
    // pause.
    _set_process(processing);
}

bool Timer::is_paused() const {
    return paused;
}

bool Timer::is_stopped() const {
    return get_time_left() <= 0;
}

double Timer::get_time_left() const {
    return time_left > 0 ? time_left : 0;
}

void Timer::set_timer_process_callback(TimerProcessCallback p_callback) {
    if (process_callback == p_callback) {
        return;
    }
    process_callback = p_callback;
    _set_process(processing);
}

Timer::TimerProcessCallback Timer::get_timer_process_callback() const {
    return process_callback;
}

void Timer::_set_process(bool p_process) {
    // processing stores the request without the pause: start() on a paused timer sets it, and
    // set_paused(false) then turns the ticks on.
    const bool counting = p_process && !paused;
    set_physics_process_internal(counting && process_callback == TIMER_PROCESS_PHYSICS);
    set_process_internal(counting && process_callback == TIMER_PROCESS_IDLE);
    processing = p_process;
}

void Timer::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_wait_time", "time_sec"), &Timer::set_wait_time);
    ClassDB::bind_method(D_METHOD("get_wait_time"), &Timer::get_wait_time);
    ClassDB::bind_method(D_METHOD("set_one_shot", "enable"), &Timer::set_one_shot);
    ClassDB::bind_method(D_METHOD("is_one_shot"), &Timer::is_one_shot);
    ClassDB::bind_method(D_METHOD("set_autostart", "enable"), &Timer::set_autostart);
    ClassDB::bind_method(D_METHOD("has_autostart"), &Timer::has_autostart);
    ClassDB::bind_method(D_METHOD("start", "time_sec"), &Timer::start, DEFVAL(-1));
    ClassDB::bind_method(D_METHOD("stop"), &Timer::stop);
    ClassDB::bind_method(D_METHOD("set_paused", "paused"), &Timer::set_paused);
    ClassDB::bind_method(D_METHOD("is_paused"), &Timer::is_paused);
    ClassDB::bind_method(D_METHOD("is_stopped"), &Timer::is_stopped);
    ClassDB::bind_method(D_METHOD("get_time_left"), &Timer::get_time_left);
    ClassDB::bind_method(D_METHOD("set_timer_process_callback", "callback"), &Timer::set_timer_process_callback);
    ClassDB::bind_method(D_METHOD("get_timer_process_callback"), &Timer::get_timer_process_callback);

    ADD_PROPERTY(PropertyInfo(Variant::INT, "process_callback", PROPERTY_HINT_ENUM, "Physics,Idle"),
                 "set_timer_process_callback", "get_timer_process_callback");
    ADD_PROPERTY(
        PropertyInfo(Variant::FLOAT, "wait_time", PROPERTY_HINT_RANGE, "0.001,4096,0.001,or_greater,exp,suffix:s"),
        "set_wait_time", "get_wait_time");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "one_shot"), "set_one_shot", "is_one_shot");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "autostart"), "set_autostart", "has_autostart");
    // No usage flags: paused and time_left are run-time state, left out of saved scenes and the
    // inspector.
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "paused", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NONE), "set_paused",
                 "is_paused");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "time_left", PROPERTY_HINT_NONE, "suffix:s", PROPERTY_USAGE_NONE), "",
                 "get_time_left");

    ADD_SIGNAL(MethodInfo("timeout"));

    BIND_ENUM_CONSTANT(TIMER_PROCESS_PHYSICS);
    BIND_ENUM_CONSTANT(TIMER_PROCESS_IDLE);
}

} // namespace godot
