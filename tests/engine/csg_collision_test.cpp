/*
 * Drops bodies on CSG shapes and casts rays at them, to check that the combined result is what
 * collides and that the root shape itself is reported as the collider. Tests built on the fixture
 * assemble a slab in code; the scene tests load rooms from the test data with a runtime of their
 * own. Changes to a shape are followed by runtime.iterate(), since the collision triangles come
 * with the shape's deferred update. Bodies then need a run of iterations to fall and settle before
 * their positions are read.
 */
#include "engine/physics_fixture.h"
#include "scene/3d/csg_shape3d_access.h"
#include "support/face_checks.h"

#include <godot_cpp/classes/csg_box3d.hpp>
#include <godot_cpp/classes/csg_combiner3d.hpp>
#include <godot_cpp/classes/csg_cylinder3d.hpp>
#include <godot_cpp/classes/material.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/resource_loader.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace physics_fixture;
using face_checks::open_edges;

namespace {

// Writes "entered <name>" for each body a rigid body starts touching, whatever kind of node reports it.
class TouchLog : public Object {
public:
    std::vector<std::string> lines;

    void on_body_entered(Node *p_body) { lines.push_back("entered " + name_of(p_body)); }
};

class CSGCollisionTest : public PhysicsTest {
protected:
    // A 10 m square slab with its top at y = 0 and a round hole of radius 1 bored through it at x = 3.
    CSGBox3D *add_slab_with_hole() {
        // The slab is 1 m thick and centred at y = -0.5. The hole is its child, so its position
        // counts from the slab's centre, and with the cylinder's default height of 2 it reaches
        // from -1.5 to 0.5, past both faces. No cap then coincides with a face of the slab.
        CSGBox3D *slab = memnew(CSGBox3D);
        slab->set_name("Slab");
        slab->set_size(Vector3(10, 1, 10));
        slab->set_position(Vector3(0, -0.5f, 0));
        slab->set_use_collision(true);
        CSGCylinder3D *hole = memnew(CSGCylinder3D);
        hole->set_name("Hole");
        hole->set_operation(CSGShape3D::OPERATION_SUBTRACTION);
        hole->set_radius(1);
        hole->set_sides(16);
        hole->set_position(Vector3(3, 0, 0));
        slab->add_child(hole);
        return add(slab);
    }

    // What a ray straight down at (x, z) hits first: the collider's name, or "" for nothing.
    std::string hit_below(real_t p_x, real_t p_z, uint32_t p_mask = 0xFFFFFFFF, real_t *r_height = nullptr) {
        // The ray runs from 5 m above to 5 m below y = 0, so a box that has fallen further than
        // that no longer gets in its way.
        const Dictionary hit =
            cast(PhysicsRayQueryParameters3D::create(Vector3(p_x, 5, p_z), Vector3(p_x, -5, p_z), p_mask));
        if (hit.is_empty()) {
            return "";
        }
        // Written only on a hit; after a miss the caller's value is as it was.
        if (r_height != nullptr) {
            *r_height = as_vector3(hit["position"]).y;
        }
        return name_of(Object::cast_to<Node>(hit["collider"]));
    }

    RigidBody3D *drop_box(const char *p_name, const Vector3 &p_position, real_t p_size, TouchLog *p_log) {
        RigidBody3D *body = make_object<RigidBody3D>(p_name, p_position, box(Vector3(p_size, p_size, p_size)));
        // Godot emits body_entered only when monitoring is on and at least one contact may be
        // reported, so both settings are needed.
        body->set_contact_monitor(true);
        body->set_max_contacts_reported(4);
        body->connect("body_entered", callable_mp(p_log, &TouchLog::on_body_entered));
        return add(body);
    }
};

} // namespace

