/*
 * Stores a material's next pass and render priority, checks both on the way in and exposes them as
 * properties.
 */
#include <godot_cpp/classes/material.hpp>

#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

namespace godot {

void Material::set_next_pass(const Ref<Material> &p_next_pass) {
    // Follows the new chain to its end to see whether it leads back here. If A leads to B and B to
    // C, giving C the next pass A walks A, B, C and is refused. A null pass skips the loop and
    // clears the field. The walk ends because chains accepted here have no loops.
    for (Ref<Material> pass = p_next_pass; pass.is_valid(); pass = pass->get_next_pass()) {
        ERR_FAIL_COND_MSG(pass == this,
                          "Can't set as next_pass one of its parents to prevent crashes due to recursive loop.");
    }
    next_pass = p_next_pass;
}

Ref<Material> Material::get_next_pass() const {
    return next_pass;
}

void Material::set_render_priority(int32_t p_priority) {
    ERR_FAIL_COND(p_priority < RENDER_PRIORITY_MIN);
    ERR_FAIL_COND(p_priority > RENDER_PRIORITY_MAX);
    render_priority = p_priority;
}

int32_t Material::get_render_priority() const {
    return render_priority;
}

void Material::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_next_pass", "next_pass"), &Material::set_next_pass);
    ClassDB::bind_method(D_METHOD("get_next_pass"), &Material::get_next_pass);
    ClassDB::bind_method(D_METHOD("set_render_priority", "priority"), &Material::set_render_priority);
    ClassDB::bind_method(D_METHOD("get_render_priority"), &Material::get_render_priority);

    ADD_PROPERTY(PropertyInfo(Variant::INT, "render_priority", PROPERTY_HINT_RANGE, "-128,127,1"),
                 "set_render_priority", "get_render_priority");
    ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "next_pass", PROPERTY_HINT_RESOURCE_TYPE, "Material"), "set_next_pass",
                 "get_next_pass");
}

} // namespace godot
