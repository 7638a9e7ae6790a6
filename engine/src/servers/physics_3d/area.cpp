#include "servers/physics_3d/area.h"

#include "servers/physics_3d/bullet_math.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace engine::physics {

Area::Area(const godot::RID &p_rid)
    : CollisionObject(p_rid, Kind::AREA), object(std::make_unique<btCollisionObject>()) {
    object->setCollisionShape(get_compound());
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Bullet skips pairs of two inactive objects; an area must see static bodies too.
    object->forceActivationState(DISABLE_DEACTIVATION);
    set_bullet_object(object.get());
}

Area::~Area() = default;

bool Area::is_dynamic() const {
    return false;
}

bool Area::reports_shape_pairs() const {
    return monitoring;
}

void Area::set_monitoring(bool p_enable) {
    monitoring = p_enable;
    if (!monitoring) {
        get_shape_pairs().clear();
    }
}

bool Area::is_monitoring() const {
    return monitoring;
}

void Area::add_to_world(btDiscreteDynamicsWorld &p_world) {
    p_world.addCollisionObject(object.get());
}

void Area::remove_from_world(btDiscreteDynamicsWorld &p_world) {
    p_world.removeCollisionObject(object.get());
}

void Area::transform_set(bool) {
    object->setWorldTransform(to_bullet(get_unscaled_transform()));
    if (btDiscreteDynamicsWorld *world = get_world()) {
        world->updateSingleAabb(object.get());
    }
}

} // namespace engine::physics