// The 1 m box over solid ground comes to rest with its centre half a metre up. The half-metre box
// over the hole has a half diagonal of about 0.35, well within the radius of 1, so it drops
// through without touching the edge, and just one contact is logged.
TEST_F(CSGCollisionTest, BodiesRestOnTheResultAndFallThroughItsHoles) {
    CSGBox3D *slab = add_slab_with_hole();
    TouchLog touches;
    RigidBody3D *resting = drop_box("Resting", Vector3(-2, 1, 0), 1, &touches);
    RigidBody3D *falling = drop_box("Falling", Vector3(3, 1, 0), 0.5f, &touches);
    runtime.iterate(90);

    EXPECT_NEAR(resting->get_position().y, 0.5f, 0.05f);
    EXPECT_LT(falling->get_position().y, -2.0f) << "through the hole";
    EXPECT_EQ(touches.lines, std::vector<std::string>{"entered Slab"}) << "the shape itself is the collider";

    real_t height = 0;
    EXPECT_EQ(hit_below(-4, 0, 0xFFFFFFFF, &height), "Slab");
    EXPECT_NEAR(height, 0.0f, 1e-4f);
    EXPECT_EQ(hit_below(3, 0), "") << "the hole, the box long gone through it";
    // The hole has 16 flat sides whose middles lie about 0.98 from its axis, so 0.9 is inside
    // whichever way the sides are turned, and 1.2 is outside.
    EXPECT_EQ(hit_below(3, 0.9f), "");
    EXPECT_EQ(hit_below(3, 1.2f), "Slab");
    const Dictionary hit = cast(PhysicsRayQueryParameters3D::create(Vector3(-4, 5, 0), Vector3(-4, -5, 0)));
    // A Variant holds integers as signed 64-bit values, so the id is read as signed and then
    // turned into the unsigned type it is compared with.
    EXPECT_EQ(uint64_t(int64_t(hit["collider_id"])), slab->get_instance_id());
    EXPECT_TRUE(as_vector3(hit["normal"]).is_equal_approx(Vector3(0, 1, 0)));
}

// Each step is probed twice, right after the change and after one iteration. This tells changes
// the body takes at once, such as its layer or position, from those that wait for the triangles,
// such as turning collision on. The steps build on one another, so their order can't be changed.
TEST_F(CSGCollisionTest, TheRootsSettingsMakeAndPlaceItsBody) {
    CSGBox3D *slab = add_slab_with_hole();
    slab->set_use_collision(false);
    runtime.iterate();
    struct Step {
        const char *what;
        std::function<void()> change;
        const char *hit_now;
        const char *hit_after_a_frame;
        // The default lies on solid slab, clear of the hole at x = 3. After the slab moves by 20
        // the same spot is at 16.
        real_t x = -4;
        uint32_t mask = 0xFFFFFFFF;
    };
    const Step steps[] = {
        {"without collision nothing is hit", [] {}, "", ""},
        {"collision turned on: a body whose triangles come with the update", [&] { slab->set_use_collision(true); }, "",
         "Slab"},
        {"a ray masked off the shape's layer misses", [&] { slab->set_collision_layer(2); }, "", "", -4, 1},
        {"a ray on its layer hits", [] {}, "Slab", "Slab", -4, 2},
        {"a layer added by number", [&] { slab->set_collision_layer_value(1, true); }, "Slab", "Slab", -4, 1},
        {"the body moves with the root at once", [&] { slab->set_position(Vector3(20, -0.5f, 0)); }, "Slab", "Slab",
         16},
        {"and is gone from where it was", [] {}, "", ""},
        {"a root that leaves the tree takes its body", [&] { scene->remove_child(slab); }, "", "", 16},
        {"and brings it back", [&] { scene->add_child(slab); }, "", "Slab", 16},
        {"collision turned off frees the body", [&] { slab->set_use_collision(false); }, "", "", 16},
    };
    for (const Step &step : steps) {
        step.change();
        EXPECT_EQ(hit_below(step.x, 0, step.mask), step.hit_now) << step.what;
        runtime.iterate();
        EXPECT_EQ(hit_below(step.x, 0, step.mask), step.hit_after_a_frame) << step.what << ", a frame later";
    }
    // The layers are bits: the mask value 2 was set first, then layer number 1 added the bit 1,
    // which makes 3.
    EXPECT_EQ(slab->get_collision_layer(), 3u);
    EXPECT_TRUE(slab->get_collision_layer_value(2));
}

