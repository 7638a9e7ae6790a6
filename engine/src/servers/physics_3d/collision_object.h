#pragma once

#include "servers/physics_3d/shape_geometry.h"
#include "servers/physics_3d/shape_overlap.h"

#include <godot_cpp/variant/rid.hpp>
#include <godot_cpp/variant/transform3d.hpp>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btDiscreteDynamicsWorld;

namespace engine::physics {

class Shape;
class Space;

// What the server keeps of an area or a body: its shapes, layers and place, and its Bullet object, which
// holds the shapes as the children of one compound.
class CollisionObject {
public:
    enum class Kind {
        AREA,
        BODY,
    };

    CollisionObject(const godot::RID &p_rid, Kind p_kind);
    virtual ~CollisionObject();
    CollisionObject(const CollisionObject &) = delete;
    CollisionObject &operator=(const CollisionObject &) = delete;

    const godot::RID &get_rid() const { return rid; }
    bool is_area() const { return kind == Kind::AREA; }
    // Whether the simulation moves it.
    virtual bool is_dynamic() const = 0;

    // The object the engine gives back for this one in signals and query results, by id.
    void set_instance_id(uint64_t p_id);
    uint64_t get_instance_id() const;

    void set_collision_layer(uint32_t p_layer);
    uint32_t get_collision_layer() const { return collision_layer; }
    void set_collision_mask(uint32_t p_mask);
    uint32_t get_collision_mask() const { return collision_mask; }

    // Shapes in the engine's numbering: in the order they were added, disabled ones included.
    void add_shape(Shape *p_shape, const godot::Transform3D &p_transform, bool p_disabled);
    void remove_shape(int32_t p_index);
    // Every shape at once, enabled, with one rebuild: how a grid map's octant takes its cells' shapes.
    void replace_shapes(const std::vector<std::pair<Shape *, godot::Transform3D>> &p_shapes);
    void set_shape_transform(int32_t p_index, const godot::Transform3D &p_transform);
    void set_shape_disabled(int32_t p_index, bool p_disabled);
    void shape_changed();
    void remove_uses_of(Shape *p_shape);

    // The compound's children: the enabled shapes, scaled and placed in the object.
    int32_t get_child_count() const;
    int32_t get_child_shape_index(int32_t p_child) const;
    const ShapeGeometry &get_child_geometry(int32_t p_child) const;
    // Where the child lies in the world, as Bullet has the object now.
    PlacedShape get_placed_child(int32_t p_child) const;
    // The box around the child in the world, as Bullet has the object now.
    Box get_child_world_box(int32_t p_child) const;
    // The box around all the children, in the object's space.
    const Box &get_children_box() const;
    // Whether a ball touches the child, its centre given in the object's space (see to_object_space).
    bool child_touches_ball(int32_t p_child, const btVector3 &p_centre, btScalar p_radius) const;
    btVector3 to_object_space(const btVector3 &p_world_point) const;
    // Counts the rebuilds of the children: a new count means the shapes may lie otherwise.
    uint32_t get_shapes_version() const { return shapes_version; }

    // The global transform; Bullet gets its rotation and origin, the scale goes into the shapes.
    void set_transform(const godot::Transform3D &p_transform);
    godot::Transform3D get_transform() const;

    Space *get_space() const;
    // Counts the object's stays in spaces.
    uint32_t get_epoch() const { return epoch; }
    void enter_space(Space *p_space);
    void leave_space();
    btCollisionObject *get_bullet_object() const { return bullet_object; }
    // The object a Bullet object stands for; null for one the layer did not make.
    static CollisionObject *owner_of(const btCollisionObject *p_object);

protected:
    btCompoundShape *get_compound() const;
    void set_bullet_object(btCollisionObject *p_object);
    const godot::Transform3D &get_unscaled_transform() const;
    // Where the simulation put the object; the scale stays.
    void set_unscaled_transform(const godot::Transform3D &p_transform);
    // The Bullet world of the object's space, or null.
    btDiscreteDynamicsWorld *get_world() const;
    // Takes the Bullet object out of its world and back, so the broadphase drops pairs made under old settings.
    void refresh_in_world();
    virtual void add_to_world(btDiscreteDynamicsWorld &p_world) = 0;
    virtual void remove_from_world(btDiscreteDynamicsWorld &p_world) = 0;
    // Whether the object simulates a shape it is given; one it refuses stays in its numbering, as a disabled one.
    virtual bool takes_shape(const ShapeGeometry &) const { return true; }
    // The kind of the first shape refused when the children were last built.
    const std::optional<ShapeType> &get_refused_shape() const;
    virtual void shapes_rebuilt() {}
    // Entering or leaving a space forgets what the object touched in the last one.
    virtual void forget_touches() = 0;
    // A teleport also places an object the simulation would move towards the transform.
    virtual void transform_set(bool p_teleport) = 0;

private:
    struct ShapeUse {
        Shape *shape = nullptr;
        godot::Transform3D transform;
        bool disabled = false;
        // Whether it was reported as too large for Bullet, which is said once per use.
        bool oversize_reported = false;
    };
    struct Child {
        // Before the Bullet shape, which may refer to the geometry's data, so that it goes first.
        ShapeGeometry geometry;
        std::unique_ptr<btCollisionShape> shape;
        int32_t shape_index = 0;
        // In the object's space.
        Box box;
    };

    godot::RID rid;
    Kind kind;
    uint64_t instance_id = 0;
    uint32_t collision_layer = 1;
    uint32_t collision_mask = 1;
    std::vector<ShapeUse> shapes;
    std::vector<Child> children;
    Box children_box;
    std::optional<ShapeType> refused_shape;
    std::unique_ptr<btCompoundShape> compound;
    btCollisionObject *bullet_object = nullptr;
    godot::Transform3D unscaled_transform;
    godot::Vector3 scale = godot::Vector3(1, 1, 1);
    Space *space = nullptr;
    uint32_t epoch = 0;
    uint32_t shapes_version = 0;

    void rebuild_children();
};

} // namespace engine::physics
