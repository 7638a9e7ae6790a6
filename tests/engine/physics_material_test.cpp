#include "engine/physics_fixture.h"

#include <godot_cpp/classes/physics_material.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace godot;
using namespace physics_fixture;

namespace {

constexpr float GRAVITY = 9.8f;
constexpr float STEP = 1.0f / 60.0f;

// A material as the inspector sets one; no value leaves the engine's default.
struct Material {
    float value = -1;
    bool negated = false; // rough for friction, absorbent for bounce
};

Ref<PhysicsMaterial> friction_material(const Material &p_material) {
    Ref<PhysicsMaterial> material;
    if (p_material.value >= 0) {
        material.instantiate();
        material->set_friction(p_material.value);
        material->set_rough(p_material.negated);
    }
    return material;
}

Ref<PhysicsMaterial> bounce_material(const Material &p_material) {
    Ref<PhysicsMaterial> material;
    if (p_material.value >= 0) {
        material.instantiate();
        material->set_bounce(p_material.value);
        material->set_absorbent(p_material.negated);
    }
    return material;
}

class PhysicsMaterialTest : public PhysicsTest {
protected:
    StaticBody3D *add_floor(const Vector3 &p_place, const Ref<PhysicsMaterial> &p_material) {
        StaticBody3D *floor =
            add(make_object<StaticBody3D>("Floor", p_place + Vector3(0, -0.5f, 0), box(Vector3(40, 1, 40))));
        floor->set_physics_material_override(p_material);
        return floor;
    }

    // A flat slab resting on the floor, without damping, so that only friction slows it.
    RigidBody3D *add_slab(const Vector3 &p_place, const Ref<PhysicsMaterial> &p_material) {
        RigidBody3D *slab =
            add(make_object<RigidBody3D>("Slab", p_place + Vector3(0, 0.25f, 0), box(Vector3(2, 0.5f, 2))));
        slab->set_linear_damp_mode(RigidBody3D::DAMP_MODE_REPLACE);
        slab->set_physics_material_override(p_material);
        return slab;
    }

    // The friction a slab shows: how fast it slows, in g, over p_frames once sent off at p_speed.
    float measured_friction(RigidBody3D *p_slab, float p_speed, int p_frames) {
        p_slab->set_linear_velocity(Vector3(p_speed, 0, 0));
        physics_frames(1);
        const float start = p_slab->get_linear_velocity().x;
        physics_frames(p_frames);
        return (start - p_slab->get_linear_velocity().x) / (GRAVITY * STEP * float(p_frames));
    }
};

TEST_F(PhysicsMaterialTest, ContactsTakeTheSmallerFrictionUnlessOneIsRough) {
    const struct {
        Material floor, slab;
        float friction;
    } cases[] = {
        {{}, {}, 1},
        {{0.2f}, {}, 0.2f},
        {{}, {0.3f}, 0.3f},
        {{0.2f}, {0.5f}, 0.2f},
        {{0}, {}, 0},
        // A rough material's friction wins even where it is the larger.
        {{0.8f, true}, {0.2f}, 0.8f},
        {{0.3f, true}, {0.6f, true}, 0.6f},
    };
    std::vector<RigidBody3D *> slabs;
    for (size_t i = 0; i < std::size(cases); i++) {
        const Vector3 place(float(i) * 50, 0, 0);
        add_floor(place, friction_material(cases[i].floor));
        slabs.push_back(add_slab(place, friction_material(cases[i].slab)));
    }
    physics_frames(10);
    for (size_t i = 0; i < std::size(cases); i++) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(measured_friction(slabs[i], 4, 12), cases[i].friction, 0.03f);
    }
}

TEST_F(PhysicsMaterialTest, ContactsAddBouncesUpToOneAndAnAbsorbentOneTakesAway) {
    const struct {
        Material floor, ball;
        float bounce;
    } cases[] = {
        {{}, {}, 0},         {{0.5f}, {}, 0.5f},           {{0.5f}, {0.3f}, 0.8f},
        {{0.7f}, {0.6f}, 1}, {{0.3f, true}, {0.5f}, 0.2f}, {{0.5f, true}, {0.3f}, 0},
    };
    std::vector<RigidBody3D *> balls;
    for (size_t i = 0; i < std::size(cases); i++) {
        const Vector3 place(float(i) * 50, 0, 0);
        add_floor(place, bounce_material(cases[i].floor));
        RigidBody3D *ball = add(make_object<RigidBody3D>("Ball", place + Vector3(0, 2.5f, 0), sphere(0.5f)));
        ball->set_linear_damp_mode(RigidBody3D::DAMP_MODE_REPLACE);
        ball->set_physics_material_override(bounce_material(cases[i].ball));
        balls.push_back(ball);
    }
    std::vector<float> fastest_down(balls.size(), 0);
    std::vector<float> fastest_up(balls.size(), 0);
    for (int frame = 0; frame < 50; frame++) {
        physics_frames(1);
        for (size_t i = 0; i < balls.size(); i++) {
            const float vertical = balls[i]->get_linear_velocity().y;
            fastest_down[i] = std::min(fastest_down[i], vertical);
            fastest_up[i] = std::max(fastest_up[i], vertical);
        }
    }
    // The ball meets the floor with one more step of gravity than it showed; Bullet's push out of the overlap adds
    // the same small speed to every rebound, which the first case, without bounce, shows.
    const float push_out = fastest_up[0];
    for (size_t i = 0; i < std::size(cases); i++) {
        SCOPED_TRACE(i);
        ASSERT_LT(fastest_down[i], -5.0f);
        const float impact = -fastest_down[i] + GRAVITY * STEP;
        EXPECT_NEAR((fastest_up[i] - push_out) / impact, cases[i].bounce, 0.02f);
    }
    EXPECT_LT(push_out, 0.25f);
}

TEST_F(PhysicsMaterialTest, AMaterialChangedWhileInUseReachesItsBodies) {
    Ref<PhysicsMaterial> ice;
    ice.instantiate();
    ice->set_friction(0.1f);
    StaticBody3D *floor = add_floor(Vector3(), ice);
    RigidBody3D *slab = add_slab(Vector3(), Ref<PhysicsMaterial>());
    physics_frames(10);
    EXPECT_NEAR(measured_friction(slab, 5, 6), 0.1f, 0.03f);
    ice->set_friction(0.5f);
    EXPECT_NEAR(measured_friction(slab, 5, 6), 0.5f, 0.03f);
    // Without a material the engine's friction of 1 holds.
    floor->set_physics_material_override(Ref<PhysicsMaterial>());
    EXPECT_NEAR(measured_friction(slab, 5, 6), 1.0f, 0.03f);
    ice->set_friction(0);
    EXPECT_NEAR(measured_friction(slab, 5, 6), 1.0f, 0.03f);
}

} // namespace
