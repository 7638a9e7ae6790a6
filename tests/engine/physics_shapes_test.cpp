/*
 * Drops bodies onto hulls, triangle meshes, height maps and boundaries, casts rays at them and
 * hands them data that does not fit. Small builders make the points and maps; the tests place
 * bodies through the fixture, advance with physics_frames and then read transforms, signal lines
 * or ray results. Most tables set their rows apart along X in one scene, so bodies of earlier rows
 * are still there when a later row runs. Expected warnings and errors are compared as whole lists,
 * so an extra message or another order fails too.
 */
#include "engine/physics_fixture.h"

#include <godot_cpp/classes/separation_ray_shape3d.hpp>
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
    // Two points for each angle, so 16 sides give 32 points, 22.5 degrees apart. The loop stops
    // before p_sides because a full turn would repeat the first pair.
    std::vector<Vector3> points;
    for (int i = 0; i < p_sides; i++) {
        const real_t angle = real_t(Math_TAU) * real_t(i) / real_t(p_sides);
        // Both rims use the same angles, which makes the sides flat faces parallel to Z, the axis
        // the wheel rolls about.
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
        // The crate's underside starts 0.5 m above the floor. In these 1.5 s a free fall covers
        // roughly 10 m, so a height below -1 can only mean that the floor let it through.
        physics_frames(90);
        if (c.rests) {
            EXPECT_NEAR(crate->get_global_position().y, 0.5f, 0.02f);
            EXPECT_LT(crate->get_linear_velocity().length(), 0.05f);
        } else {
            EXPECT_LT(crate->get_global_position().y, -1.0f);
        }
    }
}

// Heights of 1, but 3 at the corner of greatest X and Z: Bullet's centre is at 2, the map's origin at 0.
Ref<HeightMapShape3D> raised_corner_map() {
    Ref<HeightMapShape3D> map = height_map(5, 1);
    PackedFloat32Array heights = map->get_map_data();
    // Index 24 is the last of 5 * 5 heights, row 4 and column 4. It moves the middle of the height
    // range to (1 + 3) / 2 = 2; without making up for that, the flat part would lie at -1 instead
    // of 1.
    heights[24] = 3;
    // Packed arrays are copied on write, so the edit above reaches the map only through this
    // setter.
    map->set_map_data(heights);
    return map;
}

TEST_F(PhysicsShapesTest, BoxesRestOnHeightMapsAndBoundariesWhereTheEnginePlacesThem) {
    const struct {
        const char *name;
        Ref<Shape3D> floor;
        Vector3 drop;
        bool rests;
        float height;
    } cases[] = {
        {"on a height map", raised_corner_map(), {-1.5f, 3, -1.5f}, true, 1.5f},
        // The map runs from -2 to 2 across.
        {"past a height map's edge", raised_corner_map(), {2.6f, 3, 0}, false, 0},
        {"on a boundary", boundary(Plane(0, 1, 0, 0.5f)), {0, 2, 0}, true, 1},
    };
    // A row is stepped and checked before the next one is built. The boundary has no edges, so its
    // row has to come last: placed earlier, it could catch the crate that is meant to fall past
    // the map.
    for (size_t i = 0; i < std::size(cases); i++) {
        const auto &c = cases[i];
        SCOPED_TRACE(c.name);
        // The row's offset sits in a parent node, which lets drop and rest be compared in the same
        // local coordinates and has the floor placed through its parent's transform.
        Node3D *place = add(memnew(Node3D));
        place->set_position(Vector3(float(i) * 1000, 0, 0));
        StaticBody3D *floor = make_object<StaticBody3D>("Floor", Vector3(), c.floor);
        place->add_child(floor);
        RigidBody3D *crate = make_object<RigidBody3D>("Crate", c.drop, box(Vector3(1, 1, 1)));
        place->add_child(crate);
        physics_frames(90);
        const Vector3 rest = crate->get_position();
        EXPECT_NEAR(rest.x, c.drop.x, 0.02f);
        // The crate dropped at x = 2.6 reaches from 2.1 to 3.1, just clear of the map's edge at 2.
        if (!c.rests) {
            EXPECT_LT(rest.y, -2.0f);
            continue;
        }
        // Surface plus half a crate: 1 + 0.5 on the map's flat part, 0.5 + 0.5 on the boundary.
        EXPECT_NEAR(rest.y, c.height, 0.02f);
        EXPECT_LT(crate->get_linear_velocity().length(), 0.05f);
    }
}

