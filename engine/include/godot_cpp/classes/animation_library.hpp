#pragma once

#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/dictionary.hpp>
#include <godot_cpp/variant/string_name.hpp>
#include <godot_cpp/variant/typed_array.hpp>

#include <vector>

namespace godot {

class Animation;

// Named animations, which players take in whole libraries.
class AnimationLibrary : public Resource {
    GDCLASS(AnimationLibrary, Resource)

public:
    AnimationLibrary();
    ~AnimationLibrary() override;

    // A name in use is replaced.
    Error add_animation(const StringName &p_name, const Ref<Animation> &p_animation);
    void remove_animation(const StringName &p_name);
    void rename_animation(const StringName &p_name, const StringName &p_newname);
    bool has_animation(const StringName &p_name) const;
    Ref<Animation> get_animation(const StringName &p_name) const;
    // In alphabetical order.
    TypedArray<StringName> get_animation_list() const;

protected:
    static void _bind_methods();

private:
    struct Entry {
        StringName name;
        Ref<Animation> animation;
    };
    std::vector<Entry> animations;

    std::vector<Entry>::iterator _find(const StringName &p_name);
    std::vector<Entry>::const_iterator _find(const StringName &p_name) const;
    void _animation_changed(const StringName &p_name);
    void _watch(Entry &p_entry, bool p_watch);
    // The stored form, the "_data" property: name to animation, in the order they were added.
    Dictionary _get_data() const;
    void _set_data(const Dictionary &p_data);
};

} // namespace godot
