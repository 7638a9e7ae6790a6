/*
 * Holds the curve of a path node and reports its changes: set_curve swaps the watched curve, and
 * both the swap and later edits end in _curve_changed, which emits the node's signal.
 */
#include <godot_cpp/classes/path3d.hpp>

#include "core/io/watched_resource.h"

#include <godot_cpp/classes/curve3d.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

Path3D::Path3D() = default;

Path3D::~Path3D() = default;

void Path3D::set_curve(const Ref<Curve3D> &p_curve) {
    engine::watch_resource(curve, p_curve, callable_mp(this, &Path3D::_curve_changed));
    _curve_changed();
}

Ref<Curve3D> Path3D::get_curve() const {
    return curve;
}

void Path3D::_curve_changed() {
    // Stays silent outside the tree, so a curve set beforehand emits nothing.
    if (is_inside_tree()) {
        emit_signal("curve_changed");
    }
}

void Path3D::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_curve", "curve"), &Path3D::set_curve);
    ClassDB::bind_method(D_METHOD("get_curve"), &Path3D::get_curve);

    ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "curve", PROPERTY_HINT_RESOURCE_TYPE, "Curve3D"), "set_curve",
                 "get_curve");

    ADD_SIGNAL(MethodInfo("curve_changed"));
}

} // namespace godot
