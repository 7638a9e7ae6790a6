#include "weapon_pickup.h"

#include "car_player.h"
#include "utils/signal_connection.h"

namespace godot {

// No editor guard: the connection is made in the editor too.
void WeaponPickup::_enter_tree() {
    connect_once(this, "body_entered", callable_mp(this, &WeaponPickup::on_body_entered));
}

void WeaponPickup::on_body_entered(Node3D *body) {
    // Several cars entering in one flush get one item between them.
    if (is_queued_for_deletion()) {
        return;
    }
    CarPlayer *car = Object::cast_to<CarPlayer>(body);
    if (car == nullptr) {
        return;
    }
    switch (item.below(3)) {
    case 0:
        car->equip_beacon();
        break;
    case 1:
        car->equip_shield();
        break;
    default:
        car->equip_turret();
        break;
    }
    queue_free();
}

} // namespace godot
