#include "main/register_engine_types.h"

#include <godot_cpp/classes/area3d.hpp>
#include <godot_cpp/classes/box_shape3d.hpp>
#include <godot_cpp/classes/capsule_shape3d.hpp>
#include <godot_cpp/classes/collision_object3d.hpp>
#include <godot_cpp/classes/collision_shape3d.hpp>
#include <godot_cpp/classes/curve.hpp>
#include <godot_cpp/classes/cylinder_shape3d.hpp>
#include <godot_cpp/classes/engine.hpp>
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
#include <godot_cpp/classes/main_loop.hpp>
#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/physics_body3d.hpp>
#include <godot_cpp/classes/physics_direct_body_state3d.hpp>
#include <godot_cpp/classes/physics_direct_space_state3d.hpp>
#include <godot_cpp/classes/physics_ray_query_parameters3d.hpp>
#include <godot_cpp/classes/random_number_generator.hpp>
#include <godot_cpp/classes/ref_counted.hpp>
#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/classes/resource_format_loader.hpp>
#include <godot_cpp/classes/resource_loader.hpp>
#include <godot_cpp/classes/rigid_body3d.hpp>
#include <godot_cpp/classes/scene_state.hpp>
#include <godot_cpp/classes/scene_tree.hpp>
#include <godot_cpp/classes/shape3d.hpp>
#include <godot_cpp/classes/sphere_shape3d.hpp>
#include <godot_cpp/classes/static_body3d.hpp>
#include <godot_cpp/classes/time.hpp>
#include <godot_cpp/classes/viewport.hpp>
#include <godot_cpp/classes/window.hpp>
#include <godot_cpp/classes/world3d.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace engine {

void register_engine_types() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;

    using godot::ClassDB;
    ClassDB::register_engine_class<godot::RefCounted>();
    ClassDB::register_engine_class<godot::Engine>();
    ClassDB::register_engine_class<godot::Time>();
    ClassDB::register_engine_class<godot::RandomNumberGenerator>();
    ClassDB::register_engine_class<godot::Resource>();
    ClassDB::register_engine_class<godot::InputEvent>();
    ClassDB::register_engine_class<godot::InputEventFromWindow>();
    ClassDB::register_engine_class<godot::InputEventWithModifiers>();
    ClassDB::register_engine_class<godot::InputEventKey>();
    ClassDB::register_engine_class<godot::InputEventMouse>();
    ClassDB::register_engine_class<godot::InputEventMouseMotion>();
    ClassDB::register_engine_class<godot::InputEventMouseButton>();
    ClassDB::register_engine_class<godot::InputEventAction>();
    ClassDB::register_engine_class<godot::InputMap>();
    ClassDB::register_engine_class<godot::Input>();
    ClassDB::register_engine_class<godot::ResourceFormatLoader>();
    ClassDB::register_engine_class<godot::ResourceLoader>();
    ClassDB::register_engine_class<godot::SceneState>();
    ClassDB::register_engine_class<godot::PackedScene>();
    ClassDB::register_engine_class<godot::MainLoop>();
    ClassDB::register_engine_class<godot::SceneTree>();
    ClassDB::register_engine_class<godot::Node>();
    ClassDB::register_engine_class<godot::Viewport>();
    ClassDB::register_engine_class<godot::Window>();
    ClassDB::register_engine_class<godot::Node3D>();
    ClassDB::register_engine_class<godot::World3D>();
    ClassDB::register_abstract_engine_class<godot::Shape3D>();
    ClassDB::register_engine_class<godot::BoxShape3D>();
    ClassDB::register_engine_class<godot::SphereShape3D>();
    ClassDB::register_engine_class<godot::CapsuleShape3D>();
    ClassDB::register_engine_class<godot::CylinderShape3D>();
    ClassDB::register_engine_class<godot::Curve>();
    ClassDB::register_engine_class<godot::PhysicsRayQueryParameters3D>();
    ClassDB::register_abstract_engine_class<godot::PhysicsDirectBodyState3D>();
    ClassDB::register_abstract_engine_class<godot::PhysicsDirectSpaceState3D>();
    ClassDB::register_abstract_engine_class<godot::CollisionObject3D>();
    ClassDB::register_abstract_engine_class<godot::PhysicsBody3D>();
    ClassDB::register_engine_class<godot::StaticBody3D>();
    ClassDB::register_engine_class<godot::RigidBody3D>();
    ClassDB::register_engine_class<godot::Area3D>();
    ClassDB::register_engine_class<godot::CollisionShape3D>();
}

} // namespace engine
