// Turrets: target choice by class, the aim-lock-fire cycle, the shot, and inverted selection.

#include "enemies/enemy_scenes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace enemies;

class Turrets : public EnemyWorld {
protected:
    Turret *add_turret(const Array &attack, const Vector3 &position = Vector3()) {
        return instance<Turret>(turret_scene(attack, beam_scene()), position);
    }

    template <class T> T *add_target(const char *name, const Vector3 &position) {
        return add_box_body<T>(world, name, position);
    }

    // Finds the shot by looking through the turret's direct children, since the beam is added
    // there. Null means that no beam is left, which the firing test uses to see that the shot is
    // over.
    Beam *beam_of(Turret *turret) {
        for (int32_t i = 0; i < turret->get_child_count(); i++) {
            if (Beam *beam = Object::cast_to<Beam>(turret->get_child(i))) {
                return beam;
            }
        }
        return nullptr;
    }

    // Seconds on the clock until the turret is in `state`, or -1.
    double seconds_until(Turret *turret, Turret::TurretState state) {
        // A frame runs before the first look at the state, so a hit gives a time above zero and -1
        // cannot be mistaken for one. The limit of 600 frames is ten seconds at 60 frames per
        // second.
        const uint64_t start = runtime.ticks_msec();
        for (int frame = 0; frame < 600; frame++) {
            runtime.iterate();
            if (turret->get_state() == state) {
                return double(runtime.ticks_msec() - start) / 1000.0;
            }
        }
        return -1.0;
    }
};

TEST_F(Turrets, AimsLocksFiresAndAimsAgainWhenTheBeamIsGone) {
    Turret *turret = add_turret(class_names({"DamageableBody"}));
    DamageableBody *target = add_target<DamageableBody>("Target", Vector3(0.0f, 1.0f, 10.0f));
    // The area reports a body that has arrived through the physics step, so the turret needs
    // frames before it has a target.
    runtime.iterate(2);
    ASSERT_EQ(turret->get_state(), Turret::AIMING);
    EXPECT_EQ(turret->get_target(), target);

    // The tolerance of 0.02 s is a little more than one frame of 1/60 s, because a state change
    // can be seen only at a frame's end.
    EXPECT_NEAR(seconds_until(turret, Turret::LOCKED), 1.3, 0.02);
    const Basis locked_aim = turret->get_node<Node3D>("Gun")->get_global_basis();
    // Column 2 of the basis is the gun's own z axis, the direction it points in. The target stands
    // at the gun's height, straight along +z.
    EXPECT_TRUE(locked_aim.get_column(2).is_equal_approx(Vector3(0.0f, 0.0f, 1.0f)));
    EXPECT_NEAR(seconds_until(turret, Turret::FIRING), 1.0, 0.02);

    Beam *beam = beam_of(turret);
    ASSERT_NE(beam, nullptr);
    // From the gun to the target's near face, one unit beyond each end.
    EXPECT_TRUE(beam->get_global_position().is_equal_approx(Vector3(0.0f, 1.0f, 0.5f * 9.5f + 1.0f)));
    // The beam stays on the target over these frames, yet it must count as one hit.
    runtime.iterate(3);
    EXPECT_EQ(target->hits, 1);
    // The wait is measured from three frames into the shot, about 0.05 s, which is why the
    // tolerance is wider here than above.
    EXPECT_NEAR(seconds_until(turret, Turret::AIMING), 1.0, 0.05);
    EXPECT_EQ(beam_of(turret), nullptr);
}

TEST_F(Turrets, LeadsAMovingTargetAndNotAStandingOne) {
    Turret *turret = add_turret(class_names({"DamageableBody"}));
    DamageableBody *target = add_target<DamageableBody>("Target", Vector3(-7.5f, 1.0f, 10.0f));
    runtime.iterate(2);
    Node3D *gun = turret->get_node<Node3D>("Gun");
    runtime.iterate();
    // The gun sits at height 1, so the offset to the target is (-7.5, 0, 10) with length 12.5,
    // which gives (-0.6, 0, 0.8). A standing target gets no lead.
    EXPECT_TRUE(gun->get_global_basis().get_column(2).is_equal_approx(Vector3(-0.6f, 0.0f, 0.8f)));

    // 6 units per second along +x: aimed 1.2 s ahead of where it is, 7.2 units further.
    const float step = 6.0f / 60.0f;
    for (int frame = 0; frame < 3; frame++) {
        target->set_global_position(target->get_global_position() + Vector3(step, 0.0f, 0.0f));
        runtime.iterate();
    }
    // After three steps of 0.1 the target is at x = -7.2, and the lead of 7.2 brings the aim point
    // to x = 0. The gun must therefore point straight along +z although the target is still well
    // to the left.
    const Vector3 expected = (Vector3(-7.5f + 3.0f * step + 7.2f, 1.0f, 10.0f) - Vector3(0.0f, 1.0f, 0.0f)).normalized();
    EXPECT_TRUE(gun->get_global_basis().get_column(2).is_equal_approx(expected)) << text(gun->get_global_basis().get_column(2));
}

