/*
 * Names a default-constructible class over BaseMaterial3D that adds no state or behaviour itself.
 */
#pragma once

#include <godot_cpp/classes/base_material3d.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

class StandardMaterial3D : public BaseMaterial3D {
    GDCLASS(StandardMaterial3D, BaseMaterial3D)

public:
    StandardMaterial3D() = default;
};

} // namespace godot
