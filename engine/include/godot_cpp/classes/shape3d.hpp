#pragma once

#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/variant/rid.hpp>

namespace godot {

// A collision shape's geometry, kept in the physics server; bodies that use it follow its changes.
class Shape3D : public Resource {
    GDCLASS(Shape3D, Resource)

public:
    ~Shape3D() override;

    RID get_rid() const;

protected:
    explicit Shape3D(const RID &p_shape);
    static void _bind_methods();
    // Sends the current geometry to the physics server.
    virtual void _update_shape() = 0;

private:
    RID shape;
};

} // namespace godot
