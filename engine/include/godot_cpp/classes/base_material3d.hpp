#pragma once

#include <godot_cpp/classes/material.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/color.hpp>

namespace godot {

// The stored surface settings of a 3D material; the layer keeps the few a scene of ours sets.
class BaseMaterial3D : public Material {
    GDCLASS(BaseMaterial3D, Material)

public:
    void set_albedo(const Color &p_albedo);
    Color get_albedo() const;
    void set_metallic(double p_metallic);
    double get_metallic() const;
    void set_roughness(double p_roughness);
    double get_roughness() const;

protected:
    static void _bind_methods();

private:
    Color albedo = Color(1, 1, 1, 1);
    float metallic = 0.0f;
    float roughness = 1.0f;
};

} // namespace godot
