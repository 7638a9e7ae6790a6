#pragma once

#include <godot_cpp/classes/csg_shape3d.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// A CSG shape of nothing but its children: they combine, in tree order, into the empty solid.
class CSGCombiner3D : public CSGShape3D {
    GDCLASS(CSGCombiner3D, CSGShape3D)

public:
    CSGCombiner3D();
    ~CSGCombiner3D() override;

protected:
    static void _bind_methods() {}
};

} // namespace godot
