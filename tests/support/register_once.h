#pragma once

#include <godot_cpp/core/class_db.hpp>

// Test classes are registered once per test process, like an extension that stays loaded.
template <class T> void register_once() {
    if (!godot::ClassDB::class_exists(T::get_class_static())) {
        godot::ClassDB::register_class<T>();
    }
}