TEST_F(PhysicsShapesTest, AHullRestsOrRollsDownARampByItsForm) {
    // A ramp falling towards +X by 15 degrees; friction holds a cube but not a wheel.
    const Basis slope(Vector3(0, 0, 1), float(-Math_PI / 12.0));
    StaticBody3D *ramp = add(make_object<StaticBody3D>("Ramp", Vector3(), box(Vector3(40, 1, 6))));
    ramp->set_basis(slope);
    // The ramp's top is 0.5 m from its centre along this normal and both hulls are 0.5 m in half
    // size, so they touch at 1.0; starting at 1.001 leaves a gap of a millimetre instead of an
    // overlap.
    const Vector3 up = slope.get_column(1);
    RigidBody3D *cube =
        add(make_object<RigidBody3D>("Cube", up * 1.001f + Vector3(0, 0, -1.5f), convex(cube_corners(0.5f))));
    cube->set_basis(slope);
    RigidBody3D *wheel =
        add(make_object<RigidBody3D>("Wheel", up * 1.001f + Vector3(0, 0, 1.5f), convex(wheel_points(16, 0.5f, 0.4f))));
    physics_frames(120);

    // Positions are measured along the ramp's own axes: the dot product with downhill gives the
    // way travelled, the one with up the height over the ramp's centre.
    const Vector3 downhill = slope.get_column(0);
    EXPECT_LT(std::abs(cube->get_global_position().dot(downhill)), 0.05f);
    // Resting on its face: the hull keeps its size rather than Bullet's margin around it.
    EXPECT_NEAR(cube->get_global_position().dot(up), 1.0f, 0.01f);
    // A solid cylinder rolling freely gains 2/3 of g * sin 15 degrees, about 1.7 m/s2, and covers
    // some 3.4 m in 2 s. The bound of 1.5 m leaves room for the flat sides.
    EXPECT_GT(wheel->get_global_position().dot(downhill), 1.5f);
    // Rolling towards +X on a surface below it means turning clockwise about Z, hence the negative
    // sign.
    EXPECT_LT(wheel->get_angular_velocity().z, -2.0f);
    // With 16 sides the centre is 0.5 m up on an edge but 0.5 * cos 11.25 degrees = 0.49 m on a
    // face, so the height varies a little as it rolls.
    EXPECT_NEAR(wheel->get_global_position().dot(up), 1.0f, 0.05f);
}

