/*
 * Holds named animation libraries and writes the value tracks of an animation to properties of the
 * root node or of nodes found from it. A name is split to find its library, then looked up inside
 * that library. The internal process notifications, or advance, lead to _process_animation, which
 * is empty here and which AnimationPlayer fills in to pick a time and call _apply_animation.
 * Library changes end in _libraries_changed, which forgets the warnings already given and sends
 * the signals. Processing runs only while it is asked for, the mixer is active and the callback
 * mode isn't manual.
 */
#include <godot_cpp/classes/animation_mixer.hpp>

#include "scene/resources/animation_names.h"

#include <godot_cpp/classes/animation.hpp>
#include <godot_cpp/classes/animation_library.hpp>
#include <godot_cpp/core/error_macros.hpp>

#include <algorithm>

namespace godot {

namespace {

// "lib/anim" names animation "anim" of library "lib"; a name without a slash is in the default library.
std::pair<StringName, StringName> split_animation_name(const StringName &p_name) {
    const String name = p_name;
    // find returns the first slash, so "a/b/c" gives library "a" and animation "b/c"; "walk" gives
    // an empty library name and "walk".
    const int64_t slash = name.find("/");
    if (slash < 0) {
        return {StringName(), p_name};
    }
    return {StringName(name.substr(0, slash)), StringName(name.substr(slash + 1))};
}

// Undoes split_animation_name: "lib" and "walk" give "lib/walk", while the empty library name adds
// no slash and gives "walk".
StringName full_animation_name(const StringName &p_library, const StringName &p_animation) {
    return p_library.is_empty() ? p_animation : StringName(String(p_library) + "/" + String(p_animation));
}

} // namespace

AnimationMixer::AnimationMixer() = default;

AnimationMixer::~AnimationMixer() = default;

void AnimationMixer::_notification(int p_what) {
    switch (p_what) {
    case NOTIFICATION_INTERNAL_PROCESS:
        if (active && callback_mode_process == ANIMATION_CALLBACK_MODE_PROCESS_IDLE) {
            _process_animation(get_process_delta_time());
        }
        break;
    case NOTIFICATION_INTERNAL_PHYSICS_PROCESS:
        if (active && callback_mode_process == ANIMATION_CALLBACK_MODE_PROCESS_PHYSICS) {
            _process_animation(get_physics_process_delta_time());
        }
        break;
    case NOTIFICATION_EXIT_TREE:
        clear_caches();
        break;
    default:
        break;
    }
}

void AnimationMixer::_process_animation(double) {}

// ---- libraries ----

Error AnimationMixer::add_animation_library(const StringName &p_name, const Ref<AnimationLibrary> &p_library) {
    // Three rules hold for the list from here on: no null library, no name twice and no library
    // twice. The lookups below use library.library without a null check and stop at the first
    // match because of them.
    ERR_FAIL_COND_V(p_library.is_null(), ERR_INVALID_PARAMETER);
    ERR_FAIL_COND_V_MSG(!engine::is_valid_library_name(p_name), ERR_INVALID_PARAMETER,
                        String("Invalid animation library name: '") + String(p_name) + "'.");
    for (const Library &library : libraries) {
        ERR_FAIL_COND_V_MSG(library.name == p_name, ERR_ALREADY_EXISTS,
                            String("Can't add animation library twice with name: ") + String(p_name));
        ERR_FAIL_COND_V_MSG(library.library == p_library, ERR_ALREADY_EXISTS,
                            String("Can't add animation library twice (adding as '") + String(p_name) +
                                "', exists as '" + String(library.name) + "').");
    }
    // Kept in name order, as the engine lists them.
    const auto after = std::find_if(libraries.begin(), libraries.end(),
                                    [&](const Library &p_library) { return String(p_name) < String(p_library.name); });
    // after is the first library whose name sorts later, or the end; with "a" and "c" stored, "b"
    // goes in before "c".
    libraries.insert(after, Library{p_name, p_library});
    _libraries_changed();
    return OK;
}

void AnimationMixer::remove_animation_library(const StringName &p_name) {
    const auto found = std::find_if(libraries.begin(), libraries.end(),
                                    [&](const Library &p_library) { return p_library.name == p_name; });
    ERR_FAIL_COND_MSG(found == libraries.end(), String("Animation library not found: ") + String(p_name) + ".");
    libraries.erase(found);
    _libraries_changed();
}

// Takes the library out and adds it again under the new name, which also moves it to its new place
// in the name order. Listeners therefore get the change signals twice. Renaming to the same name
// returns without signals.
void AnimationMixer::rename_animation_library(const StringName &p_name, const StringName &p_newname) {
    if (p_name == p_newname) {
        return;
    }
    // Whatever could make the later add fail is tested before the removal; otherwise a refused
    // name would lose the library.
    ERR_FAIL_COND_MSG(!engine::is_valid_library_name(p_newname),
                      String("Invalid animation library name: '") + String(p_newname) + "'.");
    ERR_FAIL_COND_MSG(has_animation_library(p_newname),
                      String("Animation library name already exists: ") + String(p_newname) + ".");
    const Ref<AnimationLibrary> library = get_animation_library(p_name);
    ERR_FAIL_COND(library.is_null());
    remove_animation_library(p_name);
    add_animation_library(p_newname, library);
}

bool AnimationMixer::has_animation_library(const StringName &p_name) const {
    return std::any_of(libraries.begin(), libraries.end(),
                       [&](const Library &p_library) { return p_library.name == p_name; });
}

Ref<AnimationLibrary> AnimationMixer::get_animation_library(const StringName &p_name) const {
    for (const Library &library : libraries) {
        if (library.name == p_name) {
            return library.library;
        }
    }
    ERR_FAIL_V_MSG(Ref<AnimationLibrary>(), String("Animation library not found: ") + String(p_name) + ".");
}

TypedArray<StringName> AnimationMixer::get_animation_library_list() const {
    TypedArray<StringName> list;
    for (const Library &library : libraries) {
        list.push_back(library.name);
    }
    return list;
}

// Looks in one library, not in all: "walk" is found only in the library with the empty name, even
// if "lib" has a "walk" too. A missing library gives false without an error.
bool AnimationMixer::has_animation(const StringName &p_name) const {
    const auto [library_name, animation_name] = split_animation_name(p_name);
    for (const Library &library : libraries) {
        if (library.name == library_name) {
            return library.library->has_animation(animation_name);
        }
    }
    return false;
}

Ref<Animation> AnimationMixer::get_animation(const StringName &p_name) const {
    // Passing has_animation proves that the library exists, so the result of get_animation_library
    // can be used below without a null test.
    ERR_FAIL_COND_V_MSG(!has_animation(p_name), Ref<Animation>(),
                        String("Animation not found: \"") + String(p_name) + "\".");
    const auto [library_name, animation_name] = split_animation_name(p_name);
    return get_animation_library(library_name)->get_animation(animation_name);
}

// Compares references, not contents, and returns the full name that get_animation accepts. If the
// same animation sits in two places, the first in library order wins; none found gives an empty
// name.
StringName AnimationMixer::find_animation(const Ref<Animation> &p_animation) const {
    for (const Library &library : libraries) {
        const TypedArray<StringName> names = library.library->get_animation_list();
        for (int64_t i = 0; i < names.size(); i++) {
            if (library.library->get_animation(names[i]) == p_animation) {
                return full_animation_name(library.name, names[i]);
            }
        }
    }
    return StringName();
}

// An empty result has two meanings: the animation wasn't found, or it is in the library with the
// empty name.
StringName AnimationMixer::find_animation_library(const Ref<Animation> &p_animation) const {
    const StringName name = find_animation(p_animation);
    return name.is_empty() ? StringName() : split_animation_name(name).first;
}

Dictionary AnimationMixer::_get_libraries() const {
    Dictionary stored;
    for (const Library &library : libraries) {
        stored[library.name] = library.library;
    }
    return stored;
}

// Replaces the whole list. Entries pass through add_animation_library, so a null or repeated
// library is reported and left out while the others still go in.
void AnimationMixer::_set_libraries(const Dictionary &p_libraries) {
    libraries.clear();
    const Array names = p_libraries.keys();
    for (int64_t i = 0; i < names.size(); i++) {
        add_animation_library(names[i], Ref<AnimationLibrary>(p_libraries[names[i]]));
    }
    // Each successful add has sent the signals already; this last call covers an empty dictionary,
    // where clearing the list is the only change.
    _libraries_changed();
}

void AnimationMixer::_libraries_changed() {
    clear_caches();
    emit_signal("animation_libraries_updated");
    emit_signal("animation_list_changed");
}

// ---- settings ----

void AnimationMixer::set_active(bool p_active) {
    if (active == p_active) {
        return;
    }
    // Stored before _set_process, which reads it. The forced call is needed because processing
    // itself hasn't changed and would make _set_process return early.
    active = p_active;
    _set_process(processing, true);
    if (!active && is_inside_tree()) {
        clear_caches();
    }
}

bool AnimationMixer::is_active() const {
    return active;
}

void AnimationMixer::set_deterministic(bool p_deterministic) {
    deterministic = p_deterministic;
}

bool AnimationMixer::is_deterministic() const {
    return deterministic;
}

// Track paths are resolved from the root node, so warnings given for the old root no longer count.
void AnimationMixer::set_root_node(const NodePath &p_path) {
    root_node = p_path;
    clear_caches();
}

NodePath AnimationMixer::get_root_node() const {
    return root_node;
}

void AnimationMixer::set_callback_mode_process(AnimationMixer::AnimationCallbackModeProcess p_mode) {
    callback_mode_process = p_mode;
    _set_process(processing, true);
}

AnimationMixer::AnimationCallbackModeProcess AnimationMixer::get_callback_mode_process() const {
    return callback_mode_process;
}

void AnimationMixer::set_callback_mode_method(AnimationMixer::AnimationCallbackModeMethod p_mode) {
    callback_mode_method = p_mode;
}

AnimationMixer::AnimationCallbackModeMethod AnimationMixer::get_callback_mode_method() const {
    return callback_mode_method;
}

// processing holds what was asked for, not what runs. With a request of true, an inactive mixer
// gets neither notification but keeps processing at true, so set_active(true) resumes by itself.
// In idle mode the first switch is on and the second off, in physics mode the reverse; in manual
// mode both are off and advance must do the work.
void AnimationMixer::_set_process(bool p_process, bool p_force) {
    if (processing == p_process && !p_force) {
        return;
    }
    set_process_internal(p_process && active && callback_mode_process == ANIMATION_CALLBACK_MODE_PROCESS_IDLE);
    set_physics_process_internal(p_process && active &&
                                 callback_mode_process == ANIMATION_CALLBACK_MODE_PROCESS_PHYSICS);
    processing = p_process;
}

// Steps by p_time whatever the callback mode, and even while inactive, since the tests for both
// are in _notification.
void AnimationMixer::advance(double p_time) {
    _process_animation(p_time);
}

void AnimationMixer::clear_caches() {
    reported_tracks.clear();
    emit_signal("caches_cleared");
}

// ---- applying tracks ----

void AnimationMixer::_apply_animation(const StringName &p_name, const Ref<Animation> &p_animation, double p_time) {
    Node *root = get_node_or_null(root_node);
    if (root == nullptr) {
        // -1 stands for the root node; track numbers start at 0, so the two can't clash in the
        // record of warnings.
        if (_report_once(p_animation, -1)) {
            WARN_PRINT(String(get_name()) + ": the root node \"" + String(root_node) + "\" was not found.");
        }
        return;
    }
    for (int32_t track = 0; track < p_animation->get_track_count(); track++) {
        // Skips tracks of other types, disabled ones and those without keys, for which there is no
        // value to interpolate.
        if (p_animation->track_get_type(track) != Animation::TYPE_VALUE || !p_animation->track_is_enabled(track) ||
            p_animation->track_get_key_count(track) == 0) {
            continue;
        }
        Node *target = _resolve_track(root, p_name, p_animation, track);
        if (target != nullptr) {
            // Subname 0 exists because _resolve_track returns a node only for a path with exactly
            // one subname.
            target->set(p_animation->track_get_path(track).get_subname(0),
                        p_animation->value_track_interpolate(track, p_time));
        }
    }
}

// Tracks name a property of a node: "Path/To/Node:property", the path relative to the root node.
Node *AnimationMixer::_resolve_track(Node *p_root, const StringName &p_name, const Ref<Animation> &p_animation,
                                     int32_t p_track) {
    // ":visible" has no names and means the root itself; "Arm/Hand:position" is looked up from the
    // root. "Arm:position:x" has two subnames and is turned down even if Arm exists.
    const NodePath path = p_animation->track_get_path(p_track);
    // Node lookups walk a path's names and pass over its subnames, so the track's path serves as it is.
    Node *target = path.get_name_count() == 0 ? p_root : p_root->get_node_or_null(path);
    if (target != nullptr && path.get_subname_count() == 1) {
        return target;
    }
    if (_report_once(p_animation, p_track)) {
        WARN_PRINT(String(get_name()) + ": '" + String(p_name) + "', couldn't resolve track: '" + String(path) +
                   (target != nullptr ? "' (only a property of a node is animated)." : "'."));
    }
    return nullptr;
}

// True the first time a pair of animation and track is seen, false from then until clear_caches.
// Without it a broken track would warn at every processed step. The instance id is kept rather
// than a reference, so the record doesn't keep an animation alive.
bool AnimationMixer::_report_once(const Ref<Animation> &p_animation, int32_t p_track) {
    const std::pair<uint64_t, int32_t> key(p_animation->get_instance_id(), p_track);
    if (std::find(reported_tracks.begin(), reported_tracks.end(), key) != reported_tracks.end()) {
        return false;
    }
    reported_tracks.push_back(key);
    return true;
}

void AnimationMixer::_bind_methods() {
    ClassDB::bind_method(D_METHOD("add_animation_library", "name", "library"), &AnimationMixer::add_animation_library);
    ClassDB::bind_method(D_METHOD("remove_animation_library", "name"), &AnimationMixer::remove_animation_library);
    ClassDB::bind_method(D_METHOD("rename_animation_library", "name", "newname"),
                         &AnimationMixer::rename_animation_library);
    ClassDB::bind_method(D_METHOD("has_animation_library", "name"), &AnimationMixer::has_animation_library);
    ClassDB::bind_method(D_METHOD("get_animation_library", "name"), &AnimationMixer::get_animation_library);
    ClassDB::bind_method(D_METHOD("get_animation_library_list"), &AnimationMixer::get_animation_library_list);
    ClassDB::bind_method(D_METHOD("has_animation", "name"), &AnimationMixer::has_animation);
    ClassDB::bind_method(D_METHOD("get_animation", "name"), &AnimationMixer::get_animation);
    ClassDB::bind_method(D_METHOD("find_animation", "animation"), &AnimationMixer::find_animation);
    ClassDB::bind_method(D_METHOD("find_animation_library", "animation"), &AnimationMixer::find_animation_library);
    ClassDB::bind_method(D_METHOD("set_active", "active"), &AnimationMixer::set_active);
    ClassDB::bind_method(D_METHOD("is_active"), &AnimationMixer::is_active);
    ClassDB::bind_method(D_METHOD("set_deterministic", "deterministic"), &AnimationMixer::set_deterministic);
    ClassDB::bind_method(D_METHOD("is_deterministic"), &AnimationMixer::is_deterministic);
    ClassDB::bind_method(D_METHOD("set_root_node", "path"), &AnimationMixer::set_root_node);
    ClassDB::bind_method(D_METHOD("get_root_node"), &AnimationMixer::get_root_node);
    ClassDB::bind_method(D_METHOD("set_callback_mode_process", "mode"), &AnimationMixer::set_callback_mode_process);
    ClassDB::bind_method(D_METHOD("get_callback_mode_process"), &AnimationMixer::get_callback_mode_process);
    ClassDB::bind_method(D_METHOD("set_callback_mode_method", "mode"), &AnimationMixer::set_callback_mode_method);
    ClassDB::bind_method(D_METHOD("get_callback_mode_method"), &AnimationMixer::get_callback_mode_method);
    ClassDB::bind_method(D_METHOD("advance", "delta"), &AnimationMixer::advance);
    ClassDB::bind_method(D_METHOD("clear_caches"), &AnimationMixer::clear_caches);
    ClassDB::bind_method(D_METHOD("_get_libraries"), &AnimationMixer::_get_libraries);
    ClassDB::bind_method(D_METHOD("_set_libraries", "libraries"), &AnimationMixer::_set_libraries);

    // Stored with the scene but not shown in the inspector. The accessors are given by name, so
    // they must be bound above first.
    ADD_PROPERTY(PropertyInfo(Variant::DICTIONARY, "libraries", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NO_EDITOR),
                 "_set_libraries", "_get_libraries");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "active"), "set_active", "is_active");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "deterministic"), "set_deterministic", "is_deterministic");
    ADD_PROPERTY(PropertyInfo(Variant::NODE_PATH, "root_node"), "set_root_node", "get_root_node");
    // The hint's names stand for 0, 1 and 2 in order, so they must follow the values of the enum.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "callback_mode_process", PROPERTY_HINT_ENUM, "Physics,Idle,Manual"),
                 "set_callback_mode_process", "get_callback_mode_process");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "callback_mode_method", PROPERTY_HINT_ENUM, "Deferred,Immediate"),
                 "set_callback_mode_method", "get_callback_mode_method");

    const PropertyInfo anim_name(Variant::STRING_NAME, "anim_name");
    ADD_SIGNAL(MethodInfo("animation_list_changed"));
    ADD_SIGNAL(MethodInfo("animation_libraries_updated"));
    ADD_SIGNAL(MethodInfo("animation_finished", anim_name));
    ADD_SIGNAL(MethodInfo("animation_started", anim_name));
    ADD_SIGNAL(MethodInfo("caches_cleared"));

    BIND_ENUM_CONSTANT(ANIMATION_CALLBACK_MODE_PROCESS_PHYSICS);
    BIND_ENUM_CONSTANT(ANIMATION_CALLBACK_MODE_PROCESS_IDLE);
    BIND_ENUM_CONSTANT(ANIMATION_CALLBACK_MODE_PROCESS_MANUAL);
    BIND_ENUM_CONSTANT(ANIMATION_CALLBACK_MODE_METHOD_DEFERRED);
    BIND_ENUM_CONSTANT(ANIMATION_CALLBACK_MODE_METHOD_IMMEDIATE);
}

} // namespace godot
