/*
 * Gives each world a physics space and a navigation map of its own, made by the servers when it is
 * constructed and freed with it. The world keeps only their RIDs, and the servers resolve them
 * when the objects themselves are needed. Scripts can read both RIDs and the space's direct state,
 * but set none of them.
 */
#include <godot_cpp/classes/world3d.hpp>

#include "servers/navigation_3d/map.h"
#include "servers/navigation_3d/navigation_server.h"
#include "servers/physics_3d/physics_server.h"
#include "servers/physics_3d/space.h"

#include <godot_cpp/classes/physics_direct_space_state3d.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

namespace godot {

World3D::World3D()
    : space(engine::physics::PhysicsServer::get_singleton().space_create()),
      navigation_map(engine::navigation::NavigationServer::get_singleton().map_create()) {
    // A new map starts inactive, so the world switches its own on at once.
    engine::navigation::NavigationServer::get_singleton().get_map(navigation_map)->set_active(true);
}

World3D::~World3D() {
    engine::physics::PhysicsServer::get_singleton().free(space);
    engine::navigation::NavigationServer::get_singleton().free(navigation_map);
}

RID World3D::get_space() const {
    return space;
}

RID World3D::get_navigation_map() const {
    return navigation_map;
}

PhysicsDirectSpaceState3D *World3D::get_direct_space_state() {
    engine::physics::Space *physics_space = engine::physics::PhysicsServer::get_singleton().get_space(space);
    // A RID that the physics server does not resolve gives an error and null.
    ERR_FAIL_NULL_V(physics_space, nullptr);
    return physics_space->get_direct_state();
}

void World3D::_bind_methods() {
    ClassDB::bind_method(D_METHOD("get_space"), &World3D::get_space);
    ClassDB::bind_method(D_METHOD("get_navigation_map"), &World3D::get_navigation_map);
    ClassDB::bind_method(D_METHOD("get_direct_space_state"), &World3D::get_direct_space_state);

    // The empty setter name makes these properties read-only, and PROPERTY_USAGE_NONE keeps them
    // out of the editor and of saved scenes.
    ADD_PROPERTY(PropertyInfo(Variant::RID, "space", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NONE), "", "get_space");
    ADD_PROPERTY(PropertyInfo(Variant::RID, "navigation_map", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NONE), "",
                 "get_navigation_map");
    ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "direct_space_state", PROPERTY_HINT_RESOURCE_TYPE,
                              "PhysicsDirectSpaceState3D", PROPERTY_USAGE_NONE),
                 "", "get_direct_space_state");
}

} // namespace godot
