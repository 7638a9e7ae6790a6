#pragma once

#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

class Curve3D;

// Holds a curve for its PathFollow3D children to follow, in its own space.
class Path3D : public Node3D {
    GDCLASS(Path3D, Node3D)

public:
    Path3D();
    ~Path3D() override;

    void set_curve(const Ref<Curve3D> &p_curve);
    Ref<Curve3D> get_curve() const;

protected:
    static void _bind_methods();

private:
    Ref<Curve3D> curve;

    // Emits curve_changed while in the tree, when the curve is set or changes.
    void _curve_changed();
};

} // namespace godot
