#pragma once

#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/dictionary.hpp>
#include <godot_cpp/variant/node_path.hpp>
#include <godot_cpp/variant/string_name.hpp>
#include <godot_cpp/variant/typed_array.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace godot {

class Animation;
class AnimationLibrary;

// What players have in common: the animation libraries, the node the tracks' paths start from, and when they
// advance.
class AnimationMixer : public Node {
    GDCLASS(AnimationMixer, Node)

    friend class AnimationPlayer;

public:
    enum AnimationCallbackModeProcess {
        ANIMATION_CALLBACK_MODE_PROCESS_PHYSICS = 0,
        ANIMATION_CALLBACK_MODE_PROCESS_IDLE = 1,
        ANIMATION_CALLBACK_MODE_PROCESS_MANUAL = 2,
    };

    enum AnimationCallbackModeMethod {
        ANIMATION_CALLBACK_MODE_METHOD_DEFERRED = 0,
        ANIMATION_CALLBACK_MODE_METHOD_IMMEDIATE = 1,
    };

    AnimationMixer();
    ~AnimationMixer() override;

    // The default library has the empty name; the animations of library "lib" are named "lib/anim".
    Error add_animation_library(const StringName &p_name, const Ref<AnimationLibrary> &p_library);
    void remove_animation_library(const StringName &p_name);
    void rename_animation_library(const StringName &p_name, const StringName &p_newname);
    bool has_animation_library(const StringName &p_name) const;
    Ref<AnimationLibrary> get_animation_library(const StringName &p_name) const;
    // In alphabetical order.
    TypedArray<StringName> get_animation_library_list() const;
    bool has_animation(const StringName &p_name) const;
    Ref<Animation> get_animation(const StringName &p_name) const;
    StringName find_animation(const Ref<Animation> &p_animation) const;
    StringName find_animation_library(const Ref<Animation> &p_animation) const;

    void set_active(bool p_active);
    bool is_active() const;
    void set_deterministic(bool p_deterministic);
    bool is_deterministic() const;
    void set_root_node(const NodePath &p_path);
    NodePath get_root_node() const;
    void set_callback_mode_process(AnimationMixer::AnimationCallbackModeProcess p_mode);
    AnimationMixer::AnimationCallbackModeProcess get_callback_mode_process() const;
    void set_callback_mode_method(AnimationMixer::AnimationCallbackModeMethod p_mode);
    AnimationMixer::AnimationCallbackModeMethod get_callback_mode_method() const;

    // Moves the playback on by the time and applies it at once, whatever the process callback mode.
    void advance(double p_time);
    void clear_caches();

protected:
    static void _bind_methods();
    void _notification(int p_what);

private:
    struct Library {
        StringName name;
        Ref<AnimationLibrary> library;
    };

    std::vector<Library> libraries;
    NodePath root_node = NodePath("..");
    AnimationCallbackModeProcess callback_mode_process = ANIMATION_CALLBACK_MODE_PROCESS_IDLE;
    AnimationCallbackModeMethod callback_mode_method = ANIMATION_CALLBACK_MODE_METHOD_DEFERRED;
    bool active = true;
    bool deterministic = false;
    bool processing = false;
    // Tracks already reported as unresolved (animation instance id, track), until the caches are cleared.
    std::vector<std::pair<uint64_t, int32_t>> reported_tracks;

    // What a player does with the time it is given.
    virtual void _process_animation(double p_delta);
    // Turns the internal processing of the callback mode on or off.
    void _set_process(bool p_process, bool p_force = false);
    // Sets the properties the animation's value tracks have at the time on the nodes below the root node.
    void _apply_animation(const StringName &p_name, const Ref<Animation> &p_animation, double p_time);
    Node *_resolve_track(Node *p_root, const StringName &p_name, const Ref<Animation> &p_animation, int32_t p_track);
    bool _report_once(const Ref<Animation> &p_animation, int32_t p_track);
    void _libraries_changed();
    // The stored form, the "libraries" property: library name to library.
    Dictionary _get_libraries() const;
    void _set_libraries(const Dictionary &p_libraries);
};

} // namespace godot
