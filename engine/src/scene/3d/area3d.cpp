#include <godot_cpp/classes/area3d.hpp>

#include "servers/physics_3d/area.h"
#include "servers/physics_3d/physics_server.h"

#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/object.hpp>

namespace godot {

namespace {

engine::physics::Area &physics_area(const RID &p_rid) {
    return *engine::physics::PhysicsServer::get_singleton().get_area(p_rid);
}

} // namespace

Area3D::Area3D() : CollisionObject3D(engine::physics::PhysicsServer::get_singleton().area_create()) {}

void Area3D::_notification(int p_what) {
    if (p_what == NOTIFICATION_EXIT_TREE) {
        // As the engine: an area that leaves reports every body it had as gone.
        _forget_reported_bodies(true);
    }
}

void Area3D::set_monitoring(bool p_enable) {
    if (monitoring == p_enable) {
        return;
    }
    monitoring = p_enable;
    physics_area(get_rid()).set_monitoring(p_enable);
    if (!p_enable) {
        _forget_reported_bodies(true);
    }
}

bool Area3D::is_monitoring() const {
    return monitoring;
}

void Area3D::set_monitorable(bool p_enable) {
    monitorable = p_enable;
}

bool Area3D::is_monitorable() const {
    return monitorable;
}

TypedArray<Node3D> Area3D::get_overlapping_bodies() const {
    return _get_reported_bodies();
}

bool Area3D::has_overlapping_bodies() const {
    return !_get_reported_bodies().is_empty();
}

bool Area3D::overlaps_body(Node *p_body) const {
    return _is_body_reported(p_body);
}

void Area3D::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_monitoring", "enable"), &Area3D::set_monitoring);
    ClassDB::bind_method(D_METHOD("is_monitoring"), &Area3D::is_monitoring);
    ClassDB::bind_method(D_METHOD("set_monitorable", "enable"), &Area3D::set_monitorable);
    ClassDB::bind_method(D_METHOD("is_monitorable"), &Area3D::is_monitorable);
    ClassDB::bind_method(D_METHOD("get_overlapping_bodies"), &Area3D::get_overlapping_bodies);
    ClassDB::bind_method(D_METHOD("has_overlapping_bodies"), &Area3D::has_overlapping_bodies);
    ClassDB::bind_method(D_METHOD("overlaps_body", "body"), &Area3D::overlaps_body);

    _bind_body_signals(get_class_static());

    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "monitoring"), "set_monitoring", "is_monitoring");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "monitorable"), "set_monitorable", "is_monitorable");
}

} // namespace godot
