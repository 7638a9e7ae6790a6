/*
 * Stores an animation as a list of tracks, each a path with its timed keys, plus one length, step
 * and loop mode for the whole. Callers name a track by its index and a key by its index within the
 * track, and private lookups turn those numbers into pointers. The stored form reaches the same
 * data by property name, through _set and _get.
 */
#pragma once

#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/node_path.hpp>
#include <godot_cpp/variant/string_name.hpp>
#include <godot_cpp/variant/variant.hpp>

#include <vector>

namespace godot {

// Tracks of keys over time. Every track type keeps its keys; only value tracks act when a player plays.
class Animation : public Resource {
    GDCLASS(Animation, Resource)

public:
    enum TrackType {
        TYPE_VALUE = 0,
        TYPE_POSITION_3D = 1,
        TYPE_ROTATION_3D = 2,
        TYPE_SCALE_3D = 3,
        TYPE_BLEND_SHAPE = 4,
        TYPE_METHOD = 5,
        TYPE_BEZIER = 6,
        TYPE_AUDIO = 7,
        TYPE_ANIMATION = 8,
    };

    // Between a key of 0 at 0 s and one of 10 at 2 s, linear gives 5 at 1 s while nearest still
    // holds 0. The angle kinds take the shorter way round, so 350 to 10 degrees passes through 0,
    // not 180.
    enum InterpolationType {
        INTERPOLATION_NEAREST = 0,
        INTERPOLATION_LINEAR = 1,
        INTERPOLATION_CUBIC = 2,
        INTERPOLATION_LINEAR_ANGLE = 3,
        INTERPOLATION_CUBIC_ANGLE = 4,
    };

    enum UpdateMode {
        UPDATE_CONTINUOUS = 0,
        UPDATE_DISCRETE = 1,
        UPDATE_CAPTURE = 2,
    };

    // With a length of 1, a playback time of 1.25 becomes 0.25 when linear and 0.75 when
    // ping-pong, which runs back from the end; without a loop it stays at 1.
    enum LoopMode {
        LOOP_NONE = 0,
        LOOP_LINEAR = 1,
        LOOP_PINGPONG = 2,
    };

    Animation();
    ~Animation() override;

    int32_t add_track(Animation::TrackType p_type, int32_t p_at_position = -1);
    // Indices are positions in the list, not lasting ids: after track 1 of three is removed, the
    // former track 2 answers to 1. Remove several from the highest index down.
    void remove_track(int32_t p_track_idx);
    int32_t get_track_count() const;
    Animation::TrackType track_get_type(int32_t p_track_idx) const;
    NodePath track_get_path(int32_t p_track_idx) const;
    void track_set_path(int32_t p_track_idx, const NodePath &p_path);
    // Path and type must both match, since a position and a rotation track may share one path.
    int32_t find_track(const NodePath &p_path, Animation::TrackType p_type) const;
    void track_move_up(int32_t p_track_idx);
    void track_move_down(int32_t p_track_idx);
    void track_move_to(int32_t p_track_idx, int32_t p_to_idx);
    void track_swap(int32_t p_track_idx, int32_t p_with_idx);
    void track_set_imported(int32_t p_track_idx, bool p_imported);
    bool track_is_imported(int32_t p_track_idx) const;
    void track_set_enabled(int32_t p_track_idx, bool p_enabled);
    bool track_is_enabled(int32_t p_track_idx) const;

