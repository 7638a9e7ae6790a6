/*
 * Registers Timer and the path classes with the class database, going from the Curve3D resource to
 * the Path3D node and then to the PathFollow3D that moves along it.
 */
#include "scene/3d/timer_and_path_types.h"

#include "core/object/class_db_access.h"

#include <godot_cpp/classes/curve3d.hpp>
#include <godot_cpp/classes/path3d.hpp>
#include <godot_cpp/classes/path_follow3d.hpp>
#include <godot_cpp/classes/timer.hpp>

namespace engine {

void register_timer_and_path_types() {
    ClassDBAccess::register_engine_class<godot::Timer>();
    ClassDBAccess::register_engine_class<godot::Curve3D>();
    ClassDBAccess::register_engine_class<godot::Path3D>();
    ClassDBAccess::register_engine_class<godot::PathFollow3D>();
}

} // namespace engine