TEST_F(PhysicsShapesTest, ConcaveShapesAreLeftOutOfAMovingRigidBodyWithTheEnginesWarning) {
    add_ground();
    const Ref<Shape3D> shapes[] = {floor_mesh(1, 1), height_map(3), boundary(Plane(0, 1, 0, 0))};
    std::vector<RigidBody3D *> moving;
    for (size_t i = 0; i < std::size(shapes); i++) {
        moving.push_back(add(make_object<RigidBody3D>("Moving", Vector3(float(i) * 3, 2, 0), shapes[i])));
    }
    // Frozen, the same triangles carry a ball.
    RigidBody3D *frozen = make_object<RigidBody3D>("Frozen", Vector3(-5, 1, 0), floor_mesh(2, 2));
    // Set before the body enters the tree: the list of warnings below has no entry for it as long
    // as it is frozen.
    frozen->set_freeze_enabled(true);
    add(frozen);
    RigidBody3D *ball = add(make_object<RigidBody3D>("Ball", Vector3(-5, 2, 0), sphere(0.5f)));
    physics_frames(90);

    for (RigidBody3D *body : moving) {
        EXPECT_LT(body->get_global_position().y, -3.0f);
    }
    EXPECT_NEAR(ball->get_global_position().y, 1.5f, 0.02f);
    const std::vector<std::string> expected = {
        CONCAVE_ON_RIGID_BODY,
        "When used for collision, HeightMapShape3D is intended to work with static CollisionObject3D nodes like "
        "StaticBody3D.\nIt will likely not behave well for RigidBody3Ds (except when frozen and freeze_mode set to "
        "FREEZE_MODE_STATIC).",
        "WorldBoundaryShape3D doesn't support RigidBody3D in another mode than static.",
    };
    // One warning for each moving body, in the order in which they were added, and none repeated
    // over the 90 frames.
    EXPECT_EQ(warning_texts(runtime), expected);

    // Unfrozen, the body lets its triangles go and falls like the others.
    frozen->set_freeze_enabled(false);
    physics_frames(90);
    EXPECT_LT(frozen->get_global_position().y, -2.0f);
    // The fourth warning is for the body just unfrozen.
    EXPECT_EQ(warning_texts(runtime).size(), 4u);
}

TEST_F(PhysicsShapesTest, ASeparationRayIsKeptAndCollidesWithNothing) {
    add_ground();
    Ref<SeparationRayShape3D> ray;
    ray.instantiate();
    ray->set_length(2);
    ray->set_slide_on_slope(true);
    RigidBody3D *body = add(make_object<RigidBody3D>("Body", Vector3(0, 1, 0), ray));
    // This ray runs straight through the body's position, so the empty result shows that queries
    // pass the shape by as well.
    EXPECT_TRUE(cast(PhysicsRayQueryParameters3D::create(Vector3(0, 1, -5), Vector3(0, 1, 5))).is_empty());
    physics_frames(60);
    EXPECT_LT(body->get_global_position().y, -1.0f);
    EXPECT_DOUBLE_EQ(ray->get_length(), 2.0);
    EXPECT_TRUE(ray->get_slide_on_slope());
}

TEST_F(PhysicsShapesTest, DataThatDoesNotFitIsRefusedAndTheShapeKeepsItsForm) {
    Ref<ConcavePolygonShape3D> tiles = floor_mesh(1, 4);
    Ref<HeightMapShape3D> map = height_map(3, 1);
    add(make_object<StaticBody3D>("Tiles", Vector3(), tiles));
    add(make_object<StaticBody3D>("Map", Vector3(10, 0, 0), map));
    // Four points make one triangle and a rest of one. The next two calls are wrong in other ways:
    // 4 heights for a map of 3 * 3 = 9, and a width below 1. The errors are expected in the order
    // of the calls.
    PackedVector3Array four_points = tiles->get_faces().slice(0, 4);
    tiles->set_faces(four_points);
    map->set_map_data(flat_heights(4, 2));
    map->set_map_width(0);
    EXPECT_EQ(error_texts(runtime),
              (std::vector<std::string>{"ConcavePolygonShape3D faces need three points for each triangle; the shape "
                                        "keeps its last triangles.",
                                        "HeightMapShape3D map data must hold map_width * map_depth heights; it is "
                                        "left as it was.",
                                        "HeightMapShape3D map width must be at least 1."}));
    runtime.clear_log();
    // The resource holds what it was given, the bodies the last form that made sense.
    EXPECT_EQ(tiles->get_faces().size(), 4);
    EXPECT_EQ(map->get_map_width(), 3);
    EXPECT_EQ(map->get_map_data(), flat_heights(9, 1));
    // The crates prove that the bodies still have their old surfaces: tiles at 0 and map at 1,
    // each plus half a crate.
    RigidBody3D *on_tiles = add(make_object<RigidBody3D>("Crate", Vector3(0.5f, 1, 0.5f), box(Vector3(1, 1, 1))));
    RigidBody3D *on_map = add(make_object<RigidBody3D>("Crate", Vector3(10, 2, 0), box(Vector3(1, 1, 1))));
    physics_frames(60);
    EXPECT_NEAR(on_tiles->get_global_position().y, 0.5f, 0.02f);
    EXPECT_NEAR(on_map->get_global_position().y, 1.5f, 0.02f);
}

