#pragma once

#include "servers/physics_3d/body.h"
#include "servers/physics_3d/shape_geometry.h"
#include "servers/physics_3d/space_parameters.h"

#include <godot_cpp/variant/rid.hpp>

#include <map>
#include <memory>
#include <unordered_map>

namespace engine::physics {

class Area;
class CollisionObject;
class Shape;
class Space;

// The process's physics: spaces, shapes, areas and bodies by RID, as the engine's physics server.
// Nodes and resources create what they need and free it when they go.
class PhysicsServer {
public:
    static PhysicsServer &get_singleton();

    godot::RID space_create();
    Space *get_space(const godot::RID &p_space) const;
    godot::RID shape_create(ShapeType p_type);
    Shape *get_shape(const godot::RID &p_shape) const;
    godot::RID body_create(BodyMode p_mode);
    Body *get_body(const godot::RID &p_body) const;
    godot::RID area_create();
    Area *get_area(const godot::RID &p_area) const;
    CollisionObject *get_collision_object(const godot::RID &p_object) const;
    void free(const godot::RID &p_rid);

    // Start of a physics frame: the last step's body states and area overlaps, space by space in creation order.
    void flush_queries();
    // The physics step of every space; it calls nothing back.
    void step(double p_delta);
    // The project's sleep settings, for every space, those to come included.
    void set_sleep_parameters(const SleepParameters &p_parameters);
    // End of a run: spaces still alive (their world leaked) go; objects and shapes stay with their owners.
    void reset();

private:
    PhysicsServer() = default;

    uint64_t last_id = 0;
    SleepParameters sleep_parameters;
    std::map<uint64_t, std::unique_ptr<Space>> spaces;
    std::unordered_map<uint64_t, std::unique_ptr<Shape>> shapes;
    std::unordered_map<uint64_t, std::unique_ptr<CollisionObject>> objects;

    godot::RID next_rid();
    template <class F> void for_each_space(F &&p_function);
    godot::RID add_object(std::unique_ptr<CollisionObject> p_object, const godot::RID &p_rid);
};

} // namespace engine::physics
