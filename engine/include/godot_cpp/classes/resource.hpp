#pragma once

#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/classes/ref_counted.hpp>
#include <godot_cpp/variant/string.hpp>

namespace engine {
struct ResourceAccess;
} // namespace engine

namespace godot {

class Node;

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
    // The root of the scene instance this resource is the local copy for, while that node lives.
    Node *get_local_scene() const;
    // Runs on each local copy once its scene instance is built: emits setup_local_to_scene_requested.
    void setup_local_to_scene();

    void emit_changed();
    Ref<Resource> duplicate(bool p_subresources = false) const;

protected:
    static void _bind_methods();

private:
    String path_cache;
    String name;
    bool local_to_scene = false;
    // Held with its instance id, so that a freed scene reads back as null.
    Node *local_scene = nullptr;
    uint64_t local_scene_id = 0;

    void change_path(const String &p_path, bool p_take_over);
};

} // namespace godot
