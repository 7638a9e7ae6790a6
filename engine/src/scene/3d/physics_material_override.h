#pragma once

#include <godot_cpp/classes/physics_material.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/variant/callable.hpp>
#include <godot_cpp/variant/rid.hpp>

namespace engine {

// A body's physics material override, as static, animatable and rigid bodies keep it: the server body takes the
// material's friction and bounce now and again whenever the material changes; without one, the engine's
// friction 1 and bounce 0.
class PhysicsMaterialOverride {
public:
    explicit PhysicsMaterialOverride(const godot::RID &p_body);

    // p_reload is the owner's method that calls apply(), connected to the material's "changed".
    void set(const godot::Ref<godot::PhysicsMaterial> &p_material, const godot::Callable &p_reload);
    const godot::Ref<godot::PhysicsMaterial> &get() const;
    void apply() const;

private:
    godot::RID body;
    godot::Ref<godot::PhysicsMaterial> material;
};

} // namespace engine
