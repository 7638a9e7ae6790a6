#pragma once

#include "servers/physics_3d/physics_server.h"
#include "servers/physics_3d/shape.h"

#include <godot_cpp/classes/shape3d.hpp>
#include <godot_cpp/variant/rid.hpp>

namespace engine {

// The shape's server side. The binding reaches the RID through Resource::get_rid, which the layer lacks.
struct Shape3DAccess {
    static godot::RID get_rid(const godot::Shape3D *p_shape) { return p_shape->shape; }
    static physics::Shape &server_shape(const godot::Shape3D *p_shape) {
        return *physics::PhysicsServer::get_singleton().get_shape(p_shape->shape);
    }
};

} // namespace engine