TEST_F(CSGCollisionTest, OnlyTheRootCollidesAndItsMaskDecidesWhatItMeets) {
    CSGCombiner3D *root = memnew(CSGCombiner3D);
    root->set_name("Root");
    add(root);
    CSGBox3D *floor = memnew(CSGBox3D);
    floor->set_name("Floor");
    floor->set_size(Vector3(10, 1, 10));
    floor->set_position(Vector3(0, -0.5f, 0));
    floor->set_use_collision(true);
    root->add_child(floor);
    runtime.iterate();
    EXPECT_EQ(hit_below(0, 0), "") << "a child's use_collision makes no body";

    root->set_use_collision(true);
    // A mask of 4 meets the body on layer 4 and not the one on layer 2. Both bodies get a mask of
    // 0, so whether they collide rests on the root's mask alone.
    root->set_collision_mask(4);
    TouchLog touches;
    RigidBody3D *unseen = drop_box("Unseen", Vector3(-2, 1, 0), 1, &touches);
    unseen->set_collision_layer(2);
    unseen->set_collision_mask(0);
    RigidBody3D *seen = drop_box("Seen", Vector3(2, 1, 0), 1, &touches);
    seen->set_collision_layer(4);
    seen->set_collision_mask(0);
    runtime.iterate(60);
    EXPECT_LT(unseen->get_position().y, -1.0f) << "neither masks the other";
    EXPECT_NEAR(seen->get_position().y, 0.5f, 0.05f) << "the root's mask takes the body's layer";
    EXPECT_EQ(touches.lines, std::vector<std::string>{"entered Root"});
}

// A room as the editor writes one: a floor with a pit, a hollowed shell with a doorway, a pillar and a ramp, all
// in one combiner with collision, and a crate dropped in.
TEST(CSGScene, AnEditorRoomCollidesWhereItsShapesLeaveSolid) {
    engine::RuntimeOptions options;
    options.project_root = std::string(ROVANEL_TEST_DATA) + "/csg";
    engine::Runtime runtime(options);
    runtime.set_echo(false);
    const Ref<PackedScene> scene = ResourceLoader::get_singleton()->load("res://room.tscn");
    ASSERT_TRUE(scene.is_valid());
    Node3D *room = Object::cast_to<Node3D>(scene->instantiate());
    ASSERT_NE(room, nullptr);
    runtime.root()->add_child(room);
    // Builds the shapes and gives the crate time to land before it is measured.
    runtime.iterate(60);

    auto *walls = room->get_node<CSGShape3D>("Walls");
    ASSERT_NE(walls, nullptr);
    EXPECT_EQ(walls->get_collision_layer(), 3u);
    auto *doorway = room->get_node<CSGBox3D>("Walls/Shell/Doorway");
    ASSERT_NE(doorway, nullptr);
    EXPECT_EQ(doorway->get_operation(), CSGShape3D::OPERATION_SUBTRACTION);
    EXPECT_TRUE(room->get_node<CSGBox3D>("Walls/Floor")->get_material().is_valid());
    EXPECT_NEAR(room->get_node<RigidBody3D>("Crate")->get_position().y, 0.5f, 0.05f) << "resting on the floor";

    // The collider and where it was hit, its z and y in decimetres.
    const auto hit = [&](const Vector3 &p_from, const Vector3 &p_to) {
        const Dictionary found = room->get_world_3d()->get_direct_space_state()->intersect_ray(
            PhysicsRayQueryParameters3D::create(p_from, p_to));
        if (found.is_empty()) {
            return std::string();
        }
        const Vector3 at = as_vector3(found["position"]);
        // Rounding to whole decimetres makes the place a string that can be compared exactly
        // despite small float errors: a hit at z = 3 and y = -0.8 reads "Walls at 30,-8".
        return name_of(Object::cast_to<Node>(found["collider"])) + " at " + std::to_string(std::lround(at.z * 10)) +
               "," + std::to_string(std::lround(at.y * 10));
    };
    struct Ray {
        const char *what;
        Vector3 from;
        Vector3 to;
        std::string expected;
    };
    // The slanted ray over the wall drops as fast as it advances, so its height is z - 1. It
    // passes z = 6, where the wall stands, at a height of 5 and meets the floor at z = 1, hence
    // "10,0".
    const Ray rays[] = {
        {"down onto the floor", Vector3(-4, 5, 0), Vector3(-4, -5, 0), "Walls at 0,0"},
        {"down into the pit", Vector3(3, 5, 3), Vector3(3, -5, 3), "Walls at 30,-8"},
        {"down onto the ramp's top", Vector3(3.9f, 5, -3), Vector3(3.9f, -5, -3), "Walls at -30,10"},
        {"through the doorway", Vector3(0, 1, 10), Vector3(0, 1, 0), ""},
        {"into the wall beside it", Vector3(3, 1, 10), Vector3(3, 1, 0), "Walls at 60,10"},
        {"over the wall, the room open above", Vector3(3, 9, 10), Vector3(3, -1, 0), "Walls at 10,0"},
        {"into the pillar", Vector3(-3, 1, 0), Vector3(-3, 1, -6), "Walls at -26,10"},
    };
    for (const Ray &ray : rays) {
        EXPECT_EQ(hit(ray.from, ray.to), ray.expected) << ray.what;
    }
    EXPECT_TRUE(log_texts(runtime, engine::LogLine::Kind::Warning).empty());
    EXPECT_TRUE(error_texts(runtime).empty());
}

