// The full-caps arena where it rests: its parked enemy cars fall asleep and stay so, while the car circling
// past them and the drones chasing it keep going.

#include "flow/full_caps_game.h"

namespace {

using namespace godot;

int sleeping_enemy_cars(Node *p_level) {
    int sleeping = 0;
    for (int32_t i = 0; i < p_level->get_child_count(); i++) {
        const CarPhysics *car = Object::cast_to<CarPhysics>(p_level->get_child(i));
        sleeping += car != nullptr && car->is_sleeping() ? 1 : 0;
    }
    return sleeping;
}

TEST_F(FullCapsGame, TheParkedEnemyCarsSleepWhileTheGameGoesOnAroundThem) {
    Node *level = runtime.root()->get_node<Node>("Game/Arena");
    ASSERT_EQ(arena.count<CarPhysics>(), flow::arena::ENEMY_CARS);
    EXPECT_EQ(sleeping_enemy_cars(level), flow::arena::ENEMY_CARS);

    const Vector3 car_at = arena.car()->get_global_position();
    runtime.iterate(300);
    EXPECT_EQ(sleeping_enemy_cars(level), flow::arena::ENEMY_CARS);
    EXPECT_FALSE(arena.car()->is_sleeping());
    EXPECT_GT(arena.car()->get_global_position().distance_to(car_at), 10.0f);
    EXPECT_EQ(arena.drones_chasing(), flow::arena::DRONES);
}

} // namespace
