#pragma once

#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/classes/ref_counted.hpp>
#include <godot_cpp/variant/string.hpp>

namespace engine {
struct ResourceAccess;
} // namespace engine

namespace godot {

class Resource : public RefCounted {
    GDCLASS(Resource, RefCounted)
    friend struct ::engine::ResourceAccess;

public:
    Resource() = default;
    ~Resource() override;

    // A path held by another living resource is refused; take_over_path takes it from that one.
    void set_path(const String &p_path);
    void take_over_path(const String &p_path);
    String get_path() const;

    void set_name(const String &p_name);
    String get_name() const;
    void set_local_to_scene(bool p_enable);
    bool is_local_to_scene() const;

    void emit_changed();
    Ref<Resource> duplicate(bool p_subresources = false) const;

protected:
    static void _bind_methods();

private:
    String path_cache;
    String name;
    bool local_to_scene = false;

    void change_path(const String &p_path, bool p_take_over);
};

} // namespace godot
