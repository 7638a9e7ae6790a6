/*
 * Registers the classes the layer offers with ClassDB, and gives the navigation server the
 * function it reads meshes through. The list is grouped by subject and ordered by inheritance: a
 * base stands above the classes that derive from it, so a new class belongs below its base. Helper
 * functions register further groups at the points where their bases are in place. The inert
 * classes follow the modelled ones, and the rest of the engine's API comes at the very end. Only
 * the first call does any of this.
 */
#include "main/register_engine_types.h"

#include "core/io/resource_format_binary.h"
#include "core/io/resource_format_source.h"
#include "core/object/class_db_access.h"
#include "core/object/engine_api_classes.h"
#include "scene/3d/inert_physics_body3d.h"
#include "scene/3d/physics_types.h"
#include "scene/3d/timer_and_path_types.h"
#include "scene/gui/inert_gui_classes.h"
#include "scene/gui/register_gui_types.h"
#include "scene/resources/navigation_mesh_access.h"
#include "scene/resources/resource_format_importer.h"
#include "scene/resources/resource_format_text.h"
#include "servers/navigation_3d/navigation_server.h"

#include <godot_cpp/classes/animation.hpp>
#include <godot_cpp/classes/animation_library.hpp>
#include <godot_cpp/classes/animation_mixer.hpp>
#include <godot_cpp/classes/animation_player.hpp>
#include <godot_cpp/classes/area3d.hpp>
#include <godot_cpp/classes/base_button.hpp>
#include <godot_cpp/classes/base_material3d.hpp>
#include <godot_cpp/classes/box_mesh.hpp>
#include <godot_cpp/classes/box_shape3d.hpp>
#include <godot_cpp/classes/button.hpp>
#include <godot_cpp/classes/camera3d.hpp>
#include <godot_cpp/classes/canvas_item.hpp>
#include <godot_cpp/classes/canvas_layer.hpp>
#include <godot_cpp/classes/capsule_mesh.hpp>
#include <godot_cpp/classes/capsule_shape3d.hpp>
#include <godot_cpp/classes/collision_object3d.hpp>
#include <godot_cpp/classes/collision_shape3d.hpp>
#include <godot_cpp/classes/compressed_texture2d.hpp>
#include <godot_cpp/classes/control.hpp>
#include <godot_cpp/classes/curve.hpp>
#include <godot_cpp/classes/cylinder_mesh.hpp>
#include <godot_cpp/classes/cylinder_shape3d.hpp>
#include <godot_cpp/classes/engine.hpp>
#include <godot_cpp/classes/geometry_instance3d.hpp>
#include <godot_cpp/classes/input.hpp>
#include <godot_cpp/classes/input_event.hpp>
#include <godot_cpp/classes/input_event_action.hpp>
#include <godot_cpp/classes/input_event_from_window.hpp>
#include <godot_cpp/classes/input_event_key.hpp>
#include <godot_cpp/classes/input_event_mouse.hpp>
#include <godot_cpp/classes/input_event_mouse_button.hpp>
#include <godot_cpp/classes/input_event_mouse_motion.hpp>
#include <godot_cpp/classes/input_event_with_modifiers.hpp>
#include <godot_cpp/classes/input_map.hpp>
#include <godot_cpp/classes/label.hpp>
#include <godot_cpp/classes/main_loop.hpp>
#include <godot_cpp/classes/material.hpp>
#include <godot_cpp/classes/mesh.hpp>
#include <godot_cpp/classes/mesh_instance3d.hpp>
#include <godot_cpp/classes/navigation_agent3d.hpp>
#include <godot_cpp/classes/navigation_mesh.hpp>
#include <godot_cpp/classes/navigation_region3d.hpp>
#include <godot_cpp/classes/navigation_server3d.hpp>
#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/physics_body3d.hpp>
#include <godot_cpp/classes/physics_direct_body_state3d.hpp>
#include <godot_cpp/classes/physics_direct_space_state3d.hpp>
#include <godot_cpp/classes/physics_ray_query_parameters3d.hpp>
#include <godot_cpp/classes/plane_mesh.hpp>
#include <godot_cpp/classes/primitive_mesh.hpp>
#include <godot_cpp/classes/project_settings.hpp>
#include <godot_cpp/classes/quad_mesh.hpp>
#include <godot_cpp/classes/random_number_generator.hpp>
#include <godot_cpp/classes/ref_counted.hpp>
#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/classes/resource_format_loader.hpp>
#include <godot_cpp/classes/resource_loader.hpp>
#include <godot_cpp/classes/rigid_body3d.hpp>
#include <godot_cpp/classes/scene_state.hpp>
#include <godot_cpp/classes/scene_tree.hpp>
#include <godot_cpp/classes/script.hpp>
#include <godot_cpp/classes/shape3d.hpp>
#include <godot_cpp/classes/sphere_mesh.hpp>
#include <godot_cpp/classes/sphere_shape3d.hpp>
#include <godot_cpp/classes/standard_material3d.hpp>
#include <godot_cpp/classes/static_body3d.hpp>
#include <godot_cpp/classes/texture.hpp>
#include <godot_cpp/classes/texture2d.hpp>
#include <godot_cpp/classes/time.hpp>
#include <godot_cpp/classes/viewport.hpp>
#include <godot_cpp/classes/visual_instance3d.hpp>
#include <godot_cpp/classes/window.hpp>
#include <godot_cpp/classes/world3d.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace engine {

