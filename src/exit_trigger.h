#pragma once

#include <godot_cpp/classes/area3d.hpp>
#include <godot_cpp/classes/node3d.hpp>

namespace godot {

// The level exit: any body entering it while exactly three keys are counted ends the game.
class ExitTrigger : public Area3D {
    GDCLASS(ExitTrigger, Area3D)

public:
    void _enter_tree() override;

protected:
    static void _bind_methods() {}

private:
    void on_body_entered(Node3D *body);
};

} // namespace godot
