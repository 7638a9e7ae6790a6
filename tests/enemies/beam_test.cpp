// Beams: placed and sized between two points, damaging what touches them, gone after their time.

#include "enemies/enemy_scenes.h"

#include <gtest/gtest.h>

namespace {

using namespace enemies;

class Beams : public EnemyWorld {
protected:
    Beam *add_beam(const Ref<PackedScene> &scene) { return instance<Beam>(scene); }

    // Reads the capsule of the beam's own child, so the tests see what set_endpoints really left
    // there. The child names are the ones beam_scene gives.
    static double mesh_height(Beam *beam) {
        return Object::cast_to<CapsuleMesh>(
                   Object::cast_to<MeshInstance3D>(beam->get_node_or_null("MeshInstance3D"))->get_mesh().ptr())
            ->get_height();
    }
    static Ref<CapsuleShape3D> shape(Beam *beam) {
        return Object::cast_to<CollisionShape3D>(beam->get_node_or_null("CollisionShape3D"))->get_shape();
    }
};

TEST_F(Beams, EndpointsPlaceOrientAndSizeTheBeam) {
    // A basis that differs from the identity and from the computed ones, so a kept basis can be
    // told from a reset one.
    const Basis turned(Vector3(0.0f, 1.0f, 0.0f), 0.3f);
    // The expected position is the midpoint moved one unit towards the far end: from 0 to 10 along
    // z that is 5 + 1 = 6, and from x = 1 to x = 5 it is 3 + 1 = 4. With both ends on one point
    // there is no direction, so nothing is added. The basis has its z axis along the shot.
    const struct {
        const char *name;
        Vector3 from;
        Vector3 to;
        Vector3 position;
        Basis basis;
        double height;
    } cases[] = {
        {"along z", Vector3(0, 0, 0), Vector3(0, 0, 10), Vector3(0, 0, 6),
         Basis(Vector3(-1, 0, 0), Vector3(0, -1, 0), Vector3(0, 0, 1)), 10.0},
        {"along x", Vector3(1, 2, 3), Vector3(5, 2, 3), Vector3(4, 2, 3),
         Basis(Vector3(0, 0, 1), Vector3(0, -1, 0), Vector3(1, 0, 0)), 4.0},
        // Straight up or on one point there is no basis to build: the beam keeps the one it had.
        {"straight up", Vector3(0, 0, 0), Vector3(0, 8, 0), Vector3(0, 5, 0), turned, 8.0},
        {"one point", Vector3(2, 0, 0), Vector3(2, 0, 0), Vector3(2, 0, 0), turned, 0.0},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        Beam *beam = add_beam(beam_scene());
        beam->set_global_basis(turned);
        beam->set_endpoints(row.from, row.to);
        EXPECT_TRUE(beam->get_global_position().is_equal_approx(row.position)) << text(beam->get_global_position());
        EXPECT_TRUE(beam->get_global_basis().is_equal_approx(row.basis));
        EXPECT_DOUBLE_EQ(mesh_height(beam), row.height);
        EXPECT_DOUBLE_EQ(shape(beam)->get_height(), row.height);
        beam->queue_free();
    }
}

// A short shot lowers its capsules' radius; with the scene's capsules local to it, the next beam's stay.
TEST_F(Beams, AShortShotLeavesTheNextBeamAsTheSceneHasIt) {
    for (const bool local : {true, false}) {
        SCOPED_TRACE(local ? "local to scene" : "shared");
        // The capsule starts at 0.2, but a shot 0.1 long has room for a radius of only 0.05, half
        // its height. A shared capsule carries that 0.05 into the next instance.
        const Ref<PackedScene> scene = beam_scene(local, 0.2f);
        add_beam(scene)->set_endpoints(Vector3(), Vector3(0.0f, 0.0f, 0.1f));
        Beam *next = add_beam(scene);
        EXPECT_FLOAT_EQ(float(shape(next)->get_radius()), local ? 0.2f : 0.05f);
    }
}

TEST_F(Beams, ABeamExpiresOnlyAfterItsTime) {
    Beam *beam = add_beam(beam_scene());
    // The id outlives the beam, whose pointer must not be used once it is freed.
    const uint64_t id = beam->get_instance_id();
    beam->set_lifetime(0.5f);
    const uint64_t set_at = runtime.ticks_msec();
    // The 2000 ms limit ends the loop should the beam stay.
    while (ObjectDB::get_instance(id) != nullptr && runtime.ticks_msec() < 2000) {
        runtime.iterate();
    }
    // Freed in the first frame whose time is strictly past the expiry.
    EXPECT_GT(runtime.ticks_msec(), set_at + 500);
    // One frame at 60 a second lasts under 17 ms, so the beam may overstay by one frame at most.
    EXPECT_LE(runtime.ticks_msec(), set_at + 500 + 17);

    // Without a lifetime set, the beam is still there after a second.
    Beam *forever = add_beam(beam_scene());
    runtime.iterate(60);
    EXPECT_TRUE(forever->is_inside_tree());
}

TEST_F(Beams, EveryTouchingBodyIsHitOncePerEntry) {
    DamageableBody *body = add_box_body<DamageableBody>(world, "Body", Vector3(0.0f, 0.0f, 5.0f));
    Beam *beam = add_beam(beam_scene());
    beam->set_endpoints(Vector3(), Vector3(0.0f, 0.0f, 10.0f));
    // Ten frames of contact count as one hit, since the damage comes with the entry.
    runtime.iterate(10);
    EXPECT_EQ(body->hits, 1);

    body->set_global_position(Vector3(20.0f, 0.0f, 0.0f));
    // The physics needs frames to see the body gone; moved back at once, it would not count as
    // entering again.
    runtime.iterate(3);
    body->set_global_position(Vector3(0.0f, 0.0f, 5.0f));
    runtime.iterate(3);
    EXPECT_EQ(body->hits, 2);
}

} // namespace
