/*
 * Holds a material's transparency mode, albedo, metallic and roughness as plain values, each with
 * its own setter and getter. A new material has transparency disabled and is white, non-metallic
 * and fully rough.
 */
#pragma once

#include <godot_cpp/classes/material.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/color.hpp>

namespace godot {

// The stored surface settings of a 3D material; the layer keeps the few a scene of ours sets.
class BaseMaterial3D : public Material {
    GDCLASS(BaseMaterial3D, Material)

public:
    enum Transparency {
        TRANSPARENCY_DISABLED = 0,
        TRANSPARENCY_ALPHA = 1,
        TRANSPARENCY_ALPHA_SCISSOR = 2,
        TRANSPARENCY_ALPHA_HASH = 3,
        TRANSPARENCY_ALPHA_DEPTH_PRE_PASS = 4,
        TRANSPARENCY_MAX = 5,
    };

    void set_transparency(BaseMaterial3D::Transparency p_transparency);
    BaseMaterial3D::Transparency get_transparency() const;
    void set_albedo(const Color &p_albedo);
    Color get_albedo() const;
    void set_metallic(double p_metallic);
    double get_metallic() const;
    void set_roughness(double p_roughness);
    double get_roughness() const;

protected:
    static void _bind_methods();

private:
    Transparency transparency = TRANSPARENCY_DISABLED;
    Color albedo = Color(1, 1, 1, 1);
    // Kept in single precision while the accessors use double, so a stored 0.1 reads back as about
    // 0.1000000015; compare with a tolerance.
    float metallic = 0.0f;
    float roughness = 1.0f;
};

} // namespace godot

// Lets bound methods take the enum as a Variant.
VARIANT_ENUM_CAST(godot::BaseMaterial3D::Transparency);
