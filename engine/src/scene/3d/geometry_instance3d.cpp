/*
 * Keeps a material override and a shadow casting setting for geometry nodes and exposes both to
 * scripts and the editor as properties. The accessors store and return the values and do nothing
 * else; MeshInstance3D reads the material override when it works out a surface's active material.
 * The binding step ties property names to accessors by string, so renaming an accessor means
 * changing those strings too.
 */
#include <godot_cpp/classes/geometry_instance3d.hpp>

#include <godot_cpp/classes/material.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

GeometryInstance3D::GeometryInstance3D() = default;

GeometryInstance3D::~GeometryInstance3D() = default;

void GeometryInstance3D::set_material_override(const Ref<Material> &p_material) {
    material_override = p_material;
}

Ref<Material> GeometryInstance3D::get_material_override() const {
    return material_override;
}

void GeometryInstance3D::set_cast_shadows_setting(ShadowCastingSetting p_shadow_casting_setting) {
    cast_shadow = p_shadow_casting_setting;
}

GeometryInstance3D::ShadowCastingSetting GeometryInstance3D::get_cast_shadows_setting() const {
    return cast_shadow;
}

void GeometryInstance3D::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_material_override", "material"), &GeometryInstance3D::set_material_override);
    ClassDB::bind_method(D_METHOD("get_material_override"), &GeometryInstance3D::get_material_override);
    ClassDB::bind_method(D_METHOD("set_cast_shadows_setting", "shadow_casting_setting"),
                         &GeometryInstance3D::set_cast_shadows_setting);
    ClassDB::bind_method(D_METHOD("get_cast_shadows_setting"), &GeometryInstance3D::get_cast_shadows_setting);

    ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "material_override", PROPERTY_HINT_RESOURCE_TYPE,
                              "BaseMaterial3D,ShaderMaterial"),
                 "set_material_override", "get_material_override");
    // The enum hint numbers its labels from 0 by position, so Double-Sided, the third, stands for
    // 2; the labels have to keep the order of the ShadowCastingSetting values.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "cast_shadow", PROPERTY_HINT_ENUM, "Off,On,Double-Sided,Shadows Only"),
                 "set_cast_shadows_setting", "get_cast_shadows_setting");

    BIND_ENUM_CONSTANT(SHADOW_CASTING_SETTING_OFF);
    BIND_ENUM_CONSTANT(SHADOW_CASTING_SETTING_ON);
    BIND_ENUM_CONSTANT(SHADOW_CASTING_SETTING_DOUBLE_SIDED);
    BIND_ENUM_CONSTANT(SHADOW_CASTING_SETTING_SHADOWS_ONLY);
}

} // namespace godot
