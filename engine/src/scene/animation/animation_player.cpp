/*
 * Plays one animation at a time, with a queue of names to follow it. play chooses the animation
 * and its start position; each processed step then moves the position, applies the tracks at it
 * and, at the end of an animation that doesn't loop, starts the next in the queue or stops.
 * assigned keeps the last animation's name after stop has dropped current, so play and seek can
 * pick it up again. started marks a fresh play, whose first step must show the start position
 * without moving on.
 */
#include <godot_cpp/classes/animation_player.hpp>

#include <godot_cpp/classes/animation.hpp>
#include <godot_cpp/classes/engine.hpp>
#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/core/math.hpp>

#include <cmath>

namespace godot {

namespace {

// Back and forth over [0, length].
double pingpong(double p_value, double p_length) {
    // A length of 0 would leave the modulus below without a usable result. With length 2, a value
    // of 3 gives 1 on the way back, and -0.5 becomes 3.5 and gives 0.5.
    if (p_length <= 0) {
        return 0;
    }
    const double round_trip = Math::fposmod(p_value, p_length * 2);
    return round_trip > p_length ? p_length * 2 - round_trip : round_trip;
}

const char *const NO_CURRENT_ANIMATION = "AnimationPlayer has no current animation.";

String not_found(const StringName &p_name) {
    return String("Animation not found: ") + String(p_name) + ".";
}

} // namespace

AnimationPlayer::AnimationPlayer() = default;

AnimationPlayer::~AnimationPlayer() = default;

void AnimationPlayer::_notification(int p_what) {
    if (p_what == NOTIFICATION_READY && !Engine::get_singleton()->is_editor_hint() && has_animation(autoplay)) {
        set_active(true);
        play(autoplay);
        _apply_started();
    }
}

// ---- playback ----

void AnimationPlayer::play(const StringName &p_name, double, double p_custom_speed, bool p_from_end) {
    // An empty name means the last assigned animation. An unknown one ends here with an error and
    // leaves playback as it was.
    const StringName name = p_name.is_empty() ? assigned : p_name;
    ERR_FAIL_COND_MSG(!has_animation(name), not_found(name));
    current = get_animation(name);
    const double length = current->get_length();
    // Another animation starts at 0, or at its end if p_from_end is set. The same one goes on from
    // where it is, except at the edge it would run out of: with length 2, a pause at 1.2 resumes
    // at 1.2, while playing forwards at 2 restarts at 0.
    if (assigned != name) {
        position = p_from_end ? length : 0;
        assigned = name;
        emit_signal("current_animation_changed", String(assigned));
    } else if (p_from_end && position == 0) {
        position = length;
    } else if (!p_from_end && position == length) {
        // Played again after reaching its end: from the start.
        position = 0;
    }
    custom_speed = p_custom_speed;
    started = true;
    playing = true;
    // Drops what was queued for the previous animation; _finish puts the rest back after calling
    // here.
    playback_queue.clear();
    _set_process(true);
    emit_signal("animation_started", assigned);
}

void AnimationPlayer::play_backwards(const StringName &p_name, double p_custom_blend) {
    play(p_name, p_custom_blend, -1, true);
}

void AnimationPlayer::pause() {
    _stop_internal(false, false);
}

void AnimationPlayer::stop(bool p_keep_state) {
    _stop_internal(true, p_keep_state);
}

void AnimationPlayer::_stop_internal(bool p_reset, bool p_keep_state) {
    // Must come before seek: its update can end an animation that runs backwards to 0, and _finish
    // would then start the next queued one.
    playback_queue.clear();
    if (p_reset) {
        if (p_keep_state) {
            position = 0;
        } else {
            // Back to how the animation starts.
            seek(0, true);
        }
        current.unref();
        custom_speed = 1;
        emit_signal("current_animation_changed", String());
    }
    _set_process(false);
    playing = false;
}

bool AnimationPlayer::is_playing() const {
    return playing;
}

void AnimationPlayer::queue(const StringName &p_name) {
    if (!is_playing()) {
        play(p_name);
    } else {
        playback_queue.push_back(p_name);
    }
}

void AnimationPlayer::clear_queue() {
    playback_queue.clear();
}

void AnimationPlayer::_apply_started() {
    if (started) {
        _process_animation(0);
    }
}

void AnimationPlayer::_process_animation(double p_delta) {
    if (current.is_null()) {
        return;
    }
    // A held reference keeps the animation alive and lets the test below see whether a track has
    // switched current. The id is taken now because the player itself may be gone after
    // _apply_animation; that test must look it up before it reads current.
    const Ref<Animation> animation = current;
    const uint64_t id = get_instance_id();
    bool just_finished = false;
    const bool ended = _advance_position(p_delta, just_finished);
    _apply_animation(assigned, animation, position);
    // A property set by a track may free the player or play something else.
    if (ended && ObjectDB::get_instance(id) != nullptr && current == animation) {
        _finish(just_finished);
    }
}

bool AnimationPlayer::_advance_position(double p_delta, bool &r_just_finished) {
    const double speed = speed_scale * custom_speed;
    // Read before the pingpong case can flip custom_speed. Both factors count: a scale of 2 and a
    // custom speed of -1 give -2, so a delta of 0.1 moves by -0.2.
    const bool backwards = std::signbit(speed);
    const double delta = started ? 0 : p_delta * speed;
    started = false;
    const double length = current->get_length();
    const double previous = position;
    double next = position + delta;
    switch (current->get_loop_mode()) {
    case Animation::LOOP_NONE:
        next = Math::clamp(next, 0.0, length);
        break;
    case Animation::LOOP_LINEAR:
        // With length 2, 1.9 plus 0.3 wraps to 0.2; backwards, 0.1 minus 0.3 wraps to 1.8.
        next = Math::fposmod(next, length);
        break;
    case Animation::LOOP_PINGPONG:
        // Turns round only when this step leaves the range: with length 2, 2.5 becomes 1.5 and the
        // speed changes sign. Landing exactly on 2 doesn't turn; the next step does. A position
        // already past that edge, as seek can leave it, doesn't cause a turn.
        if ((next < 0 && previous >= 0) || (next > length && previous <= length)) {
            custom_speed = -custom_speed;
        }
        next = pingpong(next, length);
        break;
    }
    position = next;
    if (current->get_loop_mode() != Animation::LOOP_NONE) {
        return false;
    }
    // At the end already, it ends again without a signal.
    if (!backwards && next == length) {
        // clamp returns the bound itself, so the exact comparison holds. With length 2, a step
        // from 1.9 to 2 has just finished; one from 2 to 2 has not.
        r_just_finished = previous < length;
        return true;
    }
    if (backwards && next == 0) {
        r_just_finished = previous > 0;
        return true;
    }
    return false;
}

void AnimationPlayer::_finish(bool p_just_finished) {
    if (!playback_queue.empty()) {
        const StringName finished = assigned;
        // play empties the queue, so the rest is saved and put back afterwards. play also copies
        // the name before that, which matters as front refers into the queue.
        std::deque<StringName> rest = playback_queue;
        rest.pop_front();
        play(playback_queue.front());
        playback_queue = rest;
        if (p_just_finished) {
            emit_signal("animation_changed", finished, assigned);
        }
        return;
    }
    // Cleared before the signal, so a listener that calls play isn't undone here. current stays
    // set, and the end position can still be read.
    playing = false;
    _set_process(false);
    if (p_just_finished) {
        emit_signal("animation_finished", assigned);
    }
}

// ---- current animation ----

void AnimationPlayer::set_current_animation(const String &p_animation) {
    if (p_animation == "[stop]" || p_animation.is_empty()) {
        stop();
    } else if (!is_playing()) {
        play(p_animation);
    } else if (String(assigned) != p_animation) {
        // Keeps the speed and direction: with a custom speed of -2 the new animation starts at its
        // end. Naming the one already playing changes nothing.
        play(p_animation, -1, custom_speed, std::signbit(custom_speed));
    }
}

String AnimationPlayer::get_current_animation() const {
    return is_playing() ? String(assigned) : String();
}

void AnimationPlayer::set_assigned_animation(const String &p_animation) {
    if (is_playing()) {
        play(p_animation, -1, custom_speed, std::signbit(custom_speed));
        return;
    }
    ERR_FAIL_COND_MSG(!has_animation(p_animation), not_found(p_animation));
    position = 0;
    current = get_animation(p_animation);
    assigned = p_animation;
}

String AnimationPlayer::get_assigned_animation() const {
    return assigned;
}

void AnimationPlayer::set_autoplay(const String &p_name) {
    // autoplay is read when the node becomes ready; a later value is stored all the same.
    if (is_inside_tree() && !Engine::get_singleton()->is_editor_hint()) {
        WARN_PRINT("Setting autoplay after the node has been added to the scene has no effect.");
    }
    autoplay = p_name;
}

String AnimationPlayer::get_autoplay() const {
    return autoplay;
}

void AnimationPlayer::set_speed_scale(double p_speed) {
    speed_scale = p_speed;
}

double AnimationPlayer::get_speed_scale() const {
    return speed_scale;
}

double AnimationPlayer::get_playing_speed() const {
    return playing ? speed_scale * custom_speed : 0;
}

void AnimationPlayer::set_default_blend_time(double p_sec) {
    default_blend_time = p_sec;
}

double AnimationPlayer::get_default_blend_time() const {
    return default_blend_time;
}

double AnimationPlayer::get_current_animation_position() const {
    // An animation that is paused or has run to its end still has a position; after stop, current
    // is null and this gives an error and 0 until play or seek sets it again.
    ERR_FAIL_COND_V_MSG(current.is_null(), 0, NO_CURRENT_ANIMATION);
    return position;
}

double AnimationPlayer::get_current_animation_length() const {
    ERR_FAIL_COND_V_MSG(current.is_null(), 0, NO_CURRENT_ANIMATION);
    return current->get_length();
}

void AnimationPlayer::seek(double p_seconds, bool p_update) {
    if (!is_active()) {
        return;
    }
    // A play not yet shown is applied at its own start first, then the jump takes effect.
    _apply_started();
    // Stored unclamped; the next step clamps, wraps or folds it according to the loop mode.
    // Without p_update the nodes don't change until then.
    position = p_seconds;
    if (current.is_null()) {
        if (assigned.is_empty()) {
            return;
        }
        ERR_FAIL_COND_MSG(!has_animation(assigned), not_found(assigned));
        current = get_animation(assigned);
    }
    if (p_update) {
        _process_animation(0);
    }
}

void AnimationPlayer::_bind_methods() {
    ClassDB::bind_method(D_METHOD("play", "name", "custom_blend", "custom_speed", "from_end"), &AnimationPlayer::play,
                         DEFVAL(StringName()), DEFVAL(-1), DEFVAL(1.0), DEFVAL(false));
    ClassDB::bind_method(D_METHOD("play_backwards", "name", "custom_blend"), &AnimationPlayer::play_backwards,
                         DEFVAL(StringName()), DEFVAL(-1));
    ClassDB::bind_method(D_METHOD("pause"), &AnimationPlayer::pause);
    ClassDB::bind_method(D_METHOD("stop", "keep_state"), &AnimationPlayer::stop, DEFVAL(false));
    ClassDB::bind_method(D_METHOD("is_playing"), &AnimationPlayer::is_playing);
    ClassDB::bind_method(D_METHOD("queue", "name"), &AnimationPlayer::queue);
    ClassDB::bind_method(D_METHOD("clear_queue"), &AnimationPlayer::clear_queue);
    ClassDB::bind_method(D_METHOD("set_current_animation", "animation"), &AnimationPlayer::set_current_animation);
    ClassDB::bind_method(D_METHOD("get_current_animation"), &AnimationPlayer::get_current_animation);
    ClassDB::bind_method(D_METHOD("set_assigned_animation", "animation"), &AnimationPlayer::set_assigned_animation);
    ClassDB::bind_method(D_METHOD("get_assigned_animation"), &AnimationPlayer::get_assigned_animation);
    ClassDB::bind_method(D_METHOD("set_autoplay", "name"), &AnimationPlayer::set_autoplay);
    ClassDB::bind_method(D_METHOD("get_autoplay"), &AnimationPlayer::get_autoplay);
    ClassDB::bind_method(D_METHOD("set_speed_scale", "speed"), &AnimationPlayer::set_speed_scale);
    ClassDB::bind_method(D_METHOD("get_speed_scale"), &AnimationPlayer::get_speed_scale);
    ClassDB::bind_method(D_METHOD("get_playing_speed"), &AnimationPlayer::get_playing_speed);
    ClassDB::bind_method(D_METHOD("set_default_blend_time", "sec"), &AnimationPlayer::set_default_blend_time);
    ClassDB::bind_method(D_METHOD("get_default_blend_time"), &AnimationPlayer::get_default_blend_time);
    ClassDB::bind_method(D_METHOD("get_current_animation_position"), &AnimationPlayer::get_current_animation_position);
    ClassDB::bind_method(D_METHOD("get_current_animation_length"), &AnimationPlayer::get_current_animation_length);
    ClassDB::bind_method(D_METHOD("seek", "seconds", "update"), &AnimationPlayer::seek, DEFVAL(false));

    ADD_PROPERTY(PropertyInfo(Variant::STRING_NAME, "current_animation", PROPERTY_HINT_ENUM, "", PROPERTY_USAGE_EDITOR),
                 "set_current_animation", "get_current_animation");
    ADD_PROPERTY(PropertyInfo(Variant::STRING_NAME, "assigned_animation", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NONE),
                 "set_assigned_animation", "get_assigned_animation");
    ADD_PROPERTY(PropertyInfo(Variant::STRING_NAME, "autoplay", PROPERTY_HINT_ENUM), "set_autoplay", "get_autoplay");
    // An empty setter name makes the property read-only.
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "current_animation_length", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NONE),
                 "", "get_current_animation_length");
    ADD_PROPERTY(
        PropertyInfo(Variant::FLOAT, "current_animation_position", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NONE), "",
        "get_current_animation_position");
    ADD_PROPERTY(
        PropertyInfo(Variant::FLOAT, "playback_default_blend_time", PROPERTY_HINT_RANGE, "0,4096,0.01,suffix:s"),
        "set_default_blend_time", "get_default_blend_time");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "speed_scale", PROPERTY_HINT_RANGE, "-64,64,0.01"), "set_speed_scale",
                 "get_speed_scale");

    ADD_SIGNAL(MethodInfo("current_animation_changed", PropertyInfo(Variant::STRING, "name")));
    ADD_SIGNAL(MethodInfo("animation_changed", PropertyInfo(Variant::STRING_NAME, "old_name"),
                          PropertyInfo(Variant::STRING_NAME, "new_name")));
}

} // namespace godot
