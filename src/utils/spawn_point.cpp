/*
 * Registers the point with the active root on entering the tree and unregisters it on leaving;
 * without a root, neither happens.
 */
#include "utils/spawn_point.h"

#include "utils/game_root.h"

namespace godot {

void SpawnPoint3D::_enter_tree() {
    GameRoot3D *root = GameRoot3D::get_singleton();
    if (root != nullptr) {
        root->register_spawn_point(this);
    }
}

void SpawnPoint3D::_exit_tree() {
    GameRoot3D *root = GameRoot3D::get_singleton();
    if (root != nullptr) {
        root->unregister_spawn_point(this);
    }
}

} // namespace godot
