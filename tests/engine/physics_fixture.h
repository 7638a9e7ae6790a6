/*
 * Lets a physics test build a small scene, step it and compare what happened as plain text lines.
 * Shape builders return resources, make_object wraps one in a named body, and the fixture's add
 * hands that body to the scene under the runtime's root. One SignalLog can be shared by watched
 * bodies, a PhysicsProbe and ScriptedBody nodes, so the order of its lines is the order of signals
 * and callbacks within a frame. Call watch or watch_sleep before stepping, since earlier signals
 * are not recorded. Errors logged by the runtime are checked when the fixture is destroyed.
 */
#pragma once

// Nodes, shapes and a fixture for the physics tests: a scene under the root, a log of body signals, bodies made
// with one shape, and ray casts into the scene's world.

#include "support/log_matchers.h"
#include "support/register_once.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/area3d.hpp>
#include <godot_cpp/classes/box_shape3d.hpp>
#include <godot_cpp/classes/capsule_shape3d.hpp>
#include <godot_cpp/classes/collision_shape3d.hpp>
#include <godot_cpp/classes/concave_polygon_shape3d.hpp>
#include <godot_cpp/classes/convex_polygon_shape3d.hpp>
#include <godot_cpp/classes/cylinder_shape3d.hpp>
#include <godot_cpp/classes/height_map_shape3d.hpp>
#include <godot_cpp/classes/physics_direct_body_state3d.hpp>
#include <godot_cpp/classes/physics_direct_space_state3d.hpp>
#include <godot_cpp/classes/physics_ray_query_parameters3d.hpp>
#include <godot_cpp/classes/rigid_body3d.hpp>
#include <godot_cpp/classes/sphere_shape3d.hpp>
#include <godot_cpp/classes/static_body3d.hpp>
#include <godot_cpp/classes/window.hpp>
#include <godot_cpp/classes/world3d.hpp>
#include <godot_cpp/classes/world_boundary_shape3d.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/callable_method_pointer.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace physics_fixture {

using namespace godot;

inline std::string name_of(const Node *p_node) {
    // The temporary UTF-8 buffer lives until the end of this expression, long enough for
    // std::string to copy it. A null node gives "<null>", so a failed cast or lookup shows up in
    // the line.
    return p_node != nullptr ? std::string(String(p_node->get_name()).utf8().get_data()) : std::string("<null>");
}

// Writes the body signals it hears, and its own notes, as lines: "entered Ground",
// "shape_entered Ground 0 0 Wheels" (body shape, local shape, owner of the local shape).
class SignalLog : public Object {
public:
    std::vector<std::string> lines;

    // The emitter must be a CollisionObject3D, as shape_line asks it who owns a shape. A
    // RigidBody3D emits these signals only with contact monitoring on and a non-zero limit of
    // reported contacts, which the test has to set itself.
    void watch(Object *p_emitter) {
        p_emitter->connect("body_entered", callable_mp(this, &SignalLog::on_body_entered));
        p_emitter->connect("body_exited", callable_mp(this, &SignalLog::on_body_exited));
        // bind appends its argument after the signal's own, which is why the handlers take
        // p_emitter last. The signal alone does not say which object sent it.
        p_emitter->connect("body_shape_entered", callable_mp(this, &SignalLog::on_body_shape_entered).bind(p_emitter));
        p_emitter->connect("body_shape_exited", callable_mp(this, &SignalLog::on_body_shape_exited).bind(p_emitter));
    }

    // "asleep Box" or "awake Box", at each sleeping_state_changed.
    void watch_sleep(RigidBody3D *p_body) {
        p_body->connect("sleeping_state_changed",
                        callable_mp(this, &SignalLog::on_sleeping_state_changed).bind(p_body));
    }

    void on_body_entered(Node *p_body) { lines.push_back("entered " + name_of(p_body)); }
    void on_body_exited(Node *p_body) { lines.push_back("exited " + name_of(p_body)); }
    void on_body_shape_entered(const RID &p_rid, Node *p_body, int32_t p_body_shape, int32_t p_local_shape,
                               Object *p_emitter) {
        lines.push_back(shape_line("shape_entered", p_rid, p_body, p_body_shape, p_local_shape, p_emitter));
    }
    void on_body_shape_exited(const RID &p_rid, Node *p_body, int32_t p_body_shape, int32_t p_local_shape,
                              Object *p_emitter) {
        lines.push_back(shape_line("shape_exited", p_rid, p_body, p_body_shape, p_local_shape, p_emitter));
    }

