#include "scene/3d/physics_material_override.h"

#include "core/io/watched_resource.h"
#include "servers/physics_3d/body.h"
#include "servers/physics_3d/physics_server.h"

#include <godot_cpp/core/error_macros.hpp>

namespace engine {

PhysicsMaterialOverride::PhysicsMaterialOverride(const godot::RID &p_body) : body(p_body) {}

void PhysicsMaterialOverride::set(const godot::Ref<godot::PhysicsMaterial> &p_material,
                                  const godot::Callable &p_reload) {
    watch_resource(material, p_material, p_reload);
    apply();
}

const godot::Ref<godot::PhysicsMaterial> &PhysicsMaterialOverride::get() const {
    return material;
}

void PhysicsMaterialOverride::apply() const {
    apply_physics_material(body, material);
}

void apply_physics_material(const godot::RID &p_body, const godot::Ref<godot::PhysicsMaterial> &p_material) {
    physics::Body *server_body = physics::PhysicsServer::get_singleton().get_body(p_body);
    ERR_FAIL_NULL(server_body);
    if (p_material.is_null()) {
        server_body->set_friction(1);
        server_body->set_bounce(0);
        return;
    }
    server_body->set_friction(
        real_t(p_material->is_rough() ? -p_material->get_friction() : p_material->get_friction()));
    server_body->set_bounce(real_t(p_material->is_absorbent() ? -p_material->get_bounce() : p_material->get_bounce()));
}

} // namespace engine