TEST_F(Turrets, TheFirstMatchingArrivalIsTheTargetAndRemovalsSwapTheLastIn) {
    Turret *turret = add_turret(class_names({"DamageableBody"}));
    add_target<StaticBody3D>("Wall", Vector3(5.0f, 0.0f, 0.0f));
    // Frames between the additions make the bodies arrive one after another, which fixes the order
    // that the target choice and the log depend on.
    runtime.iterate(2);
    DamageableBody *a = add_target<DamageableBody>("A", Vector3(-5.0f, 0.0f, 0.0f));
    runtime.iterate(2);
    DamageableBody *b = add_target<DamageableBody>("B", Vector3(0.0f, 0.0f, 5.0f));
    runtime.iterate(2);
    DamageableBody *c = add_target<DamageableBody>("C", Vector3(0.0f, 0.0f, -5.0f));
    runtime.iterate(2);
    EXPECT_EQ(turret->get_target(), a);

    // A leaves: the last arrival, C, takes its place, so C comes before B.
    a->queue_free();
    runtime.iterate();
    // The tracked order goes from A, B, C to C, B when A is removed. Removing C then leaves B.
    EXPECT_EQ(turret->get_target(), c);
    EXPECT_EQ(turret->get_state(), Turret::AIMING);
    c->queue_free();
    runtime.iterate();
    EXPECT_EQ(turret->get_target(), b);
    b->queue_free();
    runtime.iterate();
    EXPECT_EQ(turret->get_target(), nullptr);
    EXPECT_EQ(turret->get_state(), Turret::IDLE);

    const std::string turret_path = "/root/World/Turret";
    // The turret's area also detects the turret itself and the wall, so detection is logged before
    // the class filter decides what may be a target.
    const std::vector<std::string> expected = {
        turret_path + " detected node " + turret_path,     turret_path + " detected node /root/World/Wall",
        turret_path + " detected node /root/World/A",      turret_path + " detected node /root/World/B",
        turret_path + " detected node /root/World/C",      turret_path + " lost track of node /root/World/A",
        turret_path + " lost track of node /root/World/C", turret_path + " lost track of node /root/World/B",
    };
    EXPECT_EQ(printed(), expected);
}

TEST_F(Turrets, InvertedSelectionAttacksWhatItWouldIgnore) {
    Turret *turret = add_turret(class_names({"DamageableBody"}));
    DamageableBody *car_like = add_target<DamageableBody>("Listed", Vector3(-5.0f, 0.0f, 0.0f));
    runtime.iterate(2);
    EXPECT_EQ(turret->get_target(), car_like);
    // Drops the detections logged so far, so that the comparison below covers just what follows
    // the inversion.
    runtime.clear_log();

    // The choice is made again inside the setter. The checks below run without a frame in between.
    turret->set_inverted(true);
    // Neither the turret nor the listed body qualifies: no target, idle.
    EXPECT_EQ(turret->get_target(), nullptr);
    EXPECT_EQ(turret->get_state(), Turret::IDLE);
    StaticBody3D *other = add_target<StaticBody3D>("Other", Vector3(5.0f, 0.0f, 0.0f));
    runtime.iterate(2);
    EXPECT_EQ(turret->get_target(), other);
    EXPECT_EQ(turret->get_state(), Turret::AIMING);
    EXPECT_EQ(printed(), (std::vector<std::string>{"selecting inverted target",
                                                   "/root/World/Turret detected node /root/World/Other"}));

    // The listed body is chosen again without a new arrival, so bodies that do not qualify must
    // stay tracked while the selection is inverted.
    turret->set_inverted(false);
    EXPECT_EQ(turret->get_target(), car_like);
    EXPECT_EQ(turret->get_state(), Turret::AIMING);
}

// A turret carried behind a car's body neither picks the car nor shoots into it.
TEST_F(Turrets, ACarriedTurretLeavesItsCarrierAlone) {
    CarPlayer *car = Object::cast_to<CarPlayer>(flow::car_scene()->instantiate());
    world->add_child(car);
    // A frozen car does not fall or roll, which keeps the turret's world position fixed for the
    // distances computed below.
    car->set_freeze_enabled(true);
    car->mount_roof_item(turret_scene(class_names({"CarPlayer"}), beam_scene()));
    Turret *turret = car->get_node<Turret>("RoofSlot/Turret");
    ASSERT_NE(turret, nullptr);
    // Its gun level with the car's body, which lies between the gun and anything ahead.
    turret->set_position(Vector3(0.0f, -0.1f, -3.0f));
    runtime.iterate(2);
    EXPECT_EQ(turret->get_target(), nullptr);
    // The car's class is listed, so the first check covers the normal choice. Inverted, the turret
    // must still not take itself as a target.
    turret->set_inverted(true);
    EXPECT_EQ(turret->get_target(), nullptr);

    // With no class listed and the selection still inverted, the car's class no longer rules it
    // out. It must be passed over because it carries the turret.
    turret->set_attack_classes(Array());
    DamageableBody *ahead = add_target<DamageableBody>("Ahead", Vector3(0.0f, 0.9f, 10.0f));
    runtime.iterate(2);
    EXPECT_EQ(turret->get_target(), ahead);
    // The helper gives -1 on a timeout, so a positive time proves that the turret fired.
    ASSERT_GT(seconds_until(turret, Turret::FIRING), 0.0);
    // The gun is at z = -3 and the target's face at 9.5, a distance of 12.5, so the beam's centre
    // is expected at -3 + 6.25 + 1 = 4.25. A ray stopped by the car would give a shorter distance
    // and a smaller z.
    Beam *beam = beam_of(turret);
    ASSERT_NE(beam, nullptr);
    // The ray went through the car to the target's face at z = 9.5.
    EXPECT_NEAR(beam->get_global_position().z, -3.0f + 0.5f * 12.5f + 1.0f, 0.01f);
}

} // namespace
