/*
 * Copies local-to-scene resources for one scene instance. localize passes other values through and
 * sends the rest to copy_of, which reuses an earlier copy or makes one, calling back into localize
 * for the stored properties, so nested resources are handled by recursion.
 */
#include "scene/resources/local_scene_copies.h"

#include "core/io/resource_access.h"

#include <godot_cpp/classes/node.hpp>

namespace engine {

using namespace godot;

Variant LocalSceneCopies::localize(const Variant &p_value, Node *p_scene) {
    if (p_value.get_type() != Variant::OBJECT) {
        return p_value;
    }
    const Ref<Resource> resource = p_value;
    if (resource.is_null() || !resource->is_local_to_scene()) {
        return p_value;
    }
    return copy_of(resource, p_scene);
}

Ref<Resource> LocalSceneCopies::copy_of(const Ref<Resource> &p_original, Node *p_scene) {
    const auto found = copy_by_original.find(p_original.ptr());
    if (found != copy_by_original.end()) {
        return found->second;
    }
    const Ref<Resource> copy = ResourceAccess::copy_stored_properties(
        *p_original.ptr(), [&](const PropertyInfo &, const Variant &p_value) { return localize(p_value, p_scene); });
    if (copy.is_valid()) {
        ResourceAccess::set_local_scene(*copy.ptr(), p_scene, p_scene->get_instance_id());
        // Nested copies were added during the copying above, so a sub-resource comes before its
        // owner and set_up_copies runs in that order.
        copies_in_order.push_back(copy);
    }
    // A failed copy is remembered as null too, so it is not tried again.
    copy_by_original[p_original.ptr()] = copy;
    return copy;
}

void LocalSceneCopies::set_up_copies() const {
    for (const Ref<Resource> &copy : copies_in_order) {
        copy->setup_local_to_scene();
    }
}

} // namespace engine