void register_engine_types() {
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set before the work starts, so a call that comes in while classes are being registered
    // returns at once. Nothing sets it back, so the registration lasts as long as the process.
    registered = true;

    using godot::ClassDB;
    // First because much of the list rests on it: resources, format loaders, the random number
    // generator and the ray query parameters are all reference counted. Engine and Time derive
    // from Object directly.
    engine::ClassDBAccess::register_engine_class<godot::RefCounted>();
    engine::ClassDBAccess::register_engine_class<godot::Engine>();
    engine::ClassDBAccess::register_engine_class<godot::Time>();
    engine::ClassDBAccess::register_engine_class<godot::RandomNumberGenerator>();
    // The base of the scripts, input events, shapes, materials, textures, meshes and animations
    // further down, so it has to stay above them.
    engine::ClassDBAccess::register_engine_class<godot::Resource>();
    // The abstract form is for classes that serve as a type or a base and are not created
    // themselves.
    engine::ClassDBAccess::register_abstract_engine_class<godot::Script>();
    // The input events form a chain: InputEvent, then InputEventFromWindow, then
    // InputEventWithModifiers, from which the key and mouse events derive. Motion and button
    // events derive from InputEventMouse in turn, so these lines cannot be sorted by name.
    engine::ClassDBAccess::register_engine_class<godot::InputEvent>();
    engine::ClassDBAccess::register_engine_class<godot::InputEventFromWindow>();
    engine::ClassDBAccess::register_engine_class<godot::InputEventWithModifiers>();
    engine::ClassDBAccess::register_engine_class<godot::InputEventKey>();
    engine::ClassDBAccess::register_engine_class<godot::InputEventMouse>();
    engine::ClassDBAccess::register_engine_class<godot::InputEventMouseMotion>();
    engine::ClassDBAccess::register_engine_class<godot::InputEventMouseButton>();
    // Derives from InputEvent directly, as an action comes from no window and has no modifier
    // keys.
    engine::ClassDBAccess::register_engine_class<godot::InputEventAction>();
    engine::ClassDBAccess::register_engine_class<godot::InputMap>();
    engine::ClassDBAccess::register_engine_class<godot::Input>();
    // The general loader comes before the loaders for the single formats. ResourceLoader is no
    // base of theirs; it is the singleton that loading is asked of.
    engine::ClassDBAccess::register_engine_class<godot::ResourceFormatLoader>();
    engine::ClassDBAccess::register_engine_class<godot::ResourceLoader>();
    engine::ClassDBAccess::register_engine_class<godot::ResourceFormatLoaderText>();
    engine::ClassDBAccess::register_engine_class<godot::ResourceFormatLoaderSource>();
    engine::ClassDBAccess::register_engine_class<godot::ResourceFormatLoaderBinary>();
    engine::ClassDBAccess::register_engine_class<godot::ResourceFormatImporter>();
    engine::ClassDBAccess::register_engine_class<godot::ProjectSettings>();
    // A PackedScene gives out its contents as a SceneState. Neither derives from the other: the
    // state is reference counted, the scene is a resource.
    engine::ClassDBAccess::register_engine_class<godot::SceneState>();
    engine::ClassDBAccess::register_engine_class<godot::PackedScene>();
    // SceneTree derives from MainLoop, so this pair keeps its order.
    engine::ClassDBAccess::register_engine_class<godot::MainLoop>();
    engine::ClassDBAccess::register_engine_class<godot::SceneTree>();
    // The base of the nodes below. Window derives from Viewport and Viewport from Node, while
    // Node3D starts the 3D branch that the bodies, visuals and camera continue.
    engine::ClassDBAccess::register_engine_class<godot::Node>();
    engine::ClassDBAccess::register_engine_class<godot::Viewport>();
    engine::ClassDBAccess::register_engine_class<godot::Window>();
    engine::ClassDBAccess::register_engine_class<godot::Node3D>();
    // A resource, not a node, although it stands among the nodes.
    engine::ClassDBAccess::register_engine_class<godot::World3D>();
    // Abstract because a shape is always one of the concrete kinds that follow.
    engine::ClassDBAccess::register_abstract_engine_class<godot::Shape3D>();
    engine::ClassDBAccess::register_engine_class<godot::BoxShape3D>();
    engine::ClassDBAccess::register_engine_class<godot::SphereShape3D>();
    engine::ClassDBAccess::register_engine_class<godot::CapsuleShape3D>();
    engine::ClassDBAccess::register_engine_class<godot::CylinderShape3D>();
    engine::ClassDBAccess::register_engine_class<godot::Curve>();
    engine::ClassDBAccess::register_engine_class<godot::PhysicsRayQueryParameters3D>();
    // Both state classes are abstract: a script is handed one by the physics side, for a body or
    // for a space, and does not create it.
    engine::ClassDBAccess::register_abstract_engine_class<godot::PhysicsDirectBodyState3D>();
    engine::ClassDBAccess::register_abstract_engine_class<godot::PhysicsDirectSpaceState3D>();
    // Bodies derive from PhysicsBody3D, and that from CollisionObject3D. Area3D derives from
    // CollisionObject3D directly, so it needs only the first of the two, while CollisionShape3D is
    // a plain Node3D that holds a shape.
    engine::ClassDBAccess::register_abstract_engine_class<godot::CollisionObject3D>();
    engine::ClassDBAccess::register_abstract_engine_class<godot::PhysicsBody3D>();
    engine::ClassDBAccess::register_engine_class<godot::StaticBody3D>();
    engine::ClassDBAccess::register_engine_class<godot::RigidBody3D>();
    engine::ClassDBAccess::register_engine_class<godot::Area3D>();
    engine::ClassDBAccess::register_engine_class<godot::CollisionShape3D>();
    // Two abstract levels lead to the one material registered here that can be created,
    // StandardMaterial3D.
    engine::ClassDBAccess::register_abstract_engine_class<godot::Material>();
    engine::ClassDBAccess::register_abstract_engine_class<godot::BaseMaterial3D>();
    engine::ClassDBAccess::register_engine_class<godot::StandardMaterial3D>();
    // The same pattern for textures: Texture, then Texture2D, then the compressed texture as the
    // concrete class.
    engine::ClassDBAccess::register_abstract_engine_class<godot::Texture>();
    engine::ClassDBAccess::register_abstract_engine_class<godot::Texture2D>();
    engine::ClassDBAccess::register_engine_class<godot::CompressedTexture2D>();
    // The simple meshes share PrimitiveMesh as their base. QuadMesh is the exception to watch,
    // since it derives from PlaneMesh and so has to stay below it.
    engine::ClassDBAccess::register_abstract_engine_class<godot::Mesh>();
    engine::ClassDBAccess::register_abstract_engine_class<godot::PrimitiveMesh>();
    engine::ClassDBAccess::register_engine_class<godot::BoxMesh>();
    engine::ClassDBAccess::register_engine_class<godot::CapsuleMesh>();
    engine::ClassDBAccess::register_engine_class<godot::CylinderMesh>();
    engine::ClassDBAccess::register_engine_class<godot::PlaneMesh>();
    engine::ClassDBAccess::register_engine_class<godot::QuadMesh>();
    engine::ClassDBAccess::register_engine_class<godot::SphereMesh>();
    // MeshInstance3D needs both abstract classes above it. Camera3D derives from Node3D directly
    // and only stands here by subject.
    engine::ClassDBAccess::register_abstract_engine_class<godot::VisualInstance3D>();
    engine::ClassDBAccess::register_abstract_engine_class<godot::GeometryInstance3D>();
    engine::ClassDBAccess::register_engine_class<godot::MeshInstance3D>();
    engine::ClassDBAccess::register_engine_class<godot::Camera3D>();
    // Animation and AnimationLibrary are resources; the mixer and the player are nodes, and the
    // player derives from the mixer.
    engine::ClassDBAccess::register_engine_class<godot::Animation>();
    engine::ClassDBAccess::register_engine_class<godot::AnimationLibrary>();
    engine::ClassDBAccess::register_abstract_engine_class<godot::AnimationMixer>();
    engine::ClassDBAccess::register_engine_class<godot::AnimationPlayer>();
    // Control derives from CanvasItem, and Label and BaseButton from Control. CanvasLayer is a
    // plain Node in spite of its name, so its place between them does not matter.
    engine::ClassDBAccess::register_abstract_engine_class<godot::CanvasItem>();
    engine::ClassDBAccess::register_engine_class<godot::CanvasLayer>();
    engine::ClassDBAccess::register_engine_class<godot::Control>();
    engine::ClassDBAccess::register_engine_class<godot::Label>();
    engine::ClassDBAccess::register_abstract_engine_class<godot::BaseButton>();
    engine::ClassDBAccess::register_engine_class<godot::Button>();
    // Called only now because GUI classes build on Control and the button classes just registered.
    register_gui_types();
    // The server is abstract here as a type. The mesh is a resource, the region a Node3D and the
    // agent a plain Node, so these lines rely on groups further up and not on one another.
    engine::ClassDBAccess::register_abstract_engine_class<godot::NavigationServer3D>();
    engine::ClassDBAccess::register_engine_class<godot::NavigationMesh>();
    engine::ClassDBAccess::register_engine_class<godot::NavigationRegion3D>();
    engine::ClassDBAccess::register_engine_class<godot::NavigationAgent3D>();
    // Needs Node and Node3D, which timers and paths derive from.
    register_timer_and_path_types();
    // The server reads mesh resources through the scene level, which knows them.
    navigation::NavigationServer::get_singleton().set_mesh_reader(&NavigationMeshAccess::source_of);
    // Kept below the collision classes above and ahead of the inert physics bodies that follow.
    register_physics_types();
    // After the modelled classes they derive from.
    register_inert_physics_body3d();
    // Follows register_gui_types() so that the modelled GUI classes are known before the inert
    // ones are added.
    register_inert_gui_classes();
    // Last: what the engine has and nothing above models.
    register_engine_api_classes();
}

} // namespace engine
