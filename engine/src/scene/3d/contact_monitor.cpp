/*
 * Finds what changed in a body's contacts by marking the reported pairs that are still present:
 * those left unmarked have stopped, and those that could not be marked are new.
 */
#include "scene/3d/contact_monitor.h"

#include <godot_cpp/classes/physics_direct_body_state3d.hpp>

namespace engine {

ContactMonitor::ContactMonitor(godot::Object &p_owner, const godot::Callable &p_on_body_exiting)
    : bodies(p_owner, p_on_body_exiting) {}

void ContactMonitor::sync(const godot::PhysicsDirectBodyState3D &p_state) {
    started.clear();
    stopped.clear();
    bodies.unmark_all();
    for (int32_t i = 0; i < p_state.get_contact_count(); i++) {
        const ReportedShape shape{p_state.get_contact_collider(i), p_state.get_contact_collider_id(i),
                                  p_state.get_contact_collider_shape(i), p_state.get_contact_local_shape(i)};
        if (!bodies.mark(shape)) {
            started.push_back(shape);
        }
    }
    // Both lists are complete before the first report, as reporting changes the set they are
    // compared with. The lock spans the reports alone.
    bodies.append_unmarked(stopped);
    locked = true;
    for (const ReportedShape &shape : stopped) {
        bodies.shape_exited(shape);
    }
    for (const ReportedShape &shape : started) {
        bodies.shape_entered(shape);
    }
    locked = false;
}

bool ContactMonitor::is_locked() const {
    return locked;
}

ReportedBodies &ContactMonitor::get_bodies() {
    return bodies;
}

} // namespace engine
