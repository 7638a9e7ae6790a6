/*
 * Keeps named animations in a vector and tells listeners when an entry is added, removed, renamed
 * or changed. Lookups go through _find, a linear search by name; add_animation replaces an entry
 * with the same name and rename_animation refuses a taken one, so a name stays unique. While an
 * entry is in the vector, _watch keeps its animation connected, and _animation_changed passes that
 * animation's signal on under its library name. Saving and loading go through _get_data and
 * _set_data, which turn the vector into a dictionary and back.
 */
#include <godot_cpp/classes/animation_library.hpp>

#include "scene/resources/animation_names.h"

#include <godot_cpp/classes/animation.hpp>
#include <godot_cpp/core/error_macros.hpp>

#include <algorithm>

namespace godot {

namespace {

String not_found(const StringName &p_name) {
    return String("Animation not found: \"") + String(p_name) + "\".";
}

} // namespace

AnimationLibrary::AnimationLibrary() = default;

AnimationLibrary::~AnimationLibrary() = default;

// Returns animations.end() when no entry matches, which callers must test before dereferencing. A
// later push_back or erase can invalidate the iterator.
std::vector<AnimationLibrary::Entry>::iterator AnimationLibrary::_find(const StringName &p_name) {
    return std::find_if(animations.begin(), animations.end(),
                        [&](const Entry &p_entry) { return p_entry.name == p_name; });
}

std::vector<AnimationLibrary::Entry>::const_iterator AnimationLibrary::_find(const StringName &p_name) const {
    return std::find_if(animations.begin(), animations.end(),
                        [&](const Entry &p_entry) { return p_entry.name == p_name; });
}

// The entry's name is bound into the callable because the animation's own signal does not say
// which entry it belongs to. The bound copy does not follow later edits, so code that alters
// p_entry.name must unwatch first and watch again afterwards.
void AnimationLibrary::_watch(Entry &p_entry, bool p_watch) {
    const Callable changed = callable_mp(this, &AnimationLibrary::_animation_changed).bind(p_entry.name);
    if (p_watch) {
        p_entry.animation->connect("changed", changed);
    } else if (p_entry.animation->is_connected("changed", changed)) {
        p_entry.animation->disconnect("changed", changed);
    }
}

void AnimationLibrary::_animation_changed(const StringName &p_name) {
    emit_signal("animation_changed", p_name);
}

// Both checks run before anything is touched, so a bad name or a null animation leaves an existing
// entry in place. Reusing a name replaces the entry: listeners get animation_removed and then
// animation_added, and the new entry goes to the end of the vector.
Error AnimationLibrary::add_animation(const StringName &p_name, const Ref<Animation> &p_animation) {
    ERR_FAIL_COND_V_MSG(!engine::is_valid_animation_name(p_name), ERR_INVALID_PARAMETER,
                        String("Invalid animation name: '") + String(p_name) + "'.");
    ERR_FAIL_COND_V(p_animation.is_null(), ERR_INVALID_PARAMETER);
    auto existing = _find(p_name);
    if (existing != animations.end()) {
        // Without this, a replaced animation that is still held elsewhere would go on reporting
        // changes under a name that now belongs to another one.
        _watch(*existing, false);
        animations.erase(existing);
        emit_signal("animation_removed", p_name);
    }
    animations.push_back(Entry{p_name, p_animation});
    _watch(animations.back(), true);
    emit_signal("animation_added", p_name);
    return OK;
}

void AnimationLibrary::remove_animation(const StringName &p_name) {
    auto existing = _find(p_name);
    ERR_FAIL_COND_MSG(existing == animations.end(), not_found(p_name));
    // Has to come before the erase, because _watch reads the name and animation out of the entry.
    _watch(*existing, false);
    animations.erase(existing);
    emit_signal("animation_removed", p_name);
}

void AnimationLibrary::rename_animation(const StringName &p_name, const StringName &p_newname) {
    auto existing = _find(p_name);
    ERR_FAIL_COND_MSG(existing == animations.end(), not_found(p_name));
    ERR_FAIL_COND_MSG(!engine::is_valid_animation_name(p_newname),
                      String("Invalid animation name: '") + String(p_newname) + "'.");
    // This also refuses to rename an entry to the name it already has.
    ERR_FAIL_COND_MSG(_find(p_newname) != animations.end(),
                      String("Animation name \"") + String(p_newname) + "\" already exists in library.");
    // Disconnects under the old name and reconnects under the new one; otherwise animation_changed
    // would keep carrying the old name. The entry keeps its place in the vector.
    _watch(*existing, false);
    existing->name = p_newname;
    _watch(*existing, true);
    emit_signal("animation_renamed", p_name, p_newname);
}

bool AnimationLibrary::has_animation(const StringName &p_name) const {
    return _find(p_name) != animations.end();
}

Ref<Animation> AnimationLibrary::get_animation(const StringName &p_name) const {
    auto existing = _find(p_name);
    ERR_FAIL_COND_V_MSG(existing == animations.end(), Ref<Animation>(), not_found(p_name));
    return existing->animation;
}

// Sorts a copy of the names, so the vector keeps its own order, which _get_data follows.
TypedArray<StringName> AnimationLibrary::get_animation_list() const {
    std::vector<StringName> names;
    for (const Entry &entry : animations) {
        names.push_back(entry.name);
    }
    std::sort(names.begin(), names.end());
    TypedArray<StringName> list;
    for (const StringName &name : names) {
        list.push_back(name);
    }
    return list;
}

Dictionary AnimationLibrary::_get_data() const {
    Dictionary data;
    for (const Entry &entry : animations) {
        data[entry.name] = entry.animation;
    }
    return data;
}

void AnimationLibrary::_set_data(const Dictionary &p_data) {
    while (!animations.empty()) {
        remove_animation(animations.front().name);
    }
    const Array names = p_data.keys();
    // Loading through add_animation applies the same name and null checks as a direct call and
    // connects each accepted animation. A rejected entry is reported and skipped, and the loop
    // goes on with the next.
    for (int64_t i = 0; i < names.size(); i++) {
        const Ref<Animation> animation = p_data[names[i]];
        add_animation(names[i], animation);
    }
}

void AnimationLibrary::_bind_methods() {
    ClassDB::bind_method(D_METHOD("add_animation", "name", "animation"), &AnimationLibrary::add_animation);
    ClassDB::bind_method(D_METHOD("remove_animation", "name"), &AnimationLibrary::remove_animation);
    ClassDB::bind_method(D_METHOD("rename_animation", "name", "newname"), &AnimationLibrary::rename_animation);
    ClassDB::bind_method(D_METHOD("has_animation", "name"), &AnimationLibrary::has_animation);
    ClassDB::bind_method(D_METHOD("get_animation", "name"), &AnimationLibrary::get_animation);
    ClassDB::bind_method(D_METHOD("get_animation_list"), &AnimationLibrary::get_animation_list);
    ClassDB::bind_method(D_METHOD("_get_data"), &AnimationLibrary::_get_data);
    ClassDB::bind_method(D_METHOD("_set_data", "data"), &AnimationLibrary::_set_data);

    // Stored with the resource but hidden in the inspector. It comes after the bind_method calls
    // because the property refers to its setter and getter by their bound names.
    ADD_PROPERTY(PropertyInfo(Variant::DICTIONARY, "_data", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NO_EDITOR),
                 "_set_data", "_get_data");

    const PropertyInfo name(Variant::STRING_NAME, "name");
    ADD_SIGNAL(MethodInfo("animation_added", name));
    ADD_SIGNAL(MethodInfo("animation_removed", name));
    ADD_SIGNAL(MethodInfo("animation_renamed", name, PropertyInfo(Variant::STRING_NAME, "to_name")));
    ADD_SIGNAL(MethodInfo("animation_changed", name));
}

} // namespace godot
