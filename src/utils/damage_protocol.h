#pragma once

#include <godot_cpp/classes/object.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// How anything in the game hurts anything else: a bound method "damage" with no arguments, called
// by name, so a source needs to know nothing of its target and a body without it is left alone.
inline void deal_damage(Object *body) {
    body->call("damage");
}

// Makes T's damage() the target of deal_damage().
template <class T> void bind_damage() {
    ClassDB::bind_method(D_METHOD("damage"), &T::damage);
}

} // namespace godot
