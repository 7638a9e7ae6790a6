/*
 * Builds a private Bullet world and fills it with copies of the objects in a source world, matched
 * by RID. The constructor makes the first copies, and each later follow() makes, remakes or drops
 * copies and then brings over their placement, velocity and activation state. The caller runs
 * follow() before step(), so that a step starts from the source's latest state. Each copy's user
 * pointer leads to its own recorded Filter, which the pair filter and the near callback read
 * instead of asking the layer's objects. Shapes are shared with the source, so they must outlive
 * the copies that use them.
 */
#include "bullet_mirror.h"

#include "servers/physics_3d/collision_object.h"

#include <btBulletDynamicsCommon.h>

namespace bench {

namespace {

using Filter = BulletMirror::Filter;

// Valid for objects of the mirror world alone, where make_copy() points the user pointer at a
// Filter. In the source world the same pointer leads to a CollisionObject.
const Filter &filter_of(const btBroadphaseProxy *p_proxy) {
    return *static_cast<const Filter *>(
        static_cast<const btCollisionObject *>(p_proxy->m_clientObject)->getUserPointer());
}

// The layer's rule, on the recorded values: bodies meet when one of them moves and either's mask names a layer of
// the other; an area meets a body when its mask names one of the body's layers; two areas never meet.
class MirrorFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy *p_proxy0, btBroadphaseProxy *p_proxy1) const override {
        const Filter &a = filter_of(p_proxy0);
        const Filter &b = filter_of(p_proxy1);
        if (a.area || b.area) {
            // The body's own mask plays no part: an area with mask 2 meets a body on layer 2 even
            // if that body's mask is 0.
            return a.area != b.area && (a.area ? (a.mask & b.layer) : (b.mask & a.layer)) != 0;
        }
        return (a.dynamic || b.dynamic) && ((a.mask & b.layer) != 0 || (b.mask & a.layer) != 0);
    }
};

// Areas meet bodies in the broadphase only: the pairs it finds are their candidates, and Bullet's narrow phase, which
// would build contact manifolds for shapes that never collide, does not run for them.
void near_callback(btBroadphasePair &p_pair, btCollisionDispatcher &p_dispatcher, const btDispatcherInfo &p_info) {
    // Skipping the default callback leaves the pair in the broadphase cache but gives it no
    // manifold, so manifold_count() covers pairs of bodies.
    if (!filter_of(p_pair.m_pProxy0).area && !filter_of(p_pair.m_pProxy1).area) {
        btCollisionDispatcher::defaultNearCallback(p_pair, p_dispatcher, p_info);
    }
}

// Takes an object of the source world, whose user pointer is the layer's CollisionObject.
Filter recorded_filter(const btCollisionObject &p_source) {
    const auto &owner = *static_cast<const engine::physics::CollisionObject *>(p_source.getUserPointer());
    return Filter{owner.get_collision_layer(), owner.get_collision_mask(), owner.is_area(), owner.is_dynamic()};
}

uint64_t rid_of(const btCollisionObject &p_source) {
    return uint64_t(
        static_cast<const engine::physics::CollisionObject *>(p_source.getUserPointer())->get_rid().get_id());
}

} // namespace

// The object points into this struct, at the filter and the motion state, so a Copy must keep its
// address: the map holds it by unique_ptr. Members are destroyed in reverse order, so the object
// goes before what it points to.
struct BulletMirror::Copy {
    const btCollisionObject *source = nullptr;
    // What the copy was made from: any change makes it again.
    const btCollisionShape *shape = nullptr;
    int flags = 0;
    btScalar inverse_mass = 0;
    Filter filter;
    std::unique_ptr<btDefaultMotionState> motion_state;
    std::unique_ptr<btCollisionObject> object;
    // The follow() pass that last met the source object; an older number marks the copy for
    // removal.
    uint32_t generation = 0;

    // Shapes are compared by address, and an object that is no rigid body counts as having inverse
    // mass 0, the value make_copy() leaves in that case.
    bool made_from(const btCollisionObject &p_source) const {
        const btRigidBody *body = btRigidBody::upcast(&p_source);
        const Filter now = recorded_filter(p_source);
        return p_source.getCollisionShape() == shape && p_source.getCollisionFlags() == flags &&
               (body != nullptr ? body->getInvMass() : 0) == inverse_mass && now.layer == filter.layer &&
               now.mask == filter.mask && now.area == filter.area && now.dynamic == filter.dynamic;
    }
};

BulletMirror::BulletMirror(const btDiscreteDynamicsWorld &p_source)
    : source(p_source), configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()), solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter(std::make_unique<MirrorFilter>()),
      world(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      configuration.get())) {
    // Bullet's worlds start with a gravity of their own and addRigidBody() hands it to moving
    // bodies, so it is cleared before follow() adds the first one.
    world->setGravity(btVector3(0, 0, 0));
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    dispatcher->setNearCallback(&near_callback);
    follow();
}

// The copies are declared after the world and so destroyed before it; without this loop the world
// would be left with pointers to freed objects.
BulletMirror::~BulletMirror() {
    for (auto &[rid, copy] : copies) {
        world->removeCollisionObject(copy->object.get());
    }
}

