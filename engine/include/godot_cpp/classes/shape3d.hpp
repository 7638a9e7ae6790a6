#pragma once

#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/rid.hpp>

namespace engine {
struct Shape3DAccess;
} // namespace engine

namespace godot {

// A collision shape's geometry, kept in the physics server; bodies that use it follow its changes.
class Shape3D : public Resource {
    GDCLASS(Shape3D, Resource)
    friend struct ::engine::Shape3DAccess;

public:
    ~Shape3D() override;

    // Kept for the file; the physics server chooses Bullet's margins and solver bias itself.
    void set_margin(double p_margin);
    double get_margin() const;
    void set_custom_solver_bias(double p_bias);
    double get_custom_solver_bias() const;

protected:
    explicit Shape3D(const RID &p_shape);
    static void _bind_methods();

private:
    RID shape;
    real_t margin = 0.04f;
    real_t custom_solver_bias = 0;
};

} // namespace godot
