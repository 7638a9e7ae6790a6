// The damage protocol: damage areas hit bodies of listed classes, hit boxes free their enemy.

#include "enemies/enemy_scenes.h"

#include <gtest/gtest.h>

namespace {

using namespace enemies;

class DamageProtocol : public EnemyWorld {};

TEST_F(DamageProtocol, ClassListsKeepNewNamesAndBlankTheRest) {
    Array given = class_names({"CarPlayer", "CarPlayer"});
    given.push_back(5);
    given.push_back(StringName("EnemyTargetBody"));
    given.push_back(String("Turret"));
    // Each entry keeps its place. The first CarPlayer stays and its repeat is blanked; the number
    // 5 and the plain String "Turret" are blanked too, while the StringName between them stays.
    const Array expected =
        class_names({"CarPlayer", "", "", "EnemyTargetBody", ""});

    DamageArea *area = memnew(DamageArea);
    area->set_target_classes(given);
    Turret *turret = memnew(Turret);
    turret->set_attack_classes(given);
    for (const Array &stored : {area->get_target_classes(), turret->get_attack_classes()}) {
        ASSERT_EQ(stored.size(), expected.size());
        for (int64_t i = 0; i < stored.size(); i++) {
            // The type is checked apart from the text, because the conversion in the next check
            // would let a plain String pass.
            EXPECT_EQ(stored[i].get_type(), Variant::STRING_NAME) << i;
            EXPECT_EQ(StringName(stored[i]), StringName(expected[i])) << i;
        }
    }
    // Neither node was added to the tree, so nothing else frees them.
    memdelete(area);
    memdelete(turret);
}

TEST_F(DamageProtocol, AnAreaDamagesEnteringBodiesOfItsOwnListedClassesOnly) {
    // The body is a DamageableBody, which derives from StaticBody3D. Listing the base class gives
    // no hit: the name must be that of the body's own class.
    const struct {
        const char *listed;
        bool hit;
    } cases[] = {{"DamageableBody", true}, {"StaticBody3D", false}, {"", false}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.listed);
        DamageArea *area = flow::add_area<DamageArea>(world, "Area", Vector3(), 2.0f);
        area->set_target_classes(class_names({row.listed}));
        DamageableBody *body = add_box_body<DamageableBody>(world, "Body", Vector3());
        runtime.iterate(3);
        EXPECT_EQ(body->hits, row.hit ? 1 : 0);
        area->queue_free();
        body->queue_free();
        // Queued nodes go at the end of a frame; without this one the next row would start with
        // the old area and body still in place.
        runtime.iterate();
    }
}

TEST_F(DamageProtocol, AnAreaLivesAsLongAsItsAnimation) {
    // Half a second is 30 frames at 60 a second, plus one in which the area goes. A length of -1
    // still adds the animation, at 1 s, but sets no autoplay, so the area has nothing to wait for.
    const struct {
        const char *name;
        bool with_player;
        double length;
        int frames_to_free; // -1: never
    } cases[] = {
        {"half a second", true, 0.5, 31},
        {"nothing to play", true, -1.0, 1},
        {"no player", false, 0.0, -1},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        DamageArea *area = memnew(DamageArea);
        area->set_name("Explosion");
        if (row.with_player) {
            AnimationPlayer *player = flow::add_animation_player(area, "life", row.length > 0 ? row.length : 1.0);
            // Autoplay is set before the area enters the tree, since the player starts it when it
            // becomes ready.
            if (row.length > 0) {
                player->set_autoplay("life");
            }
        }
        world->add_child(area);
        const uint64_t id = area->get_instance_id();
        int frames = 0;
        // 120 frames are two seconds, well past the longest animation here, so an area still alive
        // then counts as one that stays.
        while (frames < 120 && ObjectDB::get_instance(id) != nullptr) {
            runtime.iterate();
            frames++;
        }
        if (row.frames_to_free < 0) {
            EXPECT_NE(ObjectDB::get_instance(id), nullptr);
            area->queue_free();
            runtime.iterate();
        } else {
            // Within a frame of the animation's end: players and areas each take their turn per frame.
            EXPECT_NEAR(frames, row.frames_to_free, 1);
        }
        runtime.clear_log();
    }
}

TEST_F(DamageProtocol, AHitBoxFreesTheEnemyItBelongsTo) {
    // An enemy scene: its root holds the hit box.
    Node3D *enemy = memnew(Node3D);
    enemy->set_name("Enemy");
    add_box_body<EnemyTargetBody>(enemy, "HitBox", Vector3());
    const Ref<PackedScene> enemy_scene = pack_scene(enemy);

    // A level holding that enemy, a hit box saved in the level itself, and a hit box made in code.
    Level3D *level = flow::add_named<Level3D>(world, "Level");
    Node *placed = enemy_scene->instantiate();
    level->add_child(placed);
    // The enemy's root belongs to the level, but the hit box inside it still belongs to the
    // enemy's root. That owner tells the hit box which node to free.
    placed->set_owner(level);
    add_box_body<EnemyTargetBody>(level, "LevelHitBox", Vector3(5.0f, 0.0f, 0.0f))->set_owner(level);
    // Made in code and given no owner, this one has no enemy to free and stays after its damage.
    EnemyTargetBody *loose = add_box_body<EnemyTargetBody>(world, "LooseHitBox", Vector3(9.0f, 0.0f, 0.0f));
    runtime.iterate();

    EnemyTargetBody *nested = Object::cast_to<EnemyTargetBody>(level->get_node_or_null("Enemy/HitBox"));
    ASSERT_NE(nested, nullptr);
    // The test never sets freezing itself; the hit box has done so by now.
    EXPECT_TRUE(nested->is_freeze_enabled());
    EXPECT_EQ(nested->get_freeze_mode(), RigidBody3D::FREEZE_MODE_KINEMATIC);
    nested->call("damage");
    // Here the owner is the level itself. The hit box goes, but the level must stay, or one hit
    // would take the whole level away.
    level->get_node_or_null("LevelHitBox")->call("damage");
    loose->call("damage");
    // The nodes are looked up by path after this frame, as the pointers to the freed ones no
    // longer hold.
    runtime.iterate();
    EXPECT_EQ(level->get_node_or_null("Enemy"), nullptr);
    EXPECT_EQ(level->get_node_or_null("LevelHitBox"), nullptr);
    EXPECT_NE(world->get_node_or_null("Level"), nullptr);
    EXPECT_NE(world->get_node_or_null("LooseHitBox"), nullptr);
}

} // namespace
