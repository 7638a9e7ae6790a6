/*
 * Stores the surface properties of a physics body and announces each change. Every setter writes
 * its field first and then emits the resource's changed signal, so a listener that reads the
 * material back gets the new value.
 */
#include <godot_cpp/classes/physics_material.hpp>

#include <godot_cpp/core/class_db.hpp>

namespace godot {

// Applies no limits: the 0 to 1 range belongs to the inspector's hint. The signal is sent even
// when the value is the same as before.
void PhysicsMaterial::set_friction(double p_friction) {
    friction = real_t(p_friction);
    emit_changed();
}

double PhysicsMaterial::get_friction() const {
    return friction;
}

// Kept as a separate flag; setting it leaves the friction number as it was.
void PhysicsMaterial::set_rough(bool p_rough) {
    rough = p_rough;
    emit_changed();
}

bool PhysicsMaterial::is_rough() const {
    return rough;
}

void PhysicsMaterial::set_bounce(double p_bounce) {
    bounce = real_t(p_bounce);
    emit_changed();
}

double PhysicsMaterial::get_bounce() const {
    return bounce;
}

// Like `rough`, independent of the number it accompanies, so toggling it does not lose the bounce
// value.
void PhysicsMaterial::set_absorbent(bool p_absorbent) {
    absorbent = p_absorbent;
    emit_changed();
}

bool PhysicsMaterial::is_absorbent() const {
    return absorbent;
}

void PhysicsMaterial::_bind_methods() {
    using Self = PhysicsMaterial;
    ClassDB::bind_method(D_METHOD("set_friction", "friction"), &Self::set_friction);
    ClassDB::bind_method(D_METHOD("get_friction"), &Self::get_friction);
    ClassDB::bind_method(D_METHOD("set_rough", "rough"), &Self::set_rough);
    ClassDB::bind_method(D_METHOD("is_rough"), &Self::is_rough);
    ClassDB::bind_method(D_METHOD("set_bounce", "bounce"), &Self::set_bounce);
    ClassDB::bind_method(D_METHOD("get_bounce"), &Self::get_bounce);
    ClassDB::bind_method(D_METHOD("set_absorbent", "absorbent"), &Self::set_absorbent);
    ClassDB::bind_method(D_METHOD("is_absorbent"), &Self::is_absorbent);

    // "or_greater" lets a typed value exceed 1, though the slider stops there.
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "friction", PROPERTY_HINT_RANGE, "0,1,0.01,or_greater"), "set_friction",
                 "get_friction");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "rough"), "set_rough", "is_rough");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "bounce", PROPERTY_HINT_RANGE, "0,1,0.01,or_greater"), "set_bounce",
                 "get_bounce");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "absorbent"), "set_absorbent", "is_absorbent");
}

} // namespace godot