// The benchmarks' arena: 50 operations of every kind of primitive, cut and joined exactly into one surface.
TEST(CSGScene, AFiftyOperationArenaBuildsExactly) {
    engine::RuntimeOptions options;
    options.project_root = std::string(ROVANEL_TEST_DATA) + "/csg";
    engine::Runtime runtime(options);
    runtime.set_echo(false);
    const Ref<PackedScene> scene = ResourceLoader::get_singleton()->load("res://arena.tscn");
    ASSERT_TRUE(scene.is_valid());
    Node *arena = scene->instantiate();
    runtime.root()->add_child(arena);
    runtime.iterate();
    // A flat list with three points to a triangle, so the 1000 below counts points, not triangles.
    const std::vector<Vector3> &faces = engine::CSGShape3DAccess::root_faces(*arena->get_node<CSGShape3D>("Level"));
    EXPECT_GT(faces.size(), 1000u);
    EXPECT_EQ(open_edges(faces), 0);
    EXPECT_TRUE(error_texts(runtime).empty());
    EXPECT_TRUE(log_texts(runtime, engine::LogLine::Kind::Warning).empty());
}

// A box on the slab is pressed half into it by a kinematic ball from above, as a drone's hit box drops on a car, and is
// then let go. The top's triangles push what lies behind them out to their front as deep as it lies, so the box comes
// back up; pushed by Bullet's shallower way out, downwards, it sank on through the bottom.
TEST_F(CSGCollisionTest, ABodyPressedIntoTheResultComesBackOutOfItsFront) {
    CSGBox3D *slab = memnew(CSGBox3D);
    slab->set_name("Slab");
    slab->set_size(Vector3(10, 1, 10));
    slab->set_position(Vector3(0, -0.5f, 0));
    slab->set_use_collision(true);
    add(slab);
    RigidBody3D *pressed = add(make_object<RigidBody3D>("Pressed", Vector3(0, 0.5f, 0), box(Vector3(1.7f, 1, 3.4f))));
    // With a radius of 0.7 and its centre at 1.7 the ball starts just touching the box's top at y
    // = 1.
    RigidBody3D *ball = make_object<RigidBody3D>("Ball", Vector3(0.3f, 1.7f, 0), sphere(0.7f));
    ball->set_freeze_mode(RigidBody3D::FREEZE_MODE_KINEMATIC);
    ball->set_freeze_enabled(true);
    add(ball);
    runtime.iterate(30);
    PhysicsProbe *probe = add_probe();
    // Each call lowers the ball by 5 cm, so going from 1.7 to 0.75 takes 19 calls. The 40
    // iterations below also hold it there for a while.
    probe->on_physics = [ball] {
        // Down at 3 m/s until its bottom is 5 cm over the top.
        ball->set_position(Vector3(0.3f, std::max(ball->get_position().y - 0.05f, real_t(0.75f)), 0));
    };
    runtime.iterate(40);
    // The callback holds a plain pointer to the ball, so it has to go before the ball is deleted.
    probe->on_physics = nullptr;
    scene->remove_child(ball);
    memdelete(ball);
    runtime.iterate(90);

    EXPECT_NEAR(pressed->get_position().y, 0.5f, 0.1f) << "resting on the top again";
}
