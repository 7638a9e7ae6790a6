#pragma once

#include "utils/class_name_list.h"

#include <godot_cpp/classes/area3d.hpp>
#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/variant/array.hpp>

namespace godot {

class AnimationPlayer;

// A short-lived hazard: it damages entering bodies of the listed classes and goes when its animation ends.
class DamageArea : public Area3D {
    GDCLASS(DamageArea, Area3D)

public:
    void _enter_tree() override;
    void _process(double delta) override;

    Array get_target_classes() const;
    void set_target_classes(const Array &value);

protected:
    static void _bind_methods();

private:
    ClassNameList target_classes;
    AnimationPlayer *animation_player = nullptr;

    void on_body_entered(Node3D *body);
};

} // namespace godot
