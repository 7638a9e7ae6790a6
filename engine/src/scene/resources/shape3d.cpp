/*
 * Ties the life of a server-side shape to its resource: a derived constructor makes the shape and
 * hands over its RID, and the destructor here frees it. Margin and solver bias are kept on the
 * object, and setting either emits the changed signal.
 */
#include <godot_cpp/classes/shape3d.hpp>

#include "servers/physics_3d/physics_server.h"

#include <godot_cpp/core/class_db.hpp>

namespace godot {

// Takes ownership of p_shape, so no other code may free it and no two shapes may share one.
Shape3D::Shape3D(const RID &p_shape) : shape(p_shape) {}

Shape3D::~Shape3D() {
    engine::physics::PhysicsServer::get_singleton().free(shape);
}

void Shape3D::set_margin(double p_margin) {
    margin = real_t(p_margin);
    emit_changed();
}

double Shape3D::get_margin() const {
    return margin;
}

void Shape3D::set_custom_solver_bias(double p_bias) {
    custom_solver_bias = real_t(p_bias);
    emit_changed();
}

double Shape3D::get_custom_solver_bias() const {
    return custom_solver_bias;
}

void Shape3D::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_margin", "margin"), &Shape3D::set_margin);
    ClassDB::bind_method(D_METHOD("get_margin"), &Shape3D::get_margin);
    ClassDB::bind_method(D_METHOD("set_custom_solver_bias", "bias"), &Shape3D::set_custom_solver_bias);
    ClassDB::bind_method(D_METHOD("get_custom_solver_bias"), &Shape3D::get_custom_solver_bias);

    // Unlike the margin below, this hint has no or_greater, so the inspector stops at 1.
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "custom_solver_bias", PROPERTY_HINT_RANGE, "0,1,0.001"),
                 "set_custom_solver_bias", "get_custom_solver_bias");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "margin", PROPERTY_HINT_RANGE, "0,10,0.001,or_greater,suffix:m"),
                 "set_margin", "get_margin");
}

} // namespace godot
