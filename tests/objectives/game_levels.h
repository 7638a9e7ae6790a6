#pragma once

// Scenes for tests that run the game through its root: levels, the end screen, the main scene.

#include "utils/game_root.h"
#include "utils/level.h"
#include "utils/spawn_point.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/window.hpp>

inline const char *const END_SCREEN_PATH = "res://Levels/game_end_screen.tscn";

inline void own_subtree(godot::Node *owner, godot::Node *node) {
    for (int32_t i = 0; i < node->get_child_count(); i++) {
        godot::Node *child = node->get_child(i);
        child->set_owner(owner);
        own_subtree(owner, child);
    }
}

// Packs the tree under `root` the engine's way (every node owned by the root), then frees the tree.
inline godot::Ref<godot::PackedScene> pack_scene(godot::Node *root) {
    own_subtree(root, root);
    godot::Ref<godot::PackedScene> scene;
    scene.instantiate();
    scene->pack(root);
    memdelete(root);
    return scene;
}

// A level played by `prototype` (may be null), with one spawn point at `spawn`.
inline godot::Ref<godot::PackedScene> make_level_scene(const godot::Ref<godot::GameMode> &prototype, const char *name,
                                                       const godot::Transform3D &spawn = godot::Transform3D()) {
    godot::Level3D *level = memnew(godot::Level3D);
    level->set_name(name);
    level->set_game_mode_prototype(prototype);
    godot::SpawnPoint3D *point = memnew(godot::SpawnPoint3D);
    point->set_name("SpawnPoint");
    point->set_transform(spawn);
    level->add_child(point);
    return pack_scene(level);
}

// The end-screen level, provided under the path the game loads it from while the result lives.
inline godot::Ref<godot::PackedScene> provide_end_screen() {
    godot::Ref<godot::PackedScene> scene = make_level_scene(godot::Ref<godot::GameMode>(), "EndScreen");
    scene->take_over_path(END_SCREEN_PATH);
    return scene;
}

// The main scene: a root that boots `level` as soon as it is ready.
inline godot::GameRoot3D *start_game(engine::Runtime &runtime, const godot::Ref<godot::PackedScene> &level) {
    godot::GameRoot3D *root = memnew(godot::GameRoot3D);
    root->set_name("Game");
    root->set_first_boot_level(level);
    runtime.root()->add_child(root);
    return root;
}

// The levels under the root, those queued for freeing included.
inline int level_count(const godot::GameRoot3D *root) {
    int count = 0;
    for (int32_t i = 0; i < root->get_child_count(); i++) {
        count += godot::Object::cast_to<godot::Level3D>(root->get_child(i)) != nullptr ? 1 : 0;
    }
    return count;
}