void BulletMirror::follow() {
    generation++;
    const btCollisionObjectArray &objects = source.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); i++) {
        const btCollisionObject &object = *objects[i];
        // A new RID gets a null entry here, which the code below fills just as it refills one that
        // was reset.
        std::unique_ptr<Copy> &copy = copies[rid_of(object)];
        if (copy != nullptr && !copy->made_from(object)) {
            remove(*copy);
            copy.reset();
        }
        if (copy == nullptr) {
            copy = make_copy(object);
            add(*copy);
        }
        // Set on every pass, and before follow_state(), which reads the source through this
        // pointer.
        copy->source = &object;
        copy->generation = generation;
        follow_state(*copy);
    }
    // Sweeps out copies whose object was not in the source's list this time. Their source pointer
    // may be stale, and nothing here reads it.
    for (auto copy = copies.begin(); copy != copies.end();) {
        if (copy->second->generation != generation) {
            remove(*copy->second);
            copy = copies.erase(copy);
        } else {
            ++copy;
        }
    }
}

void BulletMirror::step(btScalar p_delta) {
    // With no substeps allowed, Bullet takes the given time as one step: 1/60 runs a single step
    // of 1/60, with no remainder kept for later.
    world->stepSimulation(p_delta, 0);
}

int BulletMirror::object_count() const {
    return world->getNumCollisionObjects();
}

int BulletMirror::manifold_count() const {
    return dispatcher->getNumManifolds();
}

std::unique_ptr<BulletMirror::Copy> BulletMirror::make_copy(const btCollisionObject &p_source) const {
    auto copy = std::make_unique<Copy>();
    copy->shape = p_source.getCollisionShape();
    copy->flags = p_source.getCollisionFlags();
    copy->filter = recorded_filter(p_source);
    // The shapes are the layer's own: Bullet only reads them while it steps.
    auto *shape = const_cast<btCollisionShape *>(copy->shape);
    if (const btRigidBody *body = btRigidBody::upcast(&p_source)) {
        copy->inverse_mass = body->getInvMass();
        copy->motion_state = std::make_unique<btDefaultMotionState>(body->getWorldTransform());
        btRigidBody::btRigidBodyConstructionInfo info(body->getMass(), copy->motion_state.get(), shape,
                                                      body->getLocalInertia());
        info.m_friction = body->getFriction();
        info.m_restitution = body->getRestitution();
        info.m_linearDamping = body->getLinearDamping();
        info.m_angularDamping = body->getAngularDamping();
        copy->object = std::make_unique<btRigidBody>(info);
    } else {
        copy->object = std::make_unique<btCollisionObject>();
        copy->object->setCollisionShape(shape);
    }
    // Set after construction, because Bullet's constructor marks a body of mass 0 as static by
    // itself, and before add(), because the world treats static, kinematic and moving bodies
    // differently when they enter.
    copy->object->setCollisionFlags(copy->flags);
    copy->object->setUserPointer(&copy->filter);
    return copy;
}

void BulletMirror::add(Copy &p_copy) {
    if (auto *body = btRigidBody::upcast(p_copy.object.get())) {
        // The collision groups Bullet assigns here by default do not decide pairs, as the pair
        // cache asks MirrorFilter instead.
        world->addRigidBody(body);
    } else {
        world->addCollisionObject(p_copy.object.get());
    }
}

void BulletMirror::remove(Copy &p_copy) {
    // For a rigid body the dynamics world passes this on to removeRigidBody(), so one call undoes
    // either branch of add().
    world->removeCollisionObject(p_copy.object.get());
}

void BulletMirror::follow_state(Copy &p_copy) {
    const btCollisionObject &source = *p_copy.source;
    btCollisionObject &object = *p_copy.object;
    if (object.getActivationState() != source.getActivationState()) {
        // The plain setter refuses to leave the states that disable deactivation or simulation;
        // the forced one takes over whatever the source has.
        object.forceActivationState(source.getActivationState());
    }
    const btRigidBody *source_body = btRigidBody::upcast(&source);
    if (source.isKinematicObject()) {
        // Bullet moves a kinematic body to its motion state's place in the step, with the velocity of the move.
        btTransform target;
        source_body->getMotionState()->getWorldTransform(target);
        p_copy.motion_state->setWorldTransform(target);
        return;
    }
    object.setWorldTransform(source.getWorldTransform());
    object.setInterpolationWorldTransform(source.getInterpolationWorldTransform());
    // Areas that are plain collision objects give null here, and static bodies have no motion to
    // carry over.
    if (auto *body = btRigidBody::upcast(&object); body != nullptr && !source.isStaticObject()) {
        body->setLinearVelocity(source_body->getLinearVelocity());
        body->setAngularVelocity(source_body->getAngularVelocity());
        body->setInterpolationLinearVelocity(source.getInterpolationLinearVelocity());
        body->setInterpolationAngularVelocity(source.getInterpolationAngularVelocity());
    }
}

} // namespace bench
