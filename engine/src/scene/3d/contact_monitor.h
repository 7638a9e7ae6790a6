#pragma once

#include "scene/3d/reported_bodies.h"

#include <vector>

namespace godot {
class PhysicsDirectBodyState3D;
} // namespace godot

namespace engine {

// A contact-monitoring rigid body's view of its contacts: at each state sync it compares the state's
// contacts with the shape pairs it has reported and reports the ones that stopped, then the new ones.
class ContactMonitor {
public:
    ContactMonitor(godot::Object &p_owner, const godot::Callable &p_on_body_exiting);

    void sync(const godot::PhysicsDirectBodyState3D &p_state);
    // While its signals are emitted; the monitor must not go away then.
    bool is_locked() const;
    ReportedBodies &get_bodies();

private:
    ReportedBodies bodies;
    // Kept between syncs, so that steady contact allocates nothing.
    std::vector<ReportedShape> started;
    std::vector<ReportedShape> stopped;
    bool locked = false;
};

} // namespace engine
