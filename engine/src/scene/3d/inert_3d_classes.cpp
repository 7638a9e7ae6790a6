/*
 * Registers 3D node classes by name, in lists grouped by the godot-cpp class their branch starts
 * from. Each row gives a class and its parent, and that parent is either the list's template class
 * or an earlier row of the same list.
 */
#include "scene/3d/inert_3d_classes.h"

#include "core/object/inert_object.h"

#include <godot_cpp/classes/geometry_instance3d.hpp>
#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/classes/visual_instance3d.hpp>

namespace engine {

void register_inert_3d_classes() {
    register_inert_classes<godot::VisualInstance3D>({
        {"Light3D", "VisualInstance3D", true},
        {"DirectionalLight3D", "Light3D"},
        {"OmniLight3D", "Light3D"},
        {"SpotLight3D", "Light3D"},
        {"ReflectionProbe", "VisualInstance3D"},
    });
    register_inert_classes<godot::GeometryInstance3D>({
        {"Label3D", "GeometryInstance3D"},
        {"SpriteBase3D", "GeometryInstance3D", true},
        {"Sprite3D", "SpriteBase3D"},
        {"GPUParticles3D", "GeometryInstance3D"},
        {"CPUParticles3D", "GeometryInstance3D"},
    });
    register_inert_classes<godot::Node3D>({{"Marker3D", "Node3D"}});
    register_inert_classes<godot::Node>({{"WorldEnvironment", "Node"}});
}

} // namespace engine
