/*
 * Keeps an object's shapes as the engine numbers them and derives from them the children of one
 * Bullet compound. Changes to shapes or scale end in rebuild_children(), which takes the object
 * out of its world, builds the children anew and puts it back. Placement is split: rotation and
 * origin go to Bullet through the subclass hooks, scale goes into the child geometry. The child
 * queries read the last build together with the Bullet object's current transform, so
 * set_bullet_object() must have run before they or owner_of() are used.
 */
#include "servers/physics_3d/collision_object.h"

#include "servers/physics_3d/bullet_math.h"
#include "servers/physics_3d/shape.h"
#include "servers/physics_3d/space.h"

#include <godot_cpp/core/error_macros.hpp>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <algorithm>

namespace engine::physics {

namespace {

const char *const UNUSABLE_TRANSFORM = "A physics object's transform must be finite and invertible; it is ignored.";

// What Bullet can take: a NaN or infinite placement, or a flat one, would spread through its solver to the
// bodies in contact.
bool is_usable(const godot::Transform3D &p_transform) {
    // A determinant of 0 means a basis without volume, such as a scale of (1, 0, 1), which has no
    // inverse.
    return p_transform.is_finite() && p_transform.basis.determinant() != 0;
}

} // namespace

CollisionObject::CollisionObject(const godot::RID &p_rid, Kind p_kind)
    : rid(p_rid), kind(p_kind), compound(std::make_unique<btCompoundShape>()) {}

CollisionObject::~CollisionObject() {
    // Each use registered this object once, so a shape used twice is also released twice.
    for (const ShapeUse &use : shapes) {
        use.shape->remove_user(this);
    }
}

void CollisionObject::set_instance_id(uint64_t p_id) {
    instance_id = p_id;
}

uint64_t CollisionObject::get_instance_id() const {
    return instance_id;
}

void CollisionObject::set_collision_layer(uint32_t p_layer) {
    if (collision_layer != p_layer) {
        collision_layer = p_layer;
        refresh_in_world();
    }
}

void CollisionObject::set_collision_mask(uint32_t p_mask) {
    if (collision_mask != p_mask) {
        collision_mask = p_mask;
        refresh_in_world();
    }
}

void CollisionObject::add_shape(Shape *p_shape, const godot::Transform3D &p_transform, bool p_disabled) {
    ERR_FAIL_NULL(p_shape);
    // Kept, so that shape indices stay the owners', but left out of the world while unusable.
    if (!is_usable(p_transform)) {
        ERR_PRINT(UNUSABLE_TRANSFORM);
    }
    shapes.push_back(ShapeUse{p_shape, p_transform, p_disabled});
    p_shape->add_user(this);
    rebuild_children();
}

void CollisionObject::remove_shape(int32_t p_index) {
    ERR_FAIL_INDEX(p_index, int32_t(shapes.size()));
    // Released before the erase, while the index still names this use. Later shapes then move
    // down: without shape 1 of 0, 1 and 2, the old 2 becomes 1.
    shapes[p_index].shape->remove_user(this);
    shapes.erase(shapes.begin() + p_index);
    rebuild_children();
}

void CollisionObject::replace_shapes(const std::vector<std::pair<Shape *, godot::Transform3D>> &p_shapes) {
    for (const ShapeUse &use : shapes) {
        use.shape->remove_user(this);
    }
    shapes.clear();
    for (const auto &[shape, transform] : p_shapes) {
        ERR_CONTINUE(shape == nullptr);
        shapes.push_back(ShapeUse{shape, transform, false});
        shape->add_user(this);
    }
    rebuild_children();
}

void CollisionObject::set_shape_transform(int32_t p_index, const godot::Transform3D &p_transform) {
    ERR_FAIL_INDEX(p_index, int32_t(shapes.size()));
    ERR_FAIL_COND_MSG(!is_usable(p_transform), UNUSABLE_TRANSFORM);
    shapes[p_index].transform = p_transform;
    rebuild_children();
}

void CollisionObject::set_shape_disabled(int32_t p_index, bool p_disabled) {
    ERR_FAIL_INDEX(p_index, int32_t(shapes.size()));
    if (shapes[p_index].disabled != p_disabled) {
        shapes[p_index].disabled = p_disabled;
        rebuild_children();
    }
}

void CollisionObject::shape_changed() {
    rebuild_children();
}

void CollisionObject::remove_uses_of(Shape *p_shape) {
    // All at once, with one rebuild: an octant may hold a shape hundreds of times.
    const auto removed = std::remove_if(shapes.begin(), shapes.end(),
                                        [p_shape](const ShapeUse &p_use) { return p_use.shape == p_shape; });
    if (removed == shapes.end()) {
        return;
    }
    // remove_if leaves unspecified values in the tail, so only its length is used: with 2 uses out
    // of 5 removed, this runs twice and gives back two registrations.
    for (auto use = removed; use != shapes.end(); ++use) {
        p_shape->remove_user(this);
    }
    shapes.erase(removed, shapes.end());
    rebuild_children();
}

int32_t CollisionObject::get_child_count() const {
    return int32_t(children.size());
}

int32_t CollisionObject::get_child_shape_index(int32_t p_child) const {
    ERR_FAIL_INDEX_V(p_child, int32_t(children.size()), -1);
    // Children skip disabled and left-out shapes, so the two numberings differ: with shape 1 of 0,
    // 1 and 2 disabled, child 1 is shape 2.
    return children[p_child].shape_index;
}

const ShapeGeometry &CollisionObject::get_child_geometry(int32_t p_child) const {
    return children[p_child].geometry;
}

PlacedShape CollisionObject::get_placed_child(int32_t p_child) const {
    // The same index serves both lists because rebuild_children() appends to the compound and to
    // children together. The result refers to the child's Bullet shape, so it must not outlive the
    // next rebuild.
    return PlacedShape{children[p_child].geometry,
                       bullet_object->getWorldTransform() * compound->getChildTransform(p_child),
                       *compound->getChildShape(p_child)};
}

Box CollisionObject::get_child_world_box(int32_t p_child) const {
    return children[p_child].box.transformed(bullet_object->getWorldTransform());
}

const Box &CollisionObject::get_children_box() const {
    return children_box;
}

bool CollisionObject::child_touches_ball(int32_t p_child, const btVector3 &p_centre, btScalar p_radius) const {
    // The child's box settles the clear cases cheaply: apart means no touch, and a ball around the
    // whole box must touch what is inside it. Only a crossing needs the exact test.
    const BallAndBox reach = ball_and_box(p_centre, p_radius, children[p_child].box);
    if (reach != BallAndBox::CROSSING) {
        return reach == BallAndBox::AROUND;
    }
    return ball_touches(p_centre, p_radius,
                        PlacedShape{children[p_child].geometry, compound->getChildTransform(p_child),
                                    *compound->getChildShape(p_child)});
}

btVector3 CollisionObject::to_object_space(const btVector3 &p_world_point) const {
    // invXform inverts by transposing the basis, which is right only for a pure rotation. As the
    // scale never reaches Bullet's transform, distances are kept and a radius is the same in both
    // spaces.
    return bullet_object->getWorldTransform().invXform(p_world_point);
}

void CollisionObject::set_transform(const godot::Transform3D &p_transform) {
    ERR_FAIL_COND_MSG(!is_usable(p_transform), UNUSABLE_TRANSFORM);
    // A basis turned and scaled by 2 is stored here as the turn alone; the 2 goes into scale and
    // from there into the shapes.
    unscaled_transform = godot::Transform3D(p_transform.basis.orthonormalized(), p_transform.origin);
    const godot::Vector3 new_scale = p_transform.basis.get_scale_abs();
    // Rounding makes a carried object's scale wobble; only a real change rebuilds its shapes.
    if (!new_scale.is_equal_approx(scale)) {
        scale = new_scale;
        rebuild_children();
    }
    transform_set(false);
}

godot::Transform3D CollisionObject::get_transform() const {
    return godot::Transform3D(unscaled_transform.basis.scaled_local(scale), unscaled_transform.origin);
}

Space *CollisionObject::get_space() const {
    return space;
}

void CollisionObject::enter_space(Space *p_space) {
    space = p_space;
    // Raised before the object is added, so that pairs and contacts noted from now on carry the
    // new stay's number and can be told from those of an earlier one.
    epoch++;
    forget_touches();
    add_to_world(space->get_world());
    transform_set(true);
}

void CollisionObject::leave_space() {
    // The world is reached through space, so the object must be in one, and space is cleared last.
    remove_from_world(space->get_world());
    forget_touches();
    space = nullptr;
}

CollisionObject *CollisionObject::owner_of(const btCollisionObject *p_object) {
    return static_cast<CollisionObject *>(p_object->getUserPointer());
}

const std::optional<ShapeType> &CollisionObject::get_refused_shape() const {
    return refused_shape;
}

btCompoundShape *CollisionObject::get_compound() const {
    return compound.get();
}

void CollisionObject::set_bullet_object(btCollisionObject *p_object) {
    // The pointer is stored as a CollisionObject, the very type owner_of() casts back to. Storing
    // a subclass pointer instead could give a wrong address after the cast.
    bullet_object = p_object;
    bullet_object->setUserPointer(this);
}

const godot::Transform3D &CollisionObject::get_unscaled_transform() const {
    return unscaled_transform;
}

void CollisionObject::set_unscaled_transform(const godot::Transform3D &p_transform) {
    unscaled_transform = p_transform;
}

btDiscreteDynamicsWorld *CollisionObject::get_world() const {
    return space != nullptr ? &space->get_world() : nullptr;
}

void CollisionObject::refresh_in_world() {
    if (btDiscreteDynamicsWorld *world = get_world()) {
        remove_from_world(*world);
        add_to_world(*world);
    }
}

void CollisionObject::rebuild_children() {
    btDiscreteDynamicsWorld *world = get_world();
    // The object stays out of the world while its child shapes are destroyed and replaced, so
    // Bullet does not step or query it half built.
    if (world != nullptr) {
        remove_from_world(*world);
    }
    // The compound holds plain pointers to shapes that children owns, so it is emptied before
    // children.clear() deletes them.
    while (compound->getNumChildShapes() > 0) {
        compound->removeChildShapeByIndex(compound->getNumChildShapes() - 1);
    }
    children.clear();
    children_box = Box{btVector3(0, 0, 0), btVector3(0, 0, 0)};
    refused_shape.reset();
    const godot::Transform3D object_scale(godot::Basis::from_scale(scale));
    for (int32_t i = 0; i < int32_t(shapes.size()); i++) {
        if (shapes[i].disabled || !is_usable(shapes[i].transform)) {
            continue;
        }
        // The object's scale applies to the shape's offset as well as its size: at scale 2, a
        // shape placed at x = 1 lands at x = 2 and is twice as large.
        const godot::Transform3D placed = object_scale * shapes[i].transform;
        Child child;
        child.geometry = shapes[i].shape->get_geometry().scaled(placed.basis.get_scale_abs());
        // Checked after scaling, since the scale can push a modest shape over the limit: 1000 m at
        // scale 2000 is 2e6 m.
        if (!child.geometry.fits_bullet()) {
            if (!shapes[i].oversize_reported) {
                shapes[i].oversize_reported = true;
                ERR_PRINT("A collision shape's sizes must be finite and at most 1e6 m; the shape is left out.");
            }
            continue;
        }
        if (!takes_shape(child.geometry)) {
            // value_or keeps a type that is already set, so the first refused shape is the one
            // remembered.
            refused_shape = refused_shape.value_or(child.geometry.type);
            continue;
        }
        // Built from the child's own geometry rather than the shared shape's, because the Bullet
        // shape may refer to that data and the two live and die together.
        child.shape = child.geometry.create_bullet_shape();
        if (child.shape == nullptr) {
            continue;
        }
        child.shape_index = i;
        const godot::Transform3D unscaled(placed.basis.orthonormalized(), placed.origin);
        const btTransform child_transform = to_bullet(unscaled.translated_local(child.geometry.bullet_origin()));
        compound->addChildShape(child_transform, child.shape.get());
        child.shape->getAabb(child_transform, child.box.low, child.box.high);
        // The first child replaces the zero box instead of merging with it, which would pull in
        // the origin: a lone child from 5 to 6 would get a box from 0 to 6.
        if (children.empty()) {
            children_box = child.box;
        } else {
            children_box.merge(child.box);
        }
        children.push_back(std::move(child));
    }
    // Adding children only widens the compound's bounds and removal by index leaves them alone, so
    // without this they would still cover the shapes of the previous build.
    compound->recalculateLocalAabb();
    // Raised even when the children come out the same. Overlaps cached under the old count stop
    // holding, and shapes_rebuilt() already sees the new one while the object is still out of the
    // world.
    shapes_version++;
    shapes_rebuilt();
    if (world != nullptr) {
        add_to_world(*world);
    }
}

} // namespace engine::physics
