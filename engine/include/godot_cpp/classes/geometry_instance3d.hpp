/*
 * Adds to a visual instance the two settings that apply to it as a whole: one material that
 * replaces those of its surfaces, and how it casts shadows.
 */
#pragma once

#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/classes/visual_instance3d.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

class Material;

class GeometryInstance3D : public VisualInstance3D {
    GDCLASS(GeometryInstance3D, VisualInstance3D)

public:
    enum ShadowCastingSetting {
        SHADOW_CASTING_SETTING_OFF = 0,
        SHADOW_CASTING_SETTING_ON = 1,
        SHADOW_CASTING_SETTING_DOUBLE_SIDED = 2,
        SHADOW_CASTING_SETTING_SHADOWS_ONLY = 3,
    };

    GeometryInstance3D();
    // An inline body would need Material's full type to release the Ref member, and here it is
    // only forward declared.
    ~GeometryInstance3D() override;

    // Used for every surface instead of the surfaces' own materials.
    void set_material_override(const Ref<Material> &p_material);
    Ref<Material> get_material_override() const;
    void set_cast_shadows_setting(ShadowCastingSetting p_shadow_casting_setting);
    ShadowCastingSetting get_cast_shadows_setting() const;

protected:
    static void _bind_methods();

private:
    // Null until set, which leaves the surfaces' own materials in use.
    Ref<Material> material_override;
    ShadowCastingSetting cast_shadow = SHADOW_CASTING_SETTING_ON;
};

} // namespace godot
