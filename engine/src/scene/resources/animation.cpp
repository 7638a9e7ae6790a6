/*
 * Holds an animation as a list of tracks, each with keys in time order, and offers editing,
 * sampling of value tracks and a stored form. Edits reach a track or key through _track and _key,
 * which check the index and give null when it is bad, and most then announce the change. Sampling
 * finds the keys around a time by binary search, so whatever writes keys has to keep them sorted.
 * Loading goes through _set, where a track's type must arrive first because it creates the track;
 * _get writes the same properties back.
 */
#include <godot_cpp/classes/animation.hpp>

#include "core/string/string_split.h"

#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/core/math.hpp>

#include <algorithm>
#include <iterator>
#include <utility>

namespace godot {

namespace {

// The engine's shortest animation.
constexpr double MIN_LENGTH = 0.001;

// Indexed by TrackType in both directions, when reading a stored type and when writing it, so the
// order must match the enum's.
const char *const TRACK_TYPE_NAMES[] = {"value",  "position_3d", "rotation_3d", "scale_3d", "blend_shape",
                                        "method", "bezier",      "audio",       "animation"};

bool track_type_from_name(const String &p_name, Animation::TrackType &r_type) {
    for (size_t i = 0; i < std::size(TRACK_TYPE_NAMES); i++) {
        if (p_name == TRACK_TYPE_NAMES[i]) {
            r_type = Animation::TrackType(i);
            return true;
        }
    }
    // r_type is left untouched here, so callers may use it only after a true result.
    return false;
}

// These store their keys as one flat packed float array, which the layer's variants cannot hold yet.
bool stores_packed_keys(Animation::TrackType p_type) {
    return p_type == Animation::TYPE_POSITION_3D || p_type == Animation::TYPE_ROTATION_3D ||
           p_type == Animation::TYPE_SCALE_3D || p_type == Animation::TYPE_BLEND_SHAPE;
}

// The engine's easing curve: 1 is linear, above 1 eases in, between 0 and 1 eases out, below 0 eases in and out.
double ease(double p_x, double p_curve) {
    // Without the clamp, a weight outside 0 to 1 could raise a negative base to a fractional power
    // and give NaN.
    const double x = Math::clamp(p_x, 0.0, 1.0);
    if (p_curve > 0) {
        // Halfway, a curve of 2 gives 0.5^2 = 0.25, a slow start; a curve of 0.5 gives 1 - 0.5^2 =
        // 0.75, a fast one.
        return p_curve < 1 ? 1 - Math::pow(1 - x, 1 / p_curve) : Math::pow(x, p_curve);
    }
    if (p_curve < 0) {
        // Each half is a scaled power curve, the second mirrored. For -2, x = 0.25 gives 0.5^2 *
        // 0.5 = 0.125 and x = 0.75 gives (1 - 0.5^2) * 0.5 + 0.5 = 0.875.
        return x < 0.5 ? Math::pow(x * 2, -p_curve) * 0.5 : (1 - Math::pow(1 - (x - 0.5) * 2, -p_curve)) * 0.5 + 0.5;
    }
    // A curve of 0 stays at the start for the whole span.
    return 0;
}

bool is_number(const Variant &p_value) {
    return p_value.get_type() == Variant::INT || p_value.get_type() == Variant::FLOAT;
}

bool is_interpolable(const Variant &p_from, const Variant &p_to) {
    // Integers and floats mix freely; every other pair must share one type from the list below.
    // Anything else, such as strings or booleans, can't be blended and is held by the caller.
    if (is_number(p_from) && is_number(p_to)) {
        return true;
    }
    if (p_from.get_type() != p_to.get_type()) {
        return false;
    }
    switch (p_from.get_type()) {
    case Variant::VECTOR2:
    case Variant::VECTOR3:
    case Variant::QUATERNION:
    case Variant::BASIS:
    case Variant::TRANSFORM3D:
    case Variant::COLOR:
        return true;
    default:
        return false;
    }
}

// Linear in every component; rotations spherically. Integers round to the nearest.
Variant interpolate(const Variant &p_from, const Variant &p_to, double p_weight, bool p_angle) {
    // The vector types take their weight as real_t; the number branches use the double as given.
    const real_t weight = real_t(p_weight);
    switch (p_from.get_type()) {
    case Variant::INT:
        // Two integers stay an integer: from 1 to 4 at 0.5 is 2.5, which rounds to 3. An integer
        // followed by a float falls through and gives a float.
        if (p_to.get_type() == Variant::INT) {
            return int64_t(Math::round(Math::lerp(double(p_from), double(p_to), p_weight)));
        }
        [[fallthrough]];
    case Variant::FLOAT:
        // lerp_angle works in radians and takes the shorter way round: from 350 to 10 degrees it
        // turns 20 degrees forward, not 340 back.
        return p_angle ? Math::lerp_angle(double(p_from), double(p_to), p_weight)
                       : Math::lerp(double(p_from), double(p_to), p_weight);
    case Variant::VECTOR2:
        return Vector2(p_from).lerp(Vector2(p_to), weight);
    case Variant::VECTOR3:
        return Vector3(p_from).lerp(Vector3(p_to), weight);
    case Variant::QUATERNION:
        return Quaternion(p_from).slerp(Quaternion(p_to), weight);
    case Variant::BASIS:
        return Basis(p_from).lerp(Basis(p_to), weight);
    case Variant::TRANSFORM3D:
        return Transform3D(p_from).interpolate_with(Transform3D(p_to), weight);
    case Variant::COLOR:
        return Color(p_from).lerp(Color(p_to), float(p_weight));
    default:
        return p_from;
    }
}

// The editor writes key times and transitions as packed float arrays; code may give an Array.
bool read_float_list(const Variant &p_value, const char *p_what, std::vector<double> &r_list) {
    const Variant::Type type = p_value.get_type();
    // Checked before r_list is touched, so a value of the wrong type leaves the caller's list as
    // it was.
    ERR_FAIL_COND_V_MSG(type != Variant::ARRAY && type != Variant::PACKED_FLOAT32_ARRAY &&
                            type != Variant::PACKED_FLOAT64_ARRAY,
                        false, String("Animation keys: \"") + p_what + "\" must be an Array of numbers.");
    // The conversion to Array lets one loop read both packed kinds and a plain Array.
    const Array list = p_value;
    r_list.clear();
    for (int64_t i = 0; i < list.size(); i++) {
        r_list.push_back(double(list[i]));
    }
    return true;
}

// The first of the time-ordered keys that lies after the time.
template <typename Keys> auto first_key_after(Keys &p_keys, double p_time) {
    // A key exactly at the time counts as before it: with keys at 0, 1 and 2, a time of 1 gives
    // the key at 2. The list must already be sorted. Being a template, it serves const and mutable
    // lists alike.
    return std::upper_bound(p_keys.begin(), p_keys.end(), p_time,
                            [](double p_at, const auto &p_key) { return p_at < p_key.time; });
}

} // namespace

Animation::Animation() = default;

Animation::~Animation() = default;

const Animation::Track *Animation::_track(int32_t p_track_idx) const {
    ERR_FAIL_INDEX_V(p_track_idx, get_track_count(), nullptr);
    // Points into the vector, so it holds only until tracks are added, removed or moved.
    return &tracks[size_t(p_track_idx)];
}

Animation::Track *Animation::_track(int32_t p_track_idx) {
    ERR_FAIL_INDEX_V(p_track_idx, get_track_count(), nullptr);
    return &tracks[size_t(p_track_idx)];
}

const Animation::Key *Animation::_key(int32_t p_track_idx, int32_t p_key_idx) const {
    const Track *track = _track(p_track_idx);
    if (track == nullptr) {
        return nullptr;
    }
    // Checked against this track's own key count; like a bad track index, a bad key index reports
    // an error and gives null.
    ERR_FAIL_INDEX_V(p_key_idx, int32_t(track->keys.size()), nullptr);
    return &track->keys[size_t(p_key_idx)];
}

Animation::Key *Animation::_key(int32_t p_track_idx, int32_t p_key_idx) {
    // as_const selects the const overload, which has the index checks; without it this would call
    // itself without end. Casting const away is valid because this object is not const here.
    return const_cast<Key *>(std::as_const(*this)._key(p_track_idx, p_key_idx));
}

void Animation::_tracks_changed() {
    emit_changed();
}

// ---- tracks ----

int32_t Animation::add_track(Animation::TrackType p_type, int32_t p_at_position) {
    // Any position outside the list appends, including the bound default of -1. With three tracks,
    // position 7 becomes 3, and that is the index returned; position 1 shifts the later tracks up
    // by one.
    if (p_at_position < 0 || p_at_position >= get_track_count()) {
        p_at_position = get_track_count();
    }
    Track track;
    track.type = p_type;
    tracks.insert(tracks.begin() + p_at_position, track);
    _tracks_changed();
    return p_at_position;
}

void Animation::remove_track(int32_t p_track_idx) {
    ERR_FAIL_INDEX(p_track_idx, get_track_count());
    // Every later track moves down by one, so indices that callers hold past this one change
    // meaning.
    tracks.erase(tracks.begin() + p_track_idx);
    _tracks_changed();
}

int32_t Animation::get_track_count() const {
    return int32_t(tracks.size());
}

Animation::TrackType Animation::track_get_type(int32_t p_track_idx) const {
    const Track *track = _track(p_track_idx);
    if (track == nullptr) {
        // The fallback is also a valid type, so the result alone does not tell a caller that the
        // index was bad.
        return TYPE_VALUE;
    }
    return track->type;
}

NodePath Animation::track_get_path(int32_t p_track_idx) const {
    const Track *track = _track(p_track_idx);
    if (track == nullptr) {
        return NodePath();
    }
    return track->path;
}

void Animation::track_set_path(int32_t p_track_idx, const NodePath &p_path) {
    Track *track = _track(p_track_idx);
    if (track == nullptr) {
        return;
    }
    track->path = p_path;
    _tracks_changed();
}

int32_t Animation::find_track(const NodePath &p_path, Animation::TrackType p_type) const {
    for (int32_t i = 0; i < get_track_count(); i++) {
        // Path and type must both match, because one node path may have several tracks of
        // different types. The first match wins.
        if (tracks[size_t(i)].path == p_path && tracks[size_t(i)].type == p_type) {
            return i;
        }
    }
    return -1;
}

// As in the engine, "up" is towards the end of the list.
void Animation::track_move_up(int32_t p_track_idx) {
    // The last track and indices out of range are ignored without an error, whereas track_swap
    // would report them.
    if (p_track_idx >= 0 && p_track_idx < get_track_count() - 1) {
        track_swap(p_track_idx, p_track_idx + 1);
    }
}

void Animation::track_move_down(int32_t p_track_idx) {
    if (p_track_idx > 0 && p_track_idx < get_track_count()) {
        track_swap(p_track_idx, p_track_idx - 1);
    }
}

void Animation::track_move_to(int32_t p_track_idx, int32_t p_to_idx) {
    ERR_FAIL_INDEX(p_track_idx, get_track_count());
    // One past the last index is allowed here and means the end of the list.
    ERR_FAIL_INDEX(p_to_idx, get_track_count() + 1);
    if (p_track_idx == p_to_idx) {
        return;
    }
    // A copy, since the erase below destroys the original.
    const Track moved = tracks[size_t(p_track_idx)];
    // With A, B, C, D, moving 0 to 2 leaves B, C, D and inserts at 1, giving B, A, C, D: the track
    // lands in front of the one that was at the destination.
    tracks.erase(tracks.begin() + p_track_idx);
    // The destination counts the track itself while it is still in place.
    tracks.insert(tracks.begin() + (p_to_idx > p_track_idx ? p_to_idx - 1 : p_to_idx), moved);
    _tracks_changed();
}

void Animation::track_swap(int32_t p_track_idx, int32_t p_with_idx) {
    ERR_FAIL_INDEX(p_track_idx, get_track_count());
    ERR_FAIL_INDEX(p_with_idx, get_track_count());
    if (p_track_idx == p_with_idx) {
        return;
    }
    std::swap(tracks[size_t(p_track_idx)], tracks[size_t(p_with_idx)]);
    _tracks_changed();
}

void Animation::track_set_imported(int32_t p_track_idx, bool p_imported) {
    Track *track = _track(p_track_idx);
    if (track == nullptr) {
        return;
    }
    // Unlike the neighbouring setters, this one does not announce a change.
    track->imported = p_imported;
}

bool Animation::track_is_imported(int32_t p_track_idx) const {
    const Track *track = _track(p_track_idx);
    if (track == nullptr) {
        return false;
    }
    return track->imported;
}

void Animation::track_set_enabled(int32_t p_track_idx, bool p_enabled) {
    Track *track = _track(p_track_idx);
    if (track == nullptr) {
        return;
    }
    track->enabled = p_enabled;
    _tracks_changed();
}

bool Animation::track_is_enabled(int32_t p_track_idx) const {
    const Track *track = _track(p_track_idx);
    if (track == nullptr) {
        return false;
    }
    return track->enabled;
}

// ---- keys ----

int32_t Animation::track_insert_key(int32_t p_track_idx, double p_time, const Variant &p_key, double p_transition) {
    Track *track = _track(p_track_idx);
    if (track == nullptr) {
        return -1;
    }
    // Refuses values that don't fit the track before anything changes, and returns -1. The types
    // not listed take any value.
    switch (track->type) {
    case TYPE_POSITION_3D:
    case TYPE_SCALE_3D:
        ERR_FAIL_COND_V(p_key.get_type() != Variant::VECTOR3, -1);
        break;
    case TYPE_ROTATION_3D:
        ERR_FAIL_COND_V(p_key.get_type() != Variant::QUATERNION, -1);
        break;
    case TYPE_BLEND_SHAPE:
        ERR_FAIL_COND_V(!is_number(p_key), -1);
        break;
    default:
        break;
    }
    std::vector<Key> &keys = track->keys;
    // A key at the time of another replaces its value and keeps its transition, as in the engine.
    const auto after = first_key_after(keys, p_time);
    if (after != keys.begin() && Math::is_equal_approx(std::prev(after)->time, p_time)) {
        std::prev(after)->value = p_key;
        _tracks_changed();
        // The return value is the index of the key that was already there, and the key count stays
        // the same.
        return int32_t(std::prev(after) - keys.begin());
    }
    // Worked out before the insert, which invalidates the iterator. Putting a key at 1.5 among
    // keys at 0, 1 and 2 gives index 2 and keeps the order.
    const int32_t index = int32_t(after - keys.begin());
    keys.insert(after, Key{p_time, p_transition, p_key});
    _tracks_changed();
    return index;
}

void Animation::track_remove_key(int32_t p_track_idx, int32_t p_key_idx) {
    Track *track = _track(p_track_idx);
    if (track == nullptr) {
        return;
    }
    // The position itself is needed for the erase, so the index is checked here rather than
    // through _key.
    ERR_FAIL_INDEX(p_key_idx, int32_t(track->keys.size()));
    track->keys.erase(track->keys.begin() + p_key_idx);
    _tracks_changed();
}

void Animation::track_remove_key_at_time(int32_t p_track_idx, double p_time) {
    Track *track = _track(p_track_idx);
    if (track == nullptr) {
        return;
    }
    // Compares approximately, as inserting does, and takes the first match. When there is none,
    // nothing changes and no error is reported.
    const auto found = std::find_if(track->keys.begin(), track->keys.end(),
                                    [&](const Key &p_key) { return Math::is_equal_approx(p_key.time, p_time); });
    if (found != track->keys.end()) {
        // Goes through track_remove_key, which also announces the change.
        track_remove_key(p_track_idx, int32_t(found - track->keys.begin()));
    }
}

void Animation::track_set_key_value(int32_t p_track_idx, int32_t p_key, const Variant &p_value) {
    Key *key = _key(p_track_idx, p_key);
    if (key == nullptr) {
        return;
    }
    // Changed in place: the key keeps its time, so the order and the indices hold.
    key->value = p_value;
    _tracks_changed();
}

void Animation::track_set_key_transition(int32_t p_track_idx, int32_t p_key_idx, double p_transition) {
    Key *key = _key(p_track_idx, p_key_idx);
    if (key == nullptr) {
        return;
    }
    key->transition = p_transition;
    _tracks_changed();
}

void Animation::track_set_key_time(int32_t p_track_idx, int32_t p_key_idx, double p_time) {
    Track *track = _track(p_track_idx);
    if (track == nullptr) {
        return;
    }
    ERR_FAIL_INDEX(p_key_idx, int32_t(track->keys.size()));
    // The key is taken out and inserted anew instead of edited in place, which keeps the list
    // sorted. Its index may change: with keys at 0, 1 and 2, moving the first to 1.5 makes it the
    // second. Moving it onto another key's time merges the two.
    const Key moved = track->keys[size_t(p_key_idx)];
    track->keys.erase(track->keys.begin() + p_key_idx);
    const int32_t index = track_insert_key(p_track_idx, p_time, moved.value, moved.transition);
    // When the insert lands on an existing key, that key's transition is kept; this puts the moved
    // key's own transition in its place.
    track->keys[size_t(index)].transition = moved.transition;
}

double Animation::track_get_key_transition(int32_t p_track_idx, int32_t p_key_idx) const {
    const Key *key = _key(p_track_idx, p_key_idx);
    if (key == nullptr) {
        return 0;
    }
    return key->transition;
}

int32_t Animation::track_get_key_count(int32_t p_track_idx) const {
    const Track *track = _track(p_track_idx);
    if (track == nullptr) {
        // -1 marks a bad track index, as distinct from 0 for a track without keys.
        return -1;
    }
    return int32_t(track->keys.size());
}

Variant Animation::track_get_key_value(int32_t p_track_idx, int32_t p_key_idx) const {
    const Key *key = _key(p_track_idx, p_key_idx);
    if (key == nullptr) {
        return Variant();
    }
    return key->value;
}

double Animation::track_get_key_time(int32_t p_track_idx, int32_t p_key_idx) const {
    const Key *key = _key(p_track_idx, p_key_idx);
    if (key == nullptr) {
        return -1;
    }
    return key->time;
}

void Animation::track_set_interpolation_type(int32_t p_track_idx, Animation::InterpolationType p_interpolation) {
    Track *track = _track(p_track_idx);
    if (track == nullptr) {
        return;
    }
    track->interpolation = p_interpolation;
    _tracks_changed();
}

Animation::InterpolationType Animation::track_get_interpolation_type(int32_t p_track_idx) const {
    const Track *track = _track(p_track_idx);
    if (track == nullptr) {
        return INTERPOLATION_NEAREST;
    }
    return track->interpolation;
}

void Animation::track_set_interpolation_loop_wrap(int32_t p_track_idx, bool p_interpolation) {
    Track *track = _track(p_track_idx);
    if (track == nullptr) {
        return;
    }
    track->loop_wrap = p_interpolation;
    _tracks_changed();
}

bool Animation::track_get_interpolation_loop_wrap(int32_t p_track_idx) const {
    const Track *track = _track(p_track_idx);
    if (track == nullptr) {
        return false;
    }
    return track->loop_wrap;
}

void Animation::value_track_set_update_mode(int32_t p_track_idx, Animation::UpdateMode p_mode) {
    Track *track = _track(p_track_idx);
    if (track == nullptr) {
        return;
    }
    // The update mode has a meaning for value tracks alone, so other types are refused, here and
    // in the getter.
    ERR_FAIL_COND(track->type != TYPE_VALUE);
    track->update_mode = p_mode;
    _tracks_changed();
}

Animation::UpdateMode Animation::value_track_get_update_mode(int32_t p_track_idx) const {
    const Track *track = _track(p_track_idx);
    if (track == nullptr) {
        return UPDATE_CONTINUOUS;
    }
    ERR_FAIL_COND_V(track->type != TYPE_VALUE, UPDATE_CONTINUOUS);
    return track->update_mode;
}

Variant Animation::value_track_interpolate(int32_t p_track_idx, double p_time_sec) const {
    const Track *track = _track(p_track_idx);
    if (track == nullptr) {
        return Variant();
    }
    ERR_FAIL_COND_V(track->type != TYPE_VALUE, Variant());
    const std::vector<Key> &keys = track->keys;
    // No keys means no value to give, so the result is a null Variant.
    if (keys.empty()) {
        return Variant();
    }
    // The last key at or before the time; -1 before the first.
    const int64_t at = int64_t(first_key_after(keys, p_time_sec) - keys.begin()) - 1;
    const int64_t last = int64_t(keys.size()) - 1;
    // Either setting alone is enough to make the value jump from key to key instead of blending.
    const bool holds = track->update_mode == UPDATE_DISCRETE || track->interpolation == INTERPOLATION_NEAREST;
    // A looping animation's track runs from its last key on to its first one of the next round.
    const bool wraps = loop_mode == LOOP_LINEAR && track->loop_wrap;
    // Without wrapping, times outside the keys take the nearest one. With keys at 1 and 3, a time
    // of 0.5 gives at = -1, raised to index 0, and a time of 4 gives the last key.
    if (holds || (!wraps && (at < 0 || at == last))) {
        return keys[size_t(std::max<int64_t>(at, 0))].value;
    }
    // Reached outside the keys only when the track wraps, so the pair is then the last key and the
    // first. In all other cases at + 1 is a valid index.
    const bool across_loop = at < 0 || at == last;
    const Key &from = keys[size_t(across_loop ? last : at)];
    const Key &to = keys[size_t(across_loop ? 0 : at + 1)];
    double span = to.time - from.time;
    double offset = p_time_sec - from.time;
    // Adding the length puts the first key into the next round. With length 4 and keys at 1 and 3,
    // the span is 1 - 3 + 4 = 2. At 3.5 the offset is 0.5 and the weight 0.25; at 0.5 the offset
    // is 0.5 - 3 + 4 = 1.5 and the weight 0.75.
    if (across_loop) {
        span += length;
        offset = at < 0 ? offset + length : offset;
    }
    // A transition of 0 holds the earlier key until the next one, as do values that can't be
    // blended.
    if (!is_interpolable(from.value, to.value) || from.transition == 0) {
        return from.value;
    }
    // The span can be 0, for example across the loop when keys sit at 0 and at the very end; the
    // weight is then 0 and the earlier key wins.
    double weight = span > 0 ? offset / span : 0;
    // The transition belongs to the key that the stretch starts from. 1 is linear, so the curve is
    // skipped.
    if (from.transition != 1) {
        weight = ease(weight, from.transition);
    }
    // These two modes change the result for plain numbers; vectors, rotations and colours ignore
    // the flag.
    const bool angle =
        track->interpolation == INTERPOLATION_LINEAR_ANGLE || track->interpolation == INTERPOLATION_CUBIC_ANGLE;
    return interpolate(from.value, to.value, weight, angle);
}

// ---- the animation ----

void Animation::set_length(double p_time_sec) {
    // Zero and negative lengths become 0.001. Keys beyond a shortened length are not removed.
    length = std::max(p_time_sec, MIN_LENGTH);
    emit_changed();
}

double Animation::get_length() const {
    return length;
}

void Animation::set_loop_mode(Animation::LoopMode p_loop_mode) {
    loop_mode = p_loop_mode;
    emit_changed();
}

Animation::LoopMode Animation::get_loop_mode() const {
    return loop_mode;
}

void Animation::set_step(double p_size_sec) {
    step = p_size_sec;
    emit_changed();
}

double Animation::get_step() const {
    return step;
}

void Animation::clear() {
    // Tracks, loop mode and length are reset; step keeps its value.
    tracks.clear();
    loop_mode = LOOP_NONE;
    length = 1;
    _tracks_changed();
}

void Animation::copy_track(int32_t p_track_idx, const Ref<Animation> &p_to_animation) {
    ERR_FAIL_COND(p_to_animation.is_null());
    const Track *track = _track(p_track_idx);
    if (track == nullptr) {
        return;
    }
    // Appends a full copy with keys and settings, so later edits to either track's key list leave
    // the other alone. The change is announced by the receiving animation, not by this one.
    p_to_animation->tracks.push_back(*track);
    p_to_animation->_tracks_changed();
}

// ---- stored form ----

bool Animation::_set(const StringName &p_name, const Variant &p_value) {
    int64_t index = 0;
    String what;
    // False means the name is not a track property, leaving it for others to handle.
    if (!engine::split_indexed_property(p_name, "tracks", index, what)) {
        return false;
    }
    // The type comes first in the stored form, and makes the track.
    if (index == get_track_count() && what == "type") {
        TrackType type;
        // An unknown name adds no track, so the other properties stored for that index fail the
        // check below.
        ERR_FAIL_COND_V_MSG(!track_type_from_name(p_value, type), false,
                            String("Unknown animation track type: \"") + String(p_value) + "\".");
        add_track(type);
        return true;
    }
    ERR_FAIL_INDEX_V(index, int64_t(get_track_count()), false);
    return _set_track_property(tracks[size_t(index)], what, p_value);
}

bool Animation::_set_track_property(Track &p_track, const String &p_what, const Variant &p_value) {
    if (p_what == "path") {
        p_track.path = NodePath(p_value);
    } else if (p_what == "interp") {
        p_track.interpolation = InterpolationType(int64_t(p_value));
    } else if (p_what == "loop_wrap") {
        p_track.loop_wrap = bool(p_value);
    } else if (p_what == "imported") {
        p_track.imported = bool(p_value);
    } else if (p_what == "enabled") {
        p_track.enabled = bool(p_value);
    } else if (p_what == "update" && p_track.type == TYPE_VALUE) {
        // Clamped, so a stored number outside the known modes becomes the nearest valid one. On a
        // track of another type, "update" is refused as an unknown property.
        p_track.update_mode = UpdateMode(Math::clamp<int64_t>(int64_t(p_value), UPDATE_CONTINUOUS, UPDATE_CAPTURE));
    } else if (p_what == "keys") {
        // Returns directly, because _set_keys announces the change itself and may fail.
        return _set_keys(p_track, p_value);
    } else {
        return false;
    }
    _tracks_changed();
    return true;
}

bool Animation::_set_keys(Track &p_track, const Variant &p_value) {
    ERR_FAIL_COND_V_MSG(stores_packed_keys(p_track.type), false,
                        String("The keys of a \"") + TRACK_TYPE_NAMES[p_track.type] +
                            "\" track are a packed float array, which the layer cannot read yet.");
    ERR_FAIL_COND_V_MSG(p_value.get_type() != Variant::DICTIONARY, false,
                        "Animation keys must be a Dictionary with \"times\" and \"values\".");
    const Dictionary stored = p_value;
    // Everything is checked before the old keys are cleared, so malformed input leaves the track
    // as it was.
    ERR_FAIL_COND_V(!stored.has("times"), false);
    ERR_FAIL_COND_V(!stored.has("values"), false);
    std::vector<double> times;
    if (!read_float_list(stored["times"], "times", times)) {
        return false;
    }
    const Array values = stored["values"];
    // The lists are parallel: entry i of each one describes key i, so their lengths must agree.
    ERR_FAIL_COND_V(int64_t(times.size()) != values.size(), false);
    // Transitions are optional; without them every key gets 1, which is linear. If they are
    // present, read_float_list clears these defaults first.
    std::vector<double> transitions(times.size(), 1.0);
    if (stored.has("transitions")) {
        if (!read_float_list(stored["transitions"], "transitions", transitions)) {
            return false;
        }
        ERR_FAIL_COND_V(transitions.size() != times.size(), false);
    }
    p_track.keys.clear();
    // Keys at equal times all stay, unlike with track_insert_key. The stable sort keeps them in
    // stored order, and sampling at that time starts from the last of them.
    for (size_t i = 0; i < times.size(); i++) {
        p_track.keys.push_back(Key{times[i], transitions[i], values[int64_t(i)]});
    }
    // The engine's files list keys in time order; a hand-written one may not.
    std::stable_sort(p_track.keys.begin(), p_track.keys.end(),
                     [](const Key &p_a, const Key &p_b) { return p_a.time < p_b.time; });
    if (p_track.type == TYPE_VALUE && stored.has("update")) {
        // Goes through _set_track_property to get the same clamping as the separate "update"
        // property.
        _set_track_property(p_track, "update", stored["update"]);
    }
    _tracks_changed();
    return true;
}

bool Animation::_get(const StringName &p_name, Variant &r_ret) const {
    int64_t index = 0;
    String what;
    // A bad index gives a plain false without an error, since here it just means that no such
    // property exists.
    if (!engine::split_indexed_property(p_name, "tracks", index, what) || index < 0 || index >= get_track_count()) {
        return false;
    }
    return _get_track_property(tracks[size_t(index)], what, r_ret);
}

bool Animation::_get_track_property(const Track &p_track, const String &p_what, Variant &r_ret) const {
    if (p_what == "type") {
        r_ret = String(TRACK_TYPE_NAMES[p_track.type]);
    } else if (p_what == "path") {
        r_ret = p_track.path;
    } else if (p_what == "interp") {
        r_ret = int64_t(p_track.interpolation);
    } else if (p_what == "loop_wrap") {
        r_ret = p_track.loop_wrap;
    } else if (p_what == "imported") {
        r_ret = p_track.imported;
    } else if (p_what == "enabled") {
        r_ret = p_track.enabled;
    } else if (p_what == "update" && p_track.type == TYPE_VALUE) {
        // Enums are written as integers, the form that _set_track_property reads back.
        r_ret = int64_t(p_track.update_mode);
    } else if (p_what == "keys" && !stores_packed_keys(p_track.type)) {
        // Refused for the packed types, matching what _set_keys refuses to read.
        r_ret = _get_keys(p_track);
    } else {
        return false;
    }
    return true;
}

Variant Animation::_get_keys(const Track &p_track) const {
    Array times;
    Array transitions;
    Array values;
    // Builds the parallel lists that _set_keys expects. They are plain Arrays, which
    // read_float_list accepts along with the packed kinds.
    for (const Key &key : p_track.keys) {
        times.push_back(key.time);
        transitions.push_back(key.transition);
        values.push_back(key.value);
    }
    Dictionary stored;
    stored["times"] = times;
    stored["transitions"] = transitions;
    // Repeats the track's update mode inside the keys, where _set_keys looks for it on value
    // tracks.
    if (p_track.type == TYPE_VALUE) {
        stored["update"] = int64_t(p_track.update_mode);
    }
    stored["values"] = values;
    return stored;
}

void Animation::_bind_methods() {
    // DEFVAL supplies the last argument when a script leaves it out; -1 makes add_track append.
    ClassDB::bind_method(D_METHOD("add_track", "type", "at_position"), &Animation::add_track, DEFVAL(-1));
    ClassDB::bind_method(D_METHOD("remove_track", "track_idx"), &Animation::remove_track);
    ClassDB::bind_method(D_METHOD("get_track_count"), &Animation::get_track_count);
    ClassDB::bind_method(D_METHOD("track_get_type", "track_idx"), &Animation::track_get_type);
    ClassDB::bind_method(D_METHOD("track_get_path", "track_idx"), &Animation::track_get_path);
    ClassDB::bind_method(D_METHOD("track_set_path", "track_idx", "path"), &Animation::track_set_path);
    ClassDB::bind_method(D_METHOD("find_track", "path", "type"), &Animation::find_track);
    ClassDB::bind_method(D_METHOD("track_move_up", "track_idx"), &Animation::track_move_up);
    ClassDB::bind_method(D_METHOD("track_move_down", "track_idx"), &Animation::track_move_down);
    ClassDB::bind_method(D_METHOD("track_move_to", "track_idx", "to_idx"), &Animation::track_move_to);
    ClassDB::bind_method(D_METHOD("track_swap", "track_idx", "with_idx"), &Animation::track_swap);
    ClassDB::bind_method(D_METHOD("track_set_imported", "track_idx", "imported"), &Animation::track_set_imported);
    ClassDB::bind_method(D_METHOD("track_is_imported", "track_idx"), &Animation::track_is_imported);
    ClassDB::bind_method(D_METHOD("track_set_enabled", "track_idx", "enabled"), &Animation::track_set_enabled);
    ClassDB::bind_method(D_METHOD("track_is_enabled", "track_idx"), &Animation::track_is_enabled);
    // The default transition of 1 gives a linear stretch after the new key.
    ClassDB::bind_method(D_METHOD("track_insert_key", "track_idx", "time", "key", "transition"),
                         &Animation::track_insert_key, DEFVAL(1));
    ClassDB::bind_method(D_METHOD("track_remove_key", "track_idx", "key_idx"), &Animation::track_remove_key);
    ClassDB::bind_method(D_METHOD("track_remove_key_at_time", "track_idx", "time"),
                         &Animation::track_remove_key_at_time);
    ClassDB::bind_method(D_METHOD("track_set_key_value", "track_idx", "key", "value"), &Animation::track_set_key_value);
    ClassDB::bind_method(D_METHOD("track_set_key_transition", "track_idx", "key_idx", "transition"),
                         &Animation::track_set_key_transition);
    ClassDB::bind_method(D_METHOD("track_set_key_time", "track_idx", "key_idx", "time"),
                         &Animation::track_set_key_time);
    ClassDB::bind_method(D_METHOD("track_get_key_transition", "track_idx", "key_idx"),
                         &Animation::track_get_key_transition);
    ClassDB::bind_method(D_METHOD("track_get_key_count", "track_idx"), &Animation::track_get_key_count);
    ClassDB::bind_method(D_METHOD("track_get_key_value", "track_idx", "key_idx"), &Animation::track_get_key_value);
    ClassDB::bind_method(D_METHOD("track_get_key_time", "track_idx", "key_idx"), &Animation::track_get_key_time);
    ClassDB::bind_method(D_METHOD("track_set_interpolation_type", "track_idx", "interpolation"),
                         &Animation::track_set_interpolation_type);
    ClassDB::bind_method(D_METHOD("track_get_interpolation_type", "track_idx"),
                         &Animation::track_get_interpolation_type);
    ClassDB::bind_method(D_METHOD("track_set_interpolation_loop_wrap", "track_idx", "interpolation"),
                         &Animation::track_set_interpolation_loop_wrap);
    ClassDB::bind_method(D_METHOD("track_get_interpolation_loop_wrap", "track_idx"),
                         &Animation::track_get_interpolation_loop_wrap);
    ClassDB::bind_method(D_METHOD("value_track_set_update_mode", "track_idx", "mode"),
                         &Animation::value_track_set_update_mode);
    ClassDB::bind_method(D_METHOD("value_track_get_update_mode", "track_idx"), &Animation::value_track_get_update_mode);
    ClassDB::bind_method(D_METHOD("value_track_interpolate", "track_idx", "time_sec"),
                         &Animation::value_track_interpolate);
    ClassDB::bind_method(D_METHOD("set_length", "time_sec"), &Animation::set_length);
    ClassDB::bind_method(D_METHOD("get_length"), &Animation::get_length);
    ClassDB::bind_method(D_METHOD("set_loop_mode", "loop_mode"), &Animation::set_loop_mode);
    ClassDB::bind_method(D_METHOD("get_loop_mode"), &Animation::get_loop_mode);
    ClassDB::bind_method(D_METHOD("set_step", "size_sec"), &Animation::set_step);
    ClassDB::bind_method(D_METHOD("get_step"), &Animation::get_step);
    ClassDB::bind_method(D_METHOD("clear"), &Animation::clear);
    ClassDB::bind_method(D_METHOD("copy_track", "track_idx", "to_animation"), &Animation::copy_track);

    // The hint guides the inspector; it is set_length that enforces the 0.001 minimum for calls
    // from code.
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "length", PROPERTY_HINT_RANGE, "0.001,99999,0.001,suffix:s"),
                 "set_length", "get_length");
    // The names match the enum values by position, so their order must follow LoopMode.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "loop_mode", PROPERTY_HINT_ENUM, "None,Linear,Ping-Pong"), "set_loop_mode",
                 "get_loop_mode");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "step", PROPERTY_HINT_RANGE, "0,4096,0.001,suffix:s"), "set_step",
                 "get_step");

    // The track types stand in the same order as TRACK_TYPE_NAMES; a new type needs its entry
    // there as well, or writing its name would read past the table.
    BIND_ENUM_CONSTANT(TYPE_VALUE);
    BIND_ENUM_CONSTANT(TYPE_POSITION_3D);
    BIND_ENUM_CONSTANT(TYPE_ROTATION_3D);
    BIND_ENUM_CONSTANT(TYPE_SCALE_3D);
    BIND_ENUM_CONSTANT(TYPE_BLEND_SHAPE);
    BIND_ENUM_CONSTANT(TYPE_METHOD);
    BIND_ENUM_CONSTANT(TYPE_BEZIER);
    BIND_ENUM_CONSTANT(TYPE_AUDIO);
    BIND_ENUM_CONSTANT(TYPE_ANIMATION);
    BIND_ENUM_CONSTANT(INTERPOLATION_NEAREST);
    BIND_ENUM_CONSTANT(INTERPOLATION_LINEAR);
    BIND_ENUM_CONSTANT(INTERPOLATION_CUBIC);
    BIND_ENUM_CONSTANT(INTERPOLATION_LINEAR_ANGLE);
    BIND_ENUM_CONSTANT(INTERPOLATION_CUBIC_ANGLE);
    BIND_ENUM_CONSTANT(UPDATE_CONTINUOUS);
    BIND_ENUM_CONSTANT(UPDATE_DISCRETE);
    BIND_ENUM_CONSTANT(UPDATE_CAPTURE);
    BIND_ENUM_CONSTANT(LOOP_NONE);
    BIND_ENUM_CONSTANT(LOOP_LINEAR);
    BIND_ENUM_CONSTANT(LOOP_PINGPONG);
}

} // namespace godot
