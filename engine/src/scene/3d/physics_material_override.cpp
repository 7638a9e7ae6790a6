/*
 * Keeps one body's physics material and copies its friction and bounce to the server body, once
 * when it is set and again each time the owner's callable leads back to apply.
 */
#include "scene/3d/physics_material_override.h"

#include "servers/physics_3d/body.h"
#include "servers/physics_3d/physics_server.h"

#include <godot_cpp/core/error_macros.hpp>

namespace engine {

PhysicsMaterialOverride::PhysicsMaterialOverride(const godot::RID &p_body) : body(p_body) {}

void PhysicsMaterialOverride::set(const godot::Ref<godot::PhysicsMaterial> &p_material,
                                  const godot::Callable &p_reload) {
    // The old material must be let go with the same callable it was connected with, or its changes
    // would go on reaching this body.
    if (material.is_valid()) {
        material->disconnect("changed", p_reload);
    }
    material = p_material;
    if (material.is_valid()) {
        material->connect("changed", p_reload);
    }
    apply();
}

const godot::Ref<godot::PhysicsMaterial> &PhysicsMaterialOverride::get() const {
    return material;
}

void PhysicsMaterialOverride::apply() const {
    physics::Body *server_body = physics::PhysicsServer::get_singleton().get_body(body);
    ERR_FAIL_NULL(server_body);
    if (material.is_null()) {
        server_body->set_friction(1);
        server_body->set_bounce(0);
        return;
    }
    // The sign carries the flag: friction 0.8 is sent as -0.8 when rough.
    server_body->set_friction(real_t(material->is_rough() ? -material->get_friction() : material->get_friction()));
    server_body->set_bounce(real_t(material->is_absorbent() ? -material->get_bounce() : material->get_bounce()));
}

} // namespace engine