TEST_F(PhysicsShapesTest, ContactsOnTrianglesNameTheShapeThatHoldsThem) {
    StaticBody3D *floor = memnew(StaticBody3D);
    floor->set_name("Floor");
    // Added first to take index 0, and 50 m off so that the ball cannot touch it; the tiles then
    // have index 1.
    add_shape(floor, box(Vector3(1, 1, 1)), "Far", Vector3(50, 0, 0));
    add_shape(floor, floor_mesh(4, 2), "Tiles");
    add(floor);
    RigidBody3D *ball = add(make_object<RigidBody3D>("Ball", Vector3(3, 1, 3), sphere(0.5f)));
    ball->set_contact_monitor(true);
    ball->set_max_contacts_reported(4);
    // A shape_entered line gives the other body, its shape index, the watched body's own shape
    // index and that shape's name. For the tiles and the ball's single shape that is "Floor 1 0
    // Shape".
    log->watch(ball);
    physics_frames(60);
    // The ball lies on a triangle far down the list: the contact names the floor's second shape, not the triangle.
    EXPECT_EQ(log->lines, (std::vector<std::string>{"entered Floor", "shape_entered Floor 1 0 Shape"}));
}

TEST_F(PhysicsShapesTest, RaysHitEachShapeWithItsFaces) {
    add(make_object<StaticBody3D>("Tiles", Vector3(), floor_mesh(2, 2)));
    add(make_object<StaticBody3D>("Hull", Vector3(10, 0, 0), convex(cube_corners(1))));
    add(make_object<StaticBody3D>("Map", Vector3(20, 0, 0), height_map(3, 1)));
    // Below everything else; rays that start behind it do not see it.
    add(make_object<StaticBody3D>("Boundary", Vector3(), boundary(Plane(Vector3(0, 1, 0), -2))));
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
        {"height map", {20.5f, 5, 0.5f}, {20.5f, -5, 0.5f}, true, false, "Map", {20.5f, 1, 0.5f}, up, -1},
        {"boundary from above", {30, 5, 0}, {30, -5, 0}, true, false, "Boundary", {30, -2, 0}, up, -1},
        {"boundary from behind it", {30, -5, 0}, {30, 5, 0}, true, false, nullptr, {}, {}, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Ref<PhysicsRayQueryParameters3D> query = PhysicsRayQueryParameters3D::create(c.from, c.to);
        query->set_hit_back_faces(c.back_faces);
        query->set_hit_from_inside(c.from_inside);
        const Dictionary hit = cast(query);
        // A null name marks a row whose ray must miss.
        if (c.collider == nullptr) {
            EXPECT_TRUE(hit.is_empty());
            continue;
        }
        // Stops the test here, because the reads below need a filled dictionary.
        ASSERT_FALSE(hit.is_empty());
        EXPECT_EQ(name_of(Object::cast_to<Node>(hit["collider"])), c.collider);
        EXPECT_LT((as_vector3(hit["position"]) - c.position).length(), 2e-3f);
        // A ray that starts inside a hull and may hit it reports its own start as the position and
        // a zero normal.
        EXPECT_LT((as_vector3(hit["normal"]) - c.normal).length(), 2e-3f);
        // Only the triangle mesh rows expect a face number; hull, height map and boundary report
        // -1.
        EXPECT_EQ(int(hit["face_index"]), c.face);
    }
}

} // namespace
