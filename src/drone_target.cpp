#include "drone_target.h"

#include "utils/damage_protocol.h"
#include "utils/level.h"

namespace godot {

// No editor guard: the body is frozen in the editor too.
void EnemyTargetBody::_enter_tree() {
    set_freeze_mode(FREEZE_MODE_KINEMATIC);
    set_freeze_enabled(true);
}

void EnemyTargetBody::damage() {
    Node *owner = get_owner();
    if (owner == nullptr) {
        return;
    }
    // A body saved in the level itself is owned by the level; one hit must not free the whole level.
    if (Object::cast_to<Level3D>(owner) != nullptr) {
        queue_free();
        return;
    }
    owner->queue_free();
}

void EnemyTargetBody::_bind_methods() {
    bind_damage<EnemyTargetBody>();
}

} // namespace godot