    // Keys stay sorted by time; a key at the time of another replaces it.
    int32_t track_insert_key(int32_t p_track_idx, double p_time, const Variant &p_key, double p_transition = 1);
    void track_remove_key(int32_t p_track_idx, int32_t p_key_idx);
    void track_remove_key_at_time(int32_t p_track_idx, double p_time);
    void track_set_key_value(int32_t p_track_idx, int32_t p_key, const Variant &p_value);
    void track_set_key_transition(int32_t p_track_idx, int32_t p_key_idx, double p_transition);
    // Because keys stay sorted, a new time can change the key's index: with keys at 0, 0.5 and 1,
    // moving key 0 to 0.7 makes it key 1.
    void track_set_key_time(int32_t p_track_idx, int32_t p_key_idx, double p_time);
    double track_get_key_transition(int32_t p_track_idx, int32_t p_key_idx) const;
    int32_t track_get_key_count(int32_t p_track_idx) const;
    Variant track_get_key_value(int32_t p_track_idx, int32_t p_key_idx) const;
    double track_get_key_time(int32_t p_track_idx, int32_t p_key_idx) const;
    void track_set_interpolation_type(int32_t p_track_idx, Animation::InterpolationType p_interpolation);
    Animation::InterpolationType track_get_interpolation_type(int32_t p_track_idx) const;
    // Wrapping lets a looping animation interpolate from the last key round to the first, instead
    // of holding the last value until the loop restarts.
    void track_set_interpolation_loop_wrap(int32_t p_track_idx, bool p_interpolation);
    bool track_get_interpolation_loop_wrap(int32_t p_track_idx) const;

    void value_track_set_update_mode(int32_t p_track_idx, Animation::UpdateMode p_mode);
    Animation::UpdateMode value_track_get_update_mode(int32_t p_track_idx) const;
    // The track's value at the time, as a player applies it.
    Variant value_track_interpolate(int32_t p_track_idx, double p_time_sec) const;

    void set_length(double p_time_sec);
    double get_length() const;
    void set_loop_mode(Animation::LoopMode p_loop_mode);
    Animation::LoopMode get_loop_mode() const;
    void set_step(double p_size_sec);
    double get_step() const;
    void clear();
    void copy_track(int32_t p_track_idx, const Ref<Animation> &p_to_animation);

protected:
    static void _bind_methods();
    // The stored form of the tracks: tracks/N/type, path, interp, loop_wrap, imported, enabled, keys.
    bool _set(const StringName &p_name, const Variant &p_value);
    // Reads the same names back, so tracks/0/path gives the first track's path in r_ret. False
    // means the name is not one handled here.
    bool _get(const StringName &p_name, Variant &r_ret) const;

private:
    struct Key {
        double time = 0;
        double transition = 1;
        Variant value;
    };
    // One struct serves every track type, so update_mode is present even in tracks that are not
    // value tracks.
    struct Track {
        TrackType type = TYPE_VALUE;
        NodePath path;
        InterpolationType interpolation = INTERPOLATION_LINEAR;
        UpdateMode update_mode = UPDATE_CONTINUOUS;
        bool loop_wrap = true;
        bool imported = false;
        bool enabled = true;
        std::vector<Key> keys;
    };

    std::vector<Track> tracks;
    // In seconds, and a field of its own: a new animation is 1 long before it has any key.
    double length = 1;
    LoopMode loop_mode = LOOP_NONE;
    double step = 0.1;

    // Null, with the engine's one index error, for an index out of range; callers then return quietly.
    const Track *_track(int32_t p_track_idx) const;
    // The pointer leads into the tracks vector, so adding, removing or reordering tracks can leave
    // it dangling or on another track. Look it up again after such a change.
    Track *_track(int32_t p_track_idx);
    const Key *_key(int32_t p_track_idx, int32_t p_key_idx) const;
    // Needs both indices in range, and is likewise good only until the track's keys or the track
    // list change.
    Key *_key(int32_t p_track_idx, int32_t p_key_idx);
    bool _set_track_property(Track &p_track, const String &p_what, const Variant &p_value);
    bool _get_track_property(const Track &p_track, const String &p_what, Variant &r_ret) const;
    // Takes all of a track's keys in one Variant, the counterpart of what _get_keys returns.
    bool _set_keys(Track &p_track, const Variant &p_value);
    Variant _get_keys(const Track &p_track) const;
    void _tracks_changed();
};

} // namespace godot
