#pragma once

// A whole game put together in code: a main menu, a key-hunt level with three keys in a row ahead
// of the spawn point, a door and an exit beyond them, a HUD, and the end screen.

#include "objectives/game_levels.h"
#include "vehicle/car_rig.h"

#include "car_player.h"
#include "end_screen.h"
#include "exit_door.h"
#include "exit_trigger.h"
#include "extension_entry.h"
#include "game_ui.h"
#include "key_hunt_game_mode.h"
#include "key_pickup.h"
#include "menu_ui.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/animation.hpp>
#include <godot_cpp/classes/animation_library.hpp>
#include <godot_cpp/classes/animation_player.hpp>
#include <godot_cpp/classes/button.hpp>
#include <godot_cpp/classes/control.hpp>
#include <godot_cpp/classes/input_event_key.hpp>
#include <godot_cpp/classes/input_map.hpp>
#include <godot_cpp/classes/label.hpp>
#include <godot_cpp/classes/sphere_shape3d.hpp>

namespace flow {

// Where the keys and the exit lie along the spawn point's +Z.
inline constexpr float KEY_DISTANCES[] = {12.0f, 24.0f, 36.0f};
inline constexpr float EXIT_DISTANCE = 52.0f;

// The player's actions on the keys a keyboard would give them.
inline void map_driving_actions() {
    const struct {
        const char *action;
        godot::Key key;
    } bindings[] = {{"accelerate", godot::KEY_W},
                    {"brake", godot::KEY_SPACE},
                    {"steer_left", godot::KEY_A},
                    {"steer_right", godot::KEY_D}};
    godot::InputMap *map = godot::InputMap::get_singleton();
    for (const auto &binding : bindings) {
        map->add_action(binding.action);
        godot::Ref<godot::InputEventKey> key;
        key.instantiate();
        key->set_keycode(binding.key);
        map->action_add_event(binding.action, key);
    }
}

inline godot::Ref<godot::PackedScene> car_scene() {
    godot::CarPlayer *car = memnew(godot::CarPlayer);
    car->set_name("Car");
    rig::add_car_shapes(car);
    godot::Node3D *slot = memnew(godot::Node3D);
    slot->set_name("RoofSlot");
    car->add_child(slot);
    return pack_scene(car);
}

template <class T> T *add_named(godot::Node *parent, const char *name) {
    T *node = memnew(T);
    node->set_name(name);
    parent->add_child(node);
    return node;
}

// A ball of `radius` as a shape of `object`, named "Shape".
inline godot::CollisionShape3D *add_ball_shape(godot::Node *object, float radius) {
    godot::Ref<godot::SphereShape3D> ball;
    ball.instantiate();
    ball->set_radius(radius);
    godot::CollisionShape3D *shape = add_named<godot::CollisionShape3D>(object, "Shape");
    shape->set_shape(ball);
    return shape;
}

// An area of class `T` with a ball of `radius` at `position`.
template <class T> T *add_area(godot::Node *parent, const char *name, const godot::Vector3 &position, float radius) {
    T *area = add_named<T>(parent, name);
    area->set_position(position);
    add_ball_shape(area, radius);
    return area;
}

inline godot::AnimationPlayer *add_animation_player(godot::Node *parent, const char *animation, double length) {
    godot::Ref<godot::Animation> clip;
    clip.instantiate();
    clip->set_length(length);
    godot::Ref<godot::AnimationLibrary> library;
    library.instantiate();
    library->add_animation(animation, clip);
    godot::AnimationPlayer *player = add_named<godot::AnimationPlayer>(parent, "AnimationPlayer");
    player->add_animation_library("", library);
    return player;
}

inline void add_buttons(godot::Node *parent, std::initializer_list<const char *> names) {
    for (const char *name : names) {
        add_named<godot::Button>(parent, name);
    }
}

// The playable level: ground, a spawn point at the origin facing +Z, the keys, the door, the exit, the HUD.
inline godot::Ref<godot::PackedScene> game_level(const godot::Ref<godot::PackedScene> &player) {
    godot::Ref<godot::KeyHuntGameMode> mode;
    mode.instantiate();
    mode->set_player_scene(player);
    godot::Level3D *level = memnew(godot::Level3D);
    level->set_name("GameLevel");
    level->set_game_mode_prototype(mode);
    rig::add_ground(level);
    add_named<godot::SpawnPoint3D>(level, "SpawnPoint")->set_position(godot::Vector3(0.0f, 0.02f, 0.0f));
    const char *const key_names[] = {"Key1", "Key2", "Key3"};
    for (size_t i = 0; i < std::size(key_names); i++) {
        add_area<godot::KeyPickup>(level, key_names[i], godot::Vector3(0.0f, 1.0f, KEY_DISTANCES[i]), 1.5f);
    }
    godot::ExitDoor *door = add_named<godot::ExitDoor>(level, "ExitDoor");
    door->set_position(godot::Vector3(0.0f, 0.0f, EXIT_DISTANCE + 4.0f));
    add_animation_player(door, "open", 0.5);
    add_area<godot::ExitTrigger>(level, "ExitTrigger", godot::Vector3(0.0f, 1.0f, EXIT_DISTANCE), 2.0f);
    add_named<godot::Label>(add_named<godot::GameUI>(level, "GameUI"), "DebugInfo");
    return pack_scene(level);
}

inline godot::Ref<godot::PackedScene> menu_level(const godot::Ref<godot::PackedScene> &game) {
    godot::Level3D *level = memnew(godot::Level3D);
    level->set_name("MainMenu");
    godot::MenuUI *menu = add_named<godot::MenuUI>(level, "MenuUI");
    menu->set_game_scene(game);
    add_buttons(menu, {"StartButton", "ControlsButton"});
    add_named<godot::Control>(menu, "ControlsScreen");
    return pack_scene(level);
}

// The end screen, under the path the game loads it from while the result lives.
inline godot::Ref<godot::PackedScene> end_screen_level(const godot::Ref<godot::PackedScene> &menu,
                                                       const godot::Ref<godot::PackedScene> &game) {
    godot::Level3D *level = memnew(godot::Level3D);
    level->set_name("EndScreenLevel");
    godot::EndScreen *screen = add_named<godot::EndScreen>(level, "EndScreen");
    screen->set_main_menu_scene(menu);
    screen->set_game_scene(game);
    add_buttons(screen, {"RestartButton", "MainMenuButton"});
    godot::Ref<godot::PackedScene> scene = pack_scene(level);
    scene->take_over_path(END_SCREEN_PATH);
    return scene;
}

// The game's scenes, made once per test and kept alive for it.
struct Game {
    godot::Ref<godot::PackedScene> player = car_scene();
    godot::Ref<godot::PackedScene> game = game_level(player);
    godot::Ref<godot::PackedScene> menu = menu_level(game);
    godot::Ref<godot::PackedScene> end_screen = end_screen_level(menu, game);
};

// Runs frames until `done` holds; false when it never did within `max_frames`.
template <class Condition> bool iterate_until(engine::Runtime &runtime, Condition done, int max_frames) {
    for (int frame = 0; frame < max_frames; frame++) {
        if (done()) {
            return true;
        }
        runtime.iterate();
    }
    return done();
}

} // namespace flow
