#pragma once

#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/rid.hpp>

namespace godot {

class PhysicsDirectSpaceState3D;

// The 3D world of a viewport: its physics space and its navigation map.
class World3D : public Resource {
    GDCLASS(World3D, Resource)

public:
    World3D();
    ~World3D() override;

    RID get_space() const;
    RID get_navigation_map() const;
    PhysicsDirectSpaceState3D *get_direct_space_state();

protected:
    static void _bind_methods();

private:
    RID space;
    RID navigation_map;
};

} // namespace godot
