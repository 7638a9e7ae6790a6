/*
 * Registers drawing-related classes through register_inert_classes, one call for each native base
 * type, with every entry giving a class name and its parent's name.
 */
#include "scene/resources/inert_resource_classes.h"

#include "core/object/inert_object.h"

#include <godot_cpp/classes/base_material3d.hpp>
#include <godot_cpp/classes/material.hpp>
#include <godot_cpp/classes/resource.hpp>

namespace engine {

void register_inert_resource_classes() {
    // Parents stand before the classes that name them, as Font does before SystemFont; keep that
    // order when adding entries.
    register_inert_classes<godot::Resource>({
        {"Environment", "Resource"},
        {"Sky", "Resource"},
        {"CameraAttributes", "Resource", true},
        {"CameraAttributesPractical", "CameraAttributes"},
        {"CameraAttributesPhysical", "CameraAttributes"},
        {"Shader", "Resource"},
        {"Theme", "Resource"},
        {"Font", "Resource", true},
        {"SystemFont", "Font"},
        {"FontFile", "Font"},
        {"FontVariation", "Font"},
        {"LabelSettings", "Resource"},
        {"StyleBox", "Resource"},
        {"StyleBoxEmpty", "StyleBox"},
        {"StyleBoxFlat", "StyleBox"},
        {"StyleBoxLine", "StyleBox"},
        {"StyleBoxTexture", "StyleBox"},
    });
    register_inert_classes<godot::Material>({
        {"ShaderMaterial", "Material"},
        {"ProceduralSkyMaterial", "Material"},
        {"PanoramaSkyMaterial", "Material"},
        {"PhysicalSkyMaterial", "Material"},
        {"ParticleProcessMaterial", "Material"},
    });
    // A separate call because the parent is BaseMaterial3D, so the template argument has to be
    // that type and not Material.
    register_inert_classes<godot::BaseMaterial3D>({{"ORMMaterial3D", "BaseMaterial3D"}});
}

} // namespace engine
