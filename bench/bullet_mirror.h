#pragma once

// The anchor the layer's physics is measured against: a Bullet world set up as the layer sets up its space's
// (the same broadphase, dispatcher and solver, no gravity), that holds a copy of every object of a layer space's
// Bullet world (the same shapes, layers and masks, placements, velocities and sleeping states) and steps with
// Bullet alone. Areas are Bullet objects without contact response, so Bullet's own narrow phase finds their
// overlaps. Between steps it follows the layer's world: objects that came or went, what the game moved and how
// the layer's step left the moving bodies, and which bodies sleep, as the layer decides it.

#include <LinearMath/btTransform.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;

namespace bench {

class BulletMirror {
public:
    explicit BulletMirror(const btDiscreteDynamicsWorld &p_source);
    ~BulletMirror();
    BulletMirror(const BulletMirror &) = delete;
    BulletMirror &operator=(const BulletMirror &) = delete;

    // Copies what changed in the source since the last call.
    void follow();
    // One step of Bullet alone.
    void step(btScalar p_delta);
    int object_count() const;
    // Those of pairs of bodies, as the layer's world has them.
    int manifold_count() const;

    // What decides whether two objects pair, recorded from the layer: its collision rule, kept by each copy.
    struct Filter {
        uint32_t layer = 0;
        uint32_t mask = 0;
        bool area = false;
        bool dynamic = false;
    };

private:
    // One source object's copy, made again when the source's shape, kind or mass changes.
    struct Copy;

    const btDiscreteDynamicsWorld &source;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btConstraintSolver> solver;
    std::unique_ptr<btOverlapFilterCallback> filter;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    // By the source object's RID, which is never reused.
    std::unordered_map<uint64_t, std::unique_ptr<Copy>> copies;
    uint32_t generation = 0;

    std::unique_ptr<Copy> make_copy(const btCollisionObject &p_source) const;
    void add(Copy &p_copy);
    void remove(Copy &p_copy);
    static void follow_state(Copy &p_copy);
};

} // namespace bench