    void on_sleeping_state_changed(Object *p_body) {
        const auto *body = Object::cast_to<RigidBody3D>(p_body);
        // The state is read when the signal is delivered, so the word is the state the body has
        // just changed to.
        lines.push_back(std::string(body->is_sleeping() ? "asleep " : "awake ") + name_of(body));
    }

private:
    // Turns the local shape index into an owner id and then into the node that holds the shape, so
    // a line tells apart several shapes on one emitter. Both objects are used without a null
    // check: the other body must still exist and be a CollisionObject3D when the signal comes.
    static std::string shape_line(const char *p_what, const RID &p_rid, Node *p_body, int32_t p_body_shape,
                                  int32_t p_local_shape, Object *p_emitter) {
        auto *body = Object::cast_to<CollisionObject3D>(p_body);
        auto *emitter = Object::cast_to<CollisionObject3D>(p_emitter);
        // Every shape signal also checks that the RID sent with it belongs to the node sent with
        // it.
        EXPECT_EQ(p_rid, body->get_rid());
        const Object *owner = emitter->shape_owner_get_owner(emitter->shape_find_owner(p_local_shape));
        return std::string(p_what) + " " + name_of(p_body) + " " + std::to_string(p_body_shape) + " " +
               std::to_string(p_local_shape) + " " + name_of(Object::cast_to<Node>(owner));
    }
};

// Writes "physics" into a log at its _physics_process, to show when signals come within a frame.
class PhysicsProbe : public Node {
    GDCLASS(PhysicsProbe, Node)

public:
    SignalLog *log = nullptr;
    // Runs after the "physics" line is written, so lines it causes follow that line.
    std::function<void()> on_physics;

    void _physics_process(double) override {
        if (log != nullptr) {
            log->lines.push_back("physics");
        }
        if (on_physics) {
            on_physics();
        }
    }

protected:
    static void _bind_methods() {}
};

// Records what _integrate_forces sees (and writes "integrate <name>" into a log) and sets the velocity it is told to.
class ScriptedBody : public RigidBody3D {
    GDCLASS(ScriptedBody, RigidBody3D)

public:
    SignalLog *log = nullptr;
    std::vector<double> steps;
    std::vector<Vector3> seen_velocities;
    std::vector<Vector3> seen_positions;
    // Starts as zero, so a body is stopped at each call unless the test sets another velocity.
    Vector3 velocity_to_set;
    std::function<void()> on_integrate;

    void _integrate_forces(PhysicsDirectBodyState3D *p_state) override {
        if (log != nullptr) {
            log->lines.push_back("integrate " + name_of(this));
        }
        if (on_integrate) {
            // Runs before the state is read and the velocity set, so the callback can still change
            // velocity_to_set for this same step.
            on_integrate();
        }
        // The three lists grow together: the same index in each is the same call. The velocity
        // recorded is the one before the override below.
        steps.push_back(p_state->get_step());
        seen_velocities.push_back(p_state->get_linear_velocity());
        seen_positions.push_back(p_state->get_transform().origin);
        p_state->set_linear_velocity(velocity_to_set);
    }

protected:
    static void _bind_methods() {}
};

// p_size is the full edge length, so box(Vector3(2, 2, 2)) spans -1 to 1, the same cube as
// cube_corners(1).
inline Ref<BoxShape3D> box(const Vector3 &p_size) {
    Ref<BoxShape3D> shape;
    shape.instantiate();
    shape->set_size(p_size);
    return shape;
}

inline Ref<SphereShape3D> sphere(real_t p_radius) {
    Ref<SphereShape3D> shape;
    shape.instantiate();
    shape->set_radius(p_radius);
    return shape;
}

// A capsule or a cylinder, both upright along Y.
template <class T> inline Ref<T> upright(real_t p_radius, real_t p_height) {
    Ref<T> shape;
    shape.instantiate();
    shape->set_radius(p_radius);
    shape->set_height(p_height);
    return shape;
}

// The height includes both round ends, so it should be at least twice the radius.
inline Ref<CapsuleShape3D> capsule(real_t p_radius, real_t p_height) {
    return upright<CapsuleShape3D>(p_radius, p_height);
}

inline Ref<CylinderShape3D> cylinder(real_t p_radius, real_t p_height) {
    return upright<CylinderShape3D>(p_radius, p_height);
}

inline Ref<ConvexPolygonShape3D> convex(const std::vector<Vector3> &p_points) {
    PackedVector3Array points;
    for (const Vector3 &point : p_points) {
        points.push_back(point);
    }
    Ref<ConvexPolygonShape3D> shape;
    shape.instantiate();
    shape->set_points(points);
    return shape;
}

inline std::vector<Vector3> cube_corners(real_t p_half) {
    std::vector<Vector3> corners;
    for (int i = 0; i < 8; i++) {
        // Bits 0, 1 and 2 of i choose the sign of x, y and z, which gives each corner once: i = 5
        // (binary 101) with p_half 1 is (1, -1, 1).
        corners.emplace_back(i & 1 ? p_half : -p_half, i & 2 ? p_half : -p_half, i & 4 ? p_half : -p_half);
    }
    return corners;
}

