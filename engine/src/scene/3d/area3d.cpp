/*
 * Ties an area node to its physics area and keeps the set of bodies that overlap it. The
 * constructor has the server create the area and gives it a callback; each report that comes back
 * is packed as a shape pair and entered in or taken out of ReportedBodies, which the overlap
 * queries read. Leaving the tree or turning monitoring off empties that set.
 */
#include <godot_cpp/classes/area3d.hpp>

#include "scene/3d/reported_bodies.h"
#include "servers/physics_3d/area.h"
#include "servers/physics_3d/physics_server.h"

#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/callable_method_pointer.hpp>

namespace godot {

namespace {

// The RID must name an area the server still holds, as the result is dereferenced at once.
engine::physics::Area &physics_area(const RID &p_rid) {
    return *engine::physics::PhysicsServer::get_singleton().get_area(p_rid);
}

} // namespace

Area3D::Area3D()
    : CollisionObject3D(engine::physics::PhysicsServer::get_singleton().area_create()),
      bodies(std::make_unique<engine::ReportedBodies>(*this, callable_mp(this, &Area3D::_body_exiting_tree))) {
    // Set last, when the base has stored the RID that get_rid() returns and bodies exists to take
    // the reports.
    physics_area(get_rid()).set_monitor_callback(callable_mp(this, &Area3D::_body_inout));
}

Area3D::~Area3D() = default;

void Area3D::_notification(int p_what) {
    if (p_what == NOTIFICATION_EXIT_TREE) {
        // As the engine: an area that leaves reports every body it had as gone.
        bodies->clear(true);
    }
}

// Any status but AREA_BODY_ADDED counts as an exit.
void Area3D::_body_inout(int32_t p_status, const RID &p_body, uint64_t p_instance, int32_t p_body_shape,
                         int32_t p_area_shape) {
    const engine::ReportedShape shape{p_body, p_instance, p_body_shape, p_area_shape};
    if (p_status == engine::physics::AREA_BODY_ADDED) {
        bodies->shape_entered(shape);
    } else {
        bodies->shape_exited(shape);
    }
}

void Area3D::_body_exiting_tree(uint64_t p_id) {
    bodies->body_exiting_tree(p_id);
}

// Setting the present value again does nothing, so the bodies are not cleared twice.
void Area3D::set_monitoring(bool p_enable) {
    if (monitoring == p_enable) {
        return;
    }
    monitoring = p_enable;
    physics_area(get_rid()).set_monitoring(p_enable);
    // Physics stops monitoring first; then the bodies still held are reported as gone, as on
    // leaving the tree.
    if (!p_enable) {
        bodies->clear(true);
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
    return bodies->get_bodies();
}

bool Area3D::has_overlapping_bodies() const {
    return !bodies->is_empty();
}

bool Area3D::overlaps_body(Node *p_body) const {
    return bodies->has_body(p_body);
}

void Area3D::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_monitoring", "enable"), &Area3D::set_monitoring);
    ClassDB::bind_method(D_METHOD("is_monitoring"), &Area3D::is_monitoring);
    ClassDB::bind_method(D_METHOD("set_monitorable", "enable"), &Area3D::set_monitorable);
    ClassDB::bind_method(D_METHOD("is_monitorable"), &Area3D::is_monitorable);
    ClassDB::bind_method(D_METHOD("get_overlapping_bodies"), &Area3D::get_overlapping_bodies);
    ClassDB::bind_method(D_METHOD("has_overlapping_bodies"), &Area3D::has_overlapping_bodies);
    ClassDB::bind_method(D_METHOD("overlaps_body", "body"), &Area3D::overlaps_body);

    engine::bind_body_signals(get_class_static());

    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "monitoring"), "set_monitoring", "is_monitoring");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "monitorable"), "set_monitorable", "is_monitorable");
}

} // namespace godot
