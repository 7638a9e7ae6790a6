#pragma once

#include "core/object/object_access.h"

#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

namespace engine {

// What the loader, duplication and scene instancing do with a Resource beyond the binding's API.
struct ResourceAccess {
    // Gives the resource a path without entering the cache, as a load that ignores the cache does.
    static void set_path_cache(godot::Resource &p_resource, const godot::String &p_path);

    // p_scene_id is the node's instance id (a Node is not known down here).
    static void set_local_scene(godot::Resource &p_resource, godot::Node *p_scene, uint64_t p_scene_id) {
        p_resource.local_scene = p_scene;
        p_resource.local_scene_id = p_scene_id;
    }

    // A new resource of the same class whose stored properties take p_copy_value(property, value) of this one's.
    template <class F>
    static godot::Ref<godot::Resource> copy_stored_properties(const godot::Resource &p_resource, F p_copy_value) {
        const godot::StringName class_name = p_resource.get_class();
        const godot::Ref<godot::Resource> copy = godot::ClassDB::instantiate(class_name);
        ERR_FAIL_COND_V_MSG(copy.is_null(), godot::Ref<godot::Resource>(),
                            "Cannot duplicate a resource of class '" + godot::String(class_name) + "'.");
        for (const godot::PropertyInfo &property : ObjectAccess::property_list(p_resource)) {
            if (property.usage & godot::PROPERTY_USAGE_STORAGE) {
                copy->set(property.name, p_copy_value(property, p_resource.get(property.name)));
            }
        }
        return copy;
    }
};

} // namespace engine
