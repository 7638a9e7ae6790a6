#pragma once

#include <godot_cpp/classes/animation_mixer.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/string.hpp>
#include <godot_cpp/variant/string_name.hpp>

#include <deque>

namespace godot {

class Animation;

// Plays one animation at a time from its libraries, advancing it in the idle frame by default.
class AnimationPlayer : public AnimationMixer {
    GDCLASS(AnimationPlayer, AnimationMixer)

public:
    AnimationPlayer();
    ~AnimationPlayer() override;

    // The empty name plays the assigned animation. Playing the assigned animation again resumes it where it
    // is, unless it has reached its end; any other starts from 0 (from its end with p_from_end).
    void play(const StringName &p_name = "", double p_custom_blend = -1, double p_custom_speed = 1.0,
              bool p_from_end = false);
    void play_backwards(const StringName &p_name = "", double p_custom_blend = -1);
    void pause();
    void stop(bool p_keep_state = false);
    bool is_playing() const;
    void queue(const StringName &p_name);
    void clear_queue();

    // "" or "[stop]" stops.
    void set_current_animation(const String &p_animation);
    // The assigned animation while playing, else "".
    String get_current_animation() const;
    void set_assigned_animation(const String &p_animation);
    String get_assigned_animation() const;
    void set_autoplay(const String &p_name);
    String get_autoplay() const;
    void set_speed_scale(double p_speed);
    double get_speed_scale() const;
    double get_playing_speed() const;
    void set_default_blend_time(double p_sec);
    double get_default_blend_time() const;

    double get_current_animation_position() const;
    double get_current_animation_length() const;
    void seek(double p_seconds, bool p_update = false);

protected:
    static void _bind_methods();
    void _notification(int p_what);

private:
    // The animation being played or paused; null when there is none (never played, or stopped).
    Ref<Animation> current;
    StringName assigned;
    double position = 0;
    double custom_speed = 1;
    // Set by play; the first processing after it applies the start and does not advance.
    bool started = false;
    bool playing = false;
    std::deque<StringName> playback_queue;
    String autoplay;
    double speed_scale = 1;
    double default_blend_time = 0;

    void _process_animation(double p_delta) override;
    // Moves the position on, keeping it in the animation by its loop mode; true when a non-looping one ends.
    bool _advance_position(double p_delta, bool &r_just_finished);
    void _finish(bool p_just_finished);
    void _stop_internal(bool p_reset, bool p_keep_state);
    // Applies the start of an animation play has just started, before anything else moves it.
    void _apply_started();
};

} // namespace godot
