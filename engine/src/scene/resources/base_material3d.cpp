/*
 * Holds a material's albedo colour, metallic, roughness and transparency mode, and exposes them to
 * scripts and the editor as properties. Each property goes through a bound setter and getter pair;
 * the transparency setter alone checks its argument, while the others store what they get.
 */
#include <godot_cpp/classes/base_material3d.hpp>

#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

namespace godot {

void BaseMaterial3D::set_albedo(const Color &p_albedo) {
    albedo = p_albedo;
}

Color BaseMaterial3D::get_albedo() const {
    return albedo;
}

// Narrows to float, so the getter can return a slightly different double: 0.1 comes back as about
// 0.100000001. The 0 to 1 range is only an editor hint in _bind_methods and is not enforced here.
void BaseMaterial3D::set_metallic(double p_metallic) {
    metallic = float(p_metallic);
}

double BaseMaterial3D::get_metallic() const {
    return metallic;
}

void BaseMaterial3D::set_roughness(double p_roughness) {
    roughness = float(p_roughness);
}

double BaseMaterial3D::get_roughness() const {
    return roughness;
}

void BaseMaterial3D::set_transparency(BaseMaterial3D::Transparency p_transparency) {
    // Scripts can pass any integer for an enum, so values below 0 or from TRANSPARENCY_MAX upwards
    // are refused and the old mode stays.
    ERR_FAIL_INDEX(int(p_transparency), int(TRANSPARENCY_MAX));
    transparency = p_transparency;
}

BaseMaterial3D::Transparency BaseMaterial3D::get_transparency() const {
    return transparency;
}

void BaseMaterial3D::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_transparency", "transparency"), &BaseMaterial3D::set_transparency);
    ClassDB::bind_method(D_METHOD("get_transparency"), &BaseMaterial3D::get_transparency);
    ClassDB::bind_method(D_METHOD("set_albedo", "albedo"), &BaseMaterial3D::set_albedo);
    ClassDB::bind_method(D_METHOD("get_albedo"), &BaseMaterial3D::get_albedo);
    ClassDB::bind_method(D_METHOD("set_metallic", "metallic"), &BaseMaterial3D::set_metallic);
    ClassDB::bind_method(D_METHOD("get_metallic"), &BaseMaterial3D::get_metallic);
    ClassDB::bind_method(D_METHOD("set_roughness", "roughness"), &BaseMaterial3D::set_roughness);
    ClassDB::bind_method(D_METHOD("get_roughness"), &BaseMaterial3D::get_roughness);

    // The editor numbers these labels from 0 in the order listed, Disabled being 0 and Depth
    // Pre-Pass 4, so their order has to match the Transparency enum.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "transparency", PROPERTY_HINT_ENUM,
                              "Disabled,Alpha,Alpha Scissor,Alpha Hash,Depth Pre-Pass"),
                 "set_transparency", "get_transparency");
    ADD_PROPERTY(PropertyInfo(Variant::COLOR, "albedo_color"), "set_albedo", "get_albedo");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "metallic", PROPERTY_HINT_RANGE, "0,1,0.01"), "set_metallic",
                 "get_metallic");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "roughness", PROPERTY_HINT_RANGE, "0,1,0.01"), "set_roughness",
                 "get_roughness");
}

} // namespace godot
