#include "engine/physics_fixture.h"

#include <godot_cpp/core/math.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace godot;
using namespace physics_fixture;

namespace {

// Points round the Z axis, a prism that rolls like a wheel.
std::vector<Vector3> wheel_points(int p_sides, real_t p_radius, real_t p_half_width) {
    std::vector<Vector3> points;
    for (int i = 0; i < p_sides; i++) {
        const real_t angle = real_t(Math_TAU) * real_t(i) / real_t(p_sides);
        for (real_t z : {-p_half_width, p_half_width}) {
            points.emplace_back(p_radius * std::cos(angle), p_radius * std::sin(angle), z);
        }
    }
    return points;
}

std::vector<std::string> warning_texts(const engine::Runtime &p_runtime) {
    return log_texts(p_runtime, engine::LogLine::Kind::Warning);
}

const char *const CONCAVE_ON_RIGID_BODY =
    "When used for collision, ConcavePolygonShape3D is intended to work with static CollisionObject3D nodes like "
    "StaticBody3D.\nIt will likely not behave well for RigidBody3Ds (except when frozen and freeze_mode set to "
    "FREEZE_MODE_STATIC).";

class PhysicsShapesTest : public PhysicsTest {};

TEST_F(PhysicsShapesTest, ABoxRestsOnTheFrontOfATriangleFloorAndFallsThroughItsBack) {
    const struct {
        const char *name;
        bool facing_up, backface;
        bool rests;
    } cases[] = {
        {"front up", true, false, true},
        {"front down", false, false, false},
        {"front down, both sides collide", false, true, true},
    };
    for (size_t i = 0; i < std::size(cases); i++) {
        const auto &c = cases[i];
        SCOPED_TRACE(c.name);
        const Vector3 place(float(i) * 30, 0, 0);
        add(make_object<StaticBody3D>("Floor", place, floor_mesh(4, 2, c.facing_up, c.backface)));
        RigidBody3D *crate =
            add(make_object<RigidBody3D>("Crate", place + Vector3(0.3f, 1, 0.2f), box(Vector3(1, 1, 1))));
        physics_frames(90);
        if (c.rests) {
            EXPECT_NEAR(crate->get_global_position().y, 0.5f, 0.02f);
            EXPECT_LT(crate->get_linear_velocity().length(), 0.05f);
        } else {
            EXPECT_LT(crate->get_global_position().y, -1.0f);
        }
    }
}

TEST_F(PhysicsShapesTest, AHullRestsOrRollsDownARampByItsForm) {
    // A ramp falling towards +X by 15 degrees; friction holds a cube but not a wheel.
    const Basis slope(Vector3(0, 0, 1), float(-Math_PI / 12.0));
    StaticBody3D *ramp = add(make_object<StaticBody3D>("Ramp", Vector3(), box(Vector3(40, 1, 6))));
    ramp->set_basis(slope);
    const Vector3 up = slope.get_column(1);
    RigidBody3D *cube =
        add(make_object<RigidBody3D>("Cube", up * 1.001f + Vector3(0, 0, -1.5f), convex(cube_corners(0.5f))));
    cube->set_basis(slope);
    RigidBody3D *wheel =
        add(make_object<RigidBody3D>("Wheel", up * 1.001f + Vector3(0, 0, 1.5f), convex(wheel_points(16, 0.5f, 0.4f))));
    physics_frames(120);

    const Vector3 downhill = slope.get_column(0);
    EXPECT_LT(std::abs(cube->get_global_position().dot(downhill)), 0.05f);
    // Resting on its face: the hull keeps its size rather than Bullet's margin around it.
    EXPECT_NEAR(cube->get_global_position().dot(up), 1.0f, 0.01f);
    EXPECT_GT(wheel->get_global_position().dot(downhill), 1.5f);
    EXPECT_LT(wheel->get_angular_velocity().z, -2.0f);
    EXPECT_NEAR(wheel->get_global_position().dot(up), 1.0f, 0.05f);
}

TEST_F(PhysicsShapesTest, TrianglesAreLeftOutOfAMovingRigidBodyWithTheEnginesWarning) {
    add_ground();
    RigidBody3D *moving = add(make_object<RigidBody3D>("Moving", Vector3(0, 2, 0), floor_mesh(1, 1)));
    // Frozen, the same triangles carry a ball.
    RigidBody3D *frozen = make_object<RigidBody3D>("Frozen", Vector3(5, 1, 0), floor_mesh(2, 2));
    frozen->set_freeze_enabled(true);
    add(frozen);
    RigidBody3D *ball = add(make_object<RigidBody3D>("Ball", Vector3(5, 2, 0), sphere(0.5f)));
    physics_frames(90);

    EXPECT_LT(moving->get_global_position().y, -3.0f);
    EXPECT_NEAR(ball->get_global_position().y, 1.5f, 0.02f);
    EXPECT_EQ(warning_texts(runtime), std::vector<std::string>{CONCAVE_ON_RIGID_BODY});

    // Unfrozen, the body lets its triangles go and falls like the first.
    frozen->set_freeze_enabled(false);
    physics_frames(90);
    EXPECT_LT(frozen->get_global_position().y, -2.0f);
    EXPECT_EQ(warning_texts(runtime).size(), 2u);
}

TEST_F(PhysicsShapesTest, ContactsOnTrianglesNameTheShapeThatHoldsThem) {
    StaticBody3D *floor = memnew(StaticBody3D);
    floor->set_name("Floor");
    add_shape(floor, box(Vector3(1, 1, 1)), "Far", Vector3(50, 0, 0));
    add_shape(floor, floor_mesh(4, 2), "Tiles");
    add(floor);
    RigidBody3D *ball = add(make_object<RigidBody3D>("Ball", Vector3(3, 1, 3), sphere(0.5f)));
    ball->set_contact_monitor(true);
    ball->set_max_contacts_reported(4);
    log->watch(ball);
    physics_frames(60);
    // The ball lies on a triangle far down the list: the contact names the floor's second shape, not the triangle.
    EXPECT_EQ(log->lines, (std::vector<std::string>{"entered Floor", "shape_entered Floor 1 0 Shape"}));
}

TEST_F(PhysicsShapesTest, RaysHitTrianglesAndHullsWithTheirFaces) {
    add(make_object<StaticBody3D>("Tiles", Vector3(), floor_mesh(2, 2)));
    add(make_object<StaticBody3D>("Hull", Vector3(10, 0, 0), convex(cube_corners(1))));
    physics_frames(1);
    const Vector3 up(0, 1, 0);
    const struct {
        const char *name;
        Vector3 from, to;
        bool back_faces, from_inside;
        const char *collider;
        Vector3 position, normal;
        int face;
    } cases[] = {
        // Cell (1, 0) holds triangles 2 and 3; its second triangle lies towards +X, -Z.
        {"front of a triangle", {1.5f, 5, -1.5f}, {1.5f, -5, -1.5f}, true, false, "Tiles", {1.5f, 0, -1.5f}, up, 3},
        {"its back", {1.5f, -5, -1.5f}, {1.5f, 5, -1.5f}, true, false, "Tiles", {1.5f, 0, -1.5f}, -up, 3},
        {"its back ignored", {1.5f, -5, -1.5f}, {1.5f, 5, -1.5f}, false, false, nullptr, {}, {}, -1},
        {"side of a hull", {20, 0.5f, 0}, {0, 0.5f, 0}, true, false, "Hull", {11, 0.5f, 0}, {1, 0, 0}, -1},
        {"inside a hull", {10, 0.5f, 0}, {10, 0.5f, 20}, true, false, nullptr, {}, {}, -1},
        {"inside a hull, hit there", {10, 0.5f, 0}, {10, 0.5f, 20}, true, true, "Hull", {10, 0.5f, 0}, {}, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Ref<PhysicsRayQueryParameters3D> query = PhysicsRayQueryParameters3D::create(c.from, c.to);
        query->set_hit_back_faces(c.back_faces);
        query->set_hit_from_inside(c.from_inside);
        const Dictionary hit = cast(query);
        if (c.collider == nullptr) {
            EXPECT_TRUE(hit.is_empty());
            continue;
        }
        ASSERT_FALSE(hit.is_empty());
        EXPECT_EQ(name_of(Object::cast_to<Node>(hit["collider"])), c.collider);
        EXPECT_LT((as_vector3(hit["position"]) - c.position).length(), 2e-3f);
        EXPECT_LT((as_vector3(hit["normal"]) - c.normal).length(), 2e-3f);
        EXPECT_EQ(int(hit["face_index"]), c.face);
    }
}

} // namespace