// A flat square of p_cells by p_cells cells of p_cell metres at y = 0, centred on the origin, two triangles a cell
// (row by row along Z), clockwise seen from above when it faces up.
inline Ref<ConcavePolygonShape3D> floor_mesh(int p_cells, real_t p_cell, bool p_facing_up = true,
                                             bool p_backface = false) {
    PackedVector3Array faces;
    // The int is multiplied by a real_t before the division, so odd counts stay centred: 3 cells
    // of 1 m start at -1.5.
    const real_t start = -p_cells * p_cell / 2;
    const auto corner = [&](int p_x, int p_z) { return Vector3(start + p_x * p_cell, 0, start + p_z * p_cell); };
    const auto add = [&](const Vector3 &p_a, const Vector3 &p_b, const Vector3 &p_c) {
        faces.push_back(p_a);
        // Swapping the last two corners reverses the winding and so turns the face downwards.
        faces.push_back(p_facing_up ? p_b : p_c);
        faces.push_back(p_facing_up ? p_c : p_b);
    };
    for (int z = 0; z < p_cells; z++) {
        for (int x = 0; x < p_cells; x++) {
            // Cell (x, z) yields triangles 2 * (z * p_cells + x) and the next one, the first on
            // its +Z side. In a 4 by 4 mesh, cell (1, 2) is triangles 18 and 19.
            add(corner(x, z), corner(x + 1, z + 1), corner(x, z + 1));
            add(corner(x, z), corner(x + 1, z), corner(x + 1, z + 1));
        }
    }
    Ref<ConcavePolygonShape3D> shape;
    shape.instantiate();
    shape->set_faces(faces);
    shape->set_backface_collision_enabled(p_backface);
    return shape;
}

inline PackedFloat32Array flat_heights(int p_count, float p_height = 0) {
    PackedFloat32Array heights;
    for (int i = 0; i < p_count; i++) {
        heights.push_back(p_height);
    }
    return heights;
}

// A p_size by p_size map, flat at p_height.
inline Ref<HeightMapShape3D> height_map(int p_size, float p_height = 0) {
    Ref<HeightMapShape3D> shape;
    shape.instantiate();
    shape->set_map_width(p_size);
    shape->set_map_depth(p_size);
    // Width and depth go first because the data is accepted only when its length is their product.
    // p_size counts samples, not cells: 3 means 9 heights over 2 by 2 cells.
    shape->set_map_data(flat_heights(p_size * p_size, p_height));
    return shape;
}

inline Ref<WorldBoundaryShape3D> boundary(const Plane &p_plane) {
    Ref<WorldBoundaryShape3D> shape;
    shape.instantiate();
    shape->set_plane(p_plane);
    return shape;
}

// The parent owns the new node from add_child on; the returned pointer is only for further setup.
// p_name is what shape lines in a SignalLog end with, and p_offset is in the object's own frame.
inline CollisionShape3D *add_shape(CollisionObject3D *p_object, const Ref<Shape3D> &p_shape, const char *p_name,
                                   const Vector3 &p_offset = Vector3()) {
    CollisionShape3D *shape = memnew(CollisionShape3D);
    shape->set_name(p_name);
    shape->set_shape(p_shape);
    shape->set_position(p_offset);
    p_object->add_child(shape);
    return shape;
}

// The object is not in a tree yet, so the caller owns it until it is given a parent, and can set
// more properties before it enters the world.
template <class T> inline T *make_object(const char *p_name, const Vector3 &p_position, const Ref<Shape3D> &p_shape) {
    T *object = memnew(T);
    object->set_name(p_name);
    object->set_position(p_position);
    add_shape(object, p_shape, "Shape");
    return object;
}

inline Vector3 as_vector3(const Variant &p_value) {
    return p_value;
}

class PhysicsTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    Node3D *scene = nullptr;
    SignalLog *log = nullptr;

    PhysicsTest() {
        runtime.set_echo(false);
        // Types declared with GDCLASS must be registered before memnew makes one, and this
        // constructor runs anew for each test.
        register_once<PhysicsProbe>();
        register_once<ScriptedBody>();
        scene = memnew(Node3D);
        scene->set_name("Scene");
        runtime.root()->add_child(scene);
        log = memnew(SignalLog);
    }

    ~PhysicsTest() override {
        // The log is not a node, so no parent frees it. Probes and bodies may still hold its
        // pointer, so no frame may run after this.
        memdelete(log);
        // An error logged at any point fails the test, even if its own checks passed. The message
        // is evaluated only on failure, so front() is not called on an empty list.
        EXPECT_TRUE(error_texts(runtime).empty()) << error_texts(runtime).front();
    }

    template <class T> T *add(T *p_node) {
        scene->add_child(p_node);
        return p_node;
    }

    StaticBody3D *add_ground() {
        // One metre thick and centred at y = -0.5, so its top is at y = 0 and it reaches 10 m from
        // the origin along X and Z.
        return add(make_object<StaticBody3D>("Ground", Vector3(0, -0.5f, 0), box(Vector3(20, 1, 20))));
    }

    PhysicsProbe *add_probe() {
        PhysicsProbe *probe = memnew(PhysicsProbe);
        probe->log = log;
        return add(probe);
    }

    void physics_frames(int p_count) {
        for (int i = 0; i < p_count; i++) {
            runtime.physics_frame();
        }
    }

    // A ray that hits nothing gives an empty Dictionary, so check for that before reading entries.
    Dictionary cast(const Ref<PhysicsRayQueryParameters3D> &p_query) {
        return scene->get_world_3d()->get_direct_space_state()->intersect_ray(p_query);
    }
};

} // namespace physics_fixture
