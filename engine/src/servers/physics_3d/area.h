#pragma once

#include "servers/physics_3d/collision_object.h"

#include <memory>

namespace engine::physics {

// Not solid: Bullet finds what overlaps it without any response.
class Area : public CollisionObject {
public:
    explicit Area(const godot::RID &p_rid);
    ~Area() override;

    bool is_dynamic() const override;
    bool reports_shape_pairs() const override;
    // A monitoring area reports the bodies that overlap it; turning it off forgets them.
    void set_monitoring(bool p_enable);
    bool is_monitoring() const;

protected:
    void add_to_world(btDiscreteDynamicsWorld &p_world) override;
    void remove_from_world(btDiscreteDynamicsWorld &p_world) override;
    void transform_set(bool p_teleport) override;

private:
    std::unique_ptr<btCollisionObject> object;
    bool monitoring = true;
};

} // namespace engine::physics
