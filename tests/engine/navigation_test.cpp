/*
 * Bakes, stores and changes navigation meshes inside a running engine, then checks the paths,
 * positions and signals that come out. NavigationTest holds the runtime and a Scene node in its
 * tree; its helpers hang regions, colliders, meshes and agents from that node, and queries go
 * through the server singleton to the map of the scene's world. What is done to a region reaches
 * that map in the navigation step of a physics frame, so a case arranges, steps a frame, and then
 * asks. Paths are compared as plain point lists against hand-worked corners, or measured for
 * length and distance from the wall. The fixture's destructor fails a test that leaves an error in
 * the runtime's log, so a case that provokes one has to clear the log itself.
 */
#include "engine/physics_fixture.h"
#include "scene/3d/navigation_mesh_baker.h"
#include "support/log_matchers.h"
#include "support/register_once.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/box_mesh.hpp>
#include <godot_cpp/classes/box_shape3d.hpp>
#include <godot_cpp/classes/collision_shape3d.hpp>
#include <godot_cpp/classes/height_map_shape3d.hpp>
#include <godot_cpp/classes/mesh_instance3d.hpp>
#include <godot_cpp/classes/navigation_agent3d.hpp>
#include <godot_cpp/classes/navigation_mesh.hpp>
#include <godot_cpp/classes/navigation_region3d.hpp>
#include <godot_cpp/classes/navigation_server3d.hpp>
#include <godot_cpp/classes/static_body3d.hpp>
#include <godot_cpp/classes/window.hpp>
#include <godot_cpp/classes/world3d.hpp>
#include <godot_cpp/classes/world_boundary_shape3d.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/callable_method_pointer.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

using namespace godot;

namespace {

// The level most cases walk: a 20 x 20 floor whose top is at y = 0, and a wall across it, 1 wide and 10 long.
const Vector3 FLOOR_CENTER(0, -0.5f, 0);
const Vector3 FLOOR_SIZE(20, 1, 20);
const Vector3 WALL_CENTER(0, 1, 0);
const Vector3 WALL_SIZE(1, 2, 10);
// Opposite sides of the wall, level with its middle: the straight line between them runs through
// it, and a way round has to go out to at least z = 5 or z = -5.
const Vector3 WEST(-5, 0, 0);
const Vector3 EAST(5, 0, 0);
// Has to agree with the default agent_radius of a NavigationMesh, since the helpers here leave
// that setting alone.
constexpr real_t AGENT_RADIUS = 0.5f;
// Recast rounds to cells and simplifies contours, so clearances and heights are good to about a cell.
constexpr real_t CELL = 0.25f;

// Detour keeps vertices in fine steps, so points come back within a millimetre.
bool near(const Vector3 &p_a, const Vector3 &p_b) {
    // With a NaN coordinate the distance is NaN and the comparison false, so such a point is near
    // nothing, itself included.
    return p_a.distance_to(p_b) < 1e-3f;
}

// The sizes are compared first because this form of std::equal would read past the end of a
// shorter p_b. The lambda picks the point overload; the bare name near is overloaded and could not
// be deduced as the predicate.
bool near(const std::vector<Vector3> &p_a, const std::vector<Vector3> &p_b) {
    return p_a.size() == p_b.size() && std::equal(p_a.begin(), p_a.end(), p_b.begin(),
                                                  [](const Vector3 &a, const Vector3 &b) { return near(a, b); });
}

// The copy lets paths be compared with brace-written lists of points and passed to the measuring
// helpers below.
std::vector<Vector3> to_vector(const PackedVector3Array &p_array) {
    return std::vector<Vector3>(p_array.begin(), p_array.end());
}

// Each point brings its own leading space, so the text can follow a failure message directly; an
// empty path reads " (none)" rather than leaving the message blank.
std::string describe(const std::vector<Vector3> &p_path) {
    std::string text;
    for (const Vector3 &point : p_path) {
        text += " (" + std::to_string(point.x) + ", " + std::to_string(point.y) + ", " + std::to_string(point.z) + ")";
    }
    return text.empty() ? " (none)" : text;
}

// Starting at the second point gives 0 for a path of no points or one, without ever computing
// size() - 1 on an unsigned zero.
real_t path_length(const std::vector<Vector3> &p_path) {
    real_t length = 0;
    for (size_t i = 1; i < p_path.size(); i++) {
        length += p_path[i - 1].distance_to(p_path[i]);
    }
    return length;
}

// The least ground-plane distance from the path to a box's footprint, sampled every centimetre.
real_t footprint_clearance(const std::vector<Vector3> &p_path, const Vector3 &p_center, const Vector3 &p_size) {
    // A path of fewer than two points has no legs to sample and comes back as 1e9, which passes
    // any "greater than" check. Callers therefore need to establish separately that there is a
    // path.
    real_t clearance = 1e9f;
    for (size_t i = 1; i < p_path.size(); i++) {
        // A leg shorter than a centimetre would truncate to 0 samples and divide by zero below; at
        // least 1 keeps both of its ends tested. A leg of length 5 gets 500 samples.
        const int samples = std::max(1, int(p_path[i - 1].distance_to(p_path[i]) * 100));
        for (int s = 0; s <= samples; s++) {
            const Vector3 point = p_path[i - 1].lerp(p_path[i], real_t(s) / samples);
            // How far the point lies outside the box along each axis, 0 while within its span. For
            // the wall, x = 2 gives 2 - 0.5 = 1.5 and z = 7 gives 7 - 5 = 2, so the clearance is
            // 2.5; a point inside the footprint gives 0.
            const real_t dx = std::max(real_t(0), std::abs(point.x - p_center.x) - p_size.x / 2);
            const real_t dz = std::max(real_t(0), std::abs(point.z - p_center.z) - p_size.z / 2);
            clearance = std::min(clearance, std::sqrt(dx * dx + dz * dz));
        }
    }
    return clearance;
}

// Everything but the parsed type keeps its default, and the cases rely on that: the agent radius
// of 0.5, the cell size of 0.25, and reading the geometry from the children of the node being
// baked.
Ref<NavigationMesh> make_navigation_mesh(NavigationMesh::ParsedGeometryType p_type) {
    Ref<NavigationMesh> mesh;
    mesh.instantiate();
    mesh->set_parsed_geometry_type(p_type);
    return mesh;
}

// Two 10 x 2 strips at right angles, meeting in the square round (9, 0, 1), as a scene file stores a baked mesh:
// the vertices, and polygons of indices into them, clockwise seen from above.
Ref<NavigationMesh> make_stored_l_mesh() {
    PackedVector3Array vertices;
    for (const Vector3 &vertex : {Vector3(0, 0, 0), Vector3(8, 0, 0), Vector3(10, 0, 0), Vector3(10, 0, 2),
                                  Vector3(8, 0, 2), Vector3(0, 0, 2), Vector3(10, 0, 10), Vector3(8, 0, 10)}) {
        vertices.push_back(vertex);
    }
    // Neighbouring polygons share vertex indices: 1 and 4 form the edge at x = 8 between the first
    // two, 4 and 3 the edge at z = 2 between the last two. Vertex 4, at (8, 0, 2), is the inner
    // corner of the L that the shortest paths touch, and all three polygons use it.
    Array polygons;
    for (const std::vector<int32_t> &indices :
         std::vector<std::vector<int32_t>>{{0, 1, 4, 5}, {1, 2, 3, 4}, {4, 3, 6, 7}}) {
        PackedInt32Array polygon;
        for (int32_t index : indices) {
            polygon.push_back(index);
        }
        polygons.push_back(polygon);
    }
    Ref<NavigationMesh> mesh;
    mesh.instantiate();
    // Set by property name instead of through set_vertices, so that the stored form of the mesh is
    // what gets exercised.
    mesh->set("vertices", vertices);
    mesh->set("polygons", polygons);
    return mesh;
}

// Counts the signals it hears, in order.
class SignalRecord : public Object {
public:
    std::vector<std::string> heard;

    // bind puts the signal's name after whatever arguments the signal itself carries, so this one
    // suits signals without arguments. A signal that carries one needs listen_with_argument, whose
    // handler takes and drops it before the name.
    void listen(Object *p_emitter, const char *p_signal) {
        p_emitter->connect(p_signal, callable_mp(this, &SignalRecord::on_signal).bind(String(p_signal)));
    }
    void listen_with_argument(Object *p_emitter, const char *p_signal) {
        p_emitter->connect(p_signal, callable_mp(this, &SignalRecord::on_signal_with_argument).bind(String(p_signal)));
    }
    size_t count(const std::string &p_signal) const { return std::count(heard.begin(), heard.end(), p_signal); }

    void on_signal(const String &p_signal) { heard.push_back(p_signal.utf8().get_data()); }
    void on_signal_with_argument(const Variant &, const String &p_signal) { on_signal(p_signal); }
};

// Runs a function at its _physics_process, to look at the map between the tree's processing and the step.
class NavigationProbe : public Node {
    GDCLASS(NavigationProbe, Node)

public:
    // Left empty, the probe does nothing. A function that captures a test's locals by reference
    // must not outlive them, so the probe has to leave the tree before they go out of scope.
    std::function<void()> on_physics;

    void _physics_process(double) override {
        if (on_physics) {
            on_physics();
        }
    }

protected:
    static void _bind_methods() {}
};

// Flies straight at its agent's next path position every physics frame, as the game's drones do.
class PathFollower : public Node3D {
    GDCLASS(PathFollower, Node3D)

public:
    // In units per second: a step of 1/60 s moves the node by 0.1.
    real_t speed = 6;
    std::vector<Vector3> trail;

    void _physics_process(double p_delta) override {
        // Found by name, so the agent has to be a direct child called exactly NavigationAgent3D.
        auto *agent = get_node<NavigationAgent3D>("NavigationAgent3D");
        const Vector3 next = agent->get_next_path_position();
        // move_toward stops at the point when a step would carry past it, so the follower cannot
        // overshoot a corner and swing back.
        set_global_position(get_global_position().move_toward(next, real_t(speed * p_delta)));
        // Recorded after the move, so the trail begins one step away from the starting position.
        trail.push_back(get_global_position());
    }

protected:
    static void _bind_methods() {}
};

// gtest constructs this anew for each test, so no test sees another's runtime, tree or log.
class NavigationTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    Node3D *scene = nullptr;
    // Members are initialised in the order they are declared, so the singleton is asked for after
    // the runtime has been constructed. Keep this below runtime.
    NavigationServer3D *server = NavigationServer3D::get_singleton();

    NavigationTest() {
        runtime.set_echo(false);
        // Node classes of our own have to be known to ClassDB before memnew makes one, so this
        // comes ahead of any test body.
        register_once<NavigationProbe>();
        register_once<PathFollower>();
        scene = memnew(Node3D);
        scene->set_name("Scene");
        runtime.root()->add_child(scene);
    }

    // Checked here so that it covers every test without a line in each. The message after << is
    // evaluated only when the expectation fails, so front() is not called on an empty list.
    ~NavigationTest() override { EXPECT_TRUE(error_texts(runtime).empty()) << error_texts(runtime).front(); }

    // Asked for afresh at each use, through the scene node, which has to be in the tree to have a
    // world.
    RID map() const { return scene->get_world_3d()->get_navigation_map(); }

    // Name and position are set before add_child, so the node enters the tree already in place.
    // Nodes that are not Node3D, such as agents and probes, have no position to set, and
    // p_position is ignored for them. The position given here replaces one the node already had,
    // even when the argument is left at its default.
    template <class T> T *add(Node *p_parent, T *p_node, const char *p_name, const Vector3 &p_position = Vector3()) {
        p_node->set_name(p_name);
        if constexpr (std::is_base_of_v<Node3D, T>) {
            p_node->set_position(p_position);
        }
        p_parent->add_child(p_node);
        return p_node;
    }

    // The centre goes to the body and the shape stays at the body's origin, because a box shape
    // extends equally to both sides of its node. The floor, centred on y = -0.5 and 1 high,
    // therefore spans -1 to 0.
    StaticBody3D *add_box_collider(Node *p_parent, const char *p_name, const Vector3 &p_center, const Vector3 &p_size) {
        StaticBody3D *body = add(p_parent, memnew(StaticBody3D), p_name, p_center);
        Ref<BoxShape3D> box;
        box.instantiate();
        box->set_size(p_size);
        CollisionShape3D *shape = add(body, memnew(CollisionShape3D), "CollisionShape3D");
        shape->set_shape(box);
        return body;
    }

    // A mesh to look at with no collider, so a bake finds it only when its parsed geometry type
    // takes in mesh instances.
    MeshInstance3D *add_box_mesh(Node *p_parent, const char *p_name, const Vector3 &p_center, const Vector3 &p_size) {
        MeshInstance3D *instance = add(p_parent, memnew(MeshInstance3D), p_name, p_center);
        Ref<BoxMesh> box;
        box.instantiate();
        box->set_size(p_size);
        instance->set_mesh(box);
        return instance;
    }

    // A null parent means the scene. The region is in the tree before it gets its mesh, and
    // geometry meant for a default bake has to be added beneath the node returned.
    NavigationRegion3D *add_region(const Ref<NavigationMesh> &p_mesh, Node *p_parent = nullptr) {
        NavigationRegion3D *region = add(p_parent != nullptr ? p_parent : scene, memnew(NavigationRegion3D), "Region");
        region->set_navigation_mesh(p_mesh);
        return region;
    }

    // A region over the floor and the wall, both static colliders, baked in the tree.
    NavigationRegion3D *add_baked_walled_floor() {
        // Floor and wall go under the region, not beside it, because the default source mode reads
        // the baked node's children. Both must be there before the bake; nothing added later is
        // picked up by it.
        NavigationRegion3D *region = add_region(make_navigation_mesh(NavigationMesh::PARSED_GEOMETRY_STATIC_COLLIDERS));
        add_box_collider(region, "Floor", FLOOR_CENTER, FLOOR_SIZE);
        add_box_collider(region, "Wall", WALL_CENTER, WALL_SIZE);
        region->bake_navigation_mesh();
        return region;
    }

    // A node carrying an agent, as a drone carries one.
    NavigationAgent3D *add_agent(const Vector3 &p_position, Node3D **r_parent = nullptr) {
        // An agent takes its place from its parent, so tests move the parent to move the agent.
        // Those that need to move or free it ask for it through r_parent.
        Node3D *parent = add(scene, memnew(Node3D), "Drone", p_position);
        NavigationAgent3D *agent = add(parent, memnew(NavigationAgent3D), "NavigationAgent3D");
        if (r_parent != nullptr) {
            *r_parent = parent;
        }
        return agent;
    }

    // The default layer bit is the one a new region is on, so cases that do not care about layers
    // can leave it out.
    std::vector<Vector3> path(const Vector3 &p_from, const Vector3 &p_to, bool p_optimize = true,
                              uint32_t p_layers = 1) {
        return to_vector(server->map_get_path(map(), p_from, p_to, p_optimize, p_layers));
    }

    // A frame processes the tree first and takes the navigation step afterwards, so one frame is
    // enough for a region changed beforehand to show in queries.
    void physics_frames(int p_count) {
        for (int i = 0; i < p_count; i++) {
            runtime.physics_frame();
        }
    }
};

TEST_F(NavigationTest, ClassesHaveTheEngineDefaultsAsProperties) {
    struct Case {
        const char *class_name;
        const char *property;
        Variant expected;
    };
    // Expected numbers are written in the type the property comes back as. 1.3 passes through
    // real_t because a single-precision setting widens to about 1.29999995, which is not equal to
    // the double 1.3; values such as 0.25 and 45 are exact in both.
    const Case cases[] = {
        {"NavigationMesh", "sample_partition_type", int64_t(NavigationMesh::SAMPLE_PARTITION_WATERSHED)},
        {"NavigationMesh", "geometry_parsed_geometry_type", int64_t(NavigationMesh::PARSED_GEOMETRY_MESH_INSTANCES)},
        {"NavigationMesh", "geometry_collision_mask", int64_t(0xFFFFFFFF)},
        {"NavigationMesh", "geometry_source_geometry_mode",
         int64_t(NavigationMesh::SOURCE_GEOMETRY_ROOT_NODE_CHILDREN)},
        {"NavigationMesh", "geometry_source_group_name", StringName("navigation_mesh_source_group")},
        {"NavigationMesh", "cell_size", 0.25},
        {"NavigationMesh", "cell_height", 0.25},
        {"NavigationMesh", "agent_height", 1.5},
        {"NavigationMesh", "agent_radius", 0.5},
        {"NavigationMesh", "agent_max_climb", 0.25},
        {"NavigationMesh", "agent_max_slope", 45.0},
        {"NavigationMesh", "region_min_size", 2.0},
        {"NavigationMesh", "region_merge_size", 20.0},
        {"NavigationMesh", "edge_max_length", 0.0},
        {"NavigationMesh", "edge_max_error", double(real_t(1.3))},
        {"NavigationMesh", "vertices_per_polygon", 6.0},
        {"NavigationMesh", "detail_sample_distance", 6.0},
        {"NavigationMesh", "detail_sample_max_error", 1.0},
        {"NavigationMesh", "filter_low_hanging_obstacles", false},
        {"NavigationMesh", "filter_ledge_spans", false},
        {"NavigationMesh", "filter_walkable_low_height_spans", false},
        {"NavigationMesh", "vertices", PackedVector3Array()},
        {"NavigationMesh", "polygons", Array()},
        {"NavigationRegion3D", "enabled", true},
        {"NavigationRegion3D", "navigation_layers", int64_t(1)},
        {"NavigationAgent3D", "path_desired_distance", 1.0},
        {"NavigationAgent3D", "target_desired_distance", 1.0},
        {"NavigationAgent3D", "path_max_distance", 5.0},
        {"NavigationAgent3D", "path_height_offset", 0.0},
        {"NavigationAgent3D", "navigation_layers", int64_t(1)},
        {"NavigationAgent3D", "avoidance_enabled", false},
        {"NavigationAgent3D", "radius", 0.5},
        {"NavigationAgent3D", "height", 1.0},
    };
    for (const Case &c : cases) {
        // Kept as a Variant for the whole iteration: it holds the reference that keeps a
        // RefCounted object alive while the raw pointer below is used.
        const Variant made = ClassDB::instantiate(c.class_name);
        Object *object = made;
        ASSERT_NE(object, nullptr) << c.class_name;
        EXPECT_EQ(object->get(c.property), c.expected) << c.class_name << "." << c.property;
        // A RefCounted object goes when the Variant does, and deleting it here would free it
        // twice. Nodes are not counted and have to be deleted by hand.
        if (Object::cast_to<RefCounted>(object) == nullptr) {
            memdelete(object);
        }
    }
    EXPECT_FALSE(ClassDB::can_instantiate("NavigationServer3D"));
    // The same value as the mesh's default cell_size, which is why meshes left at their defaults
    // draw no mismatch warning.
    EXPECT_DOUBLE_EQ(server->map_get_cell_size(map()), 0.25);
    EXPECT_TRUE(server->map_is_active(map()));
}

TEST_F(NavigationTest, BakedStaticCollidersGiveAPathRoundTheWall) {
    NavigationRegion3D *region = add_region(make_navigation_mesh(NavigationMesh::PARSED_GEOMETRY_STATIC_COLLIDERS));
    add_box_collider(region, "Floor", FLOOR_CENTER, FLOOR_SIZE);
    add_box_collider(region, "Wall", WALL_CENTER, WALL_SIZE);
    SignalRecord record;
    record.listen(region, "navigation_mesh_changed");
    record.listen(region, "bake_finished");

    region->bake_navigation_mesh();
    // Compared straight after the call, with no frame in between: the bake has to be complete on
    // return, with the new mesh announced before the end of the bake.
    EXPECT_EQ(record.heard, (std::vector<std::string>{"navigation_mesh_changed", "bake_finished"}));
    ASSERT_GT(region->get_navigation_mesh()->get_polygon_count(), 0);
    physics_frames(1);

    // Straight across would be two points and a length of 10. By way of the wall's end, from (-5,
    // 0) to (0, 5) and on to (5, 0) in x and z, it is 2 * sqrt(50), about 14.14, and keeping off
    // the wall makes it longer still.
    const std::vector<Vector3> route = path(WEST, EAST);
    ASSERT_GE(route.size(), 3u) << describe(route);
    // Recast lays the mesh up to a cell above flat ground.
    EXPECT_LE(route.front().distance_to(WEST), CELL + 1e-3f) << describe(route);
    EXPECT_LE(route.back().distance_to(EAST), CELL + 1e-3f) << describe(route);
    // Round an end of the wall, 5 from the straight line, keeping the agent's radius from it.
    EXPECT_GT(path_length(route), 2 * std::sqrt(25.f + 25.f)) << describe(route);
    // The radius less a cell of rounding, 0.5 - 0.25, so the path has to stay more than 0.25 from
    // the wall.
    EXPECT_GT(footprint_clearance(route, WALL_CENTER, WALL_SIZE), AGENT_RADIUS - CELL) << describe(route);
}

TEST_F(NavigationTest, BakedPolygonsAreConvexAndClockwiseSeenFromAbove) {
    NavigationRegion3D *region = add_baked_walled_floor();
    Ref<NavigationMesh> mesh = region->get_navigation_mesh();
    const PackedVector3Array vertices = mesh->get_vertices();
    // A floor with a wall standing in it cannot be covered by one convex polygon, so a single one
    // would mean that the wall was not read.
    ASSERT_GT(mesh->get_polygon_count(), 1);
    for (int32_t p = 0; p < mesh->get_polygon_count(); p++) {
        const PackedInt32Array polygon = mesh->get_polygon(p);
        ASSERT_GE(polygon.size(), 3) << "polygon " << p;
        // 6 is the default vertices_per_polygon.
        ASSERT_LE(polygon.size(), 6) << "polygon " << p;
        for (int64_t i = 0; i < polygon.size(); i++) {
            // Each three neighbouring corners have to turn the same way; the modulo wraps round so
            // that the last corners are tested with the first. For (0, 0, 0), (8, 0, 0), (8, 0,
            // 2), a - c is (-8, 0, -2), a - b is (-8, 0, 0), and the cross product's y is 16,
            // upwards. Zero is let through for corners in a straight line.
            const Vector3 a = vertices[polygon[i]];
            const Vector3 b = vertices[polygon[(i + 1) % polygon.size()]];
            const Vector3 c = vertices[polygon[(i + 2) % polygon.size()]];
            // The engine's front faces: (a - c) x (a - b) points out of the front, here up.
            EXPECT_GE((a - c).cross(a - b).y, 0) << "polygon " << p << " at vertex " << i;
        }
    }
}

TEST_F(NavigationTest, BakingReadsWhatTheMeshSettingsName) {
    // The outcome tells which sources were read. Without the floor there is nothing to walk on,
    // even if the wall was seen: its top is 1 wide and the agent radius takes 0.5 from each side.
    // The floor alone gives a straight line, and both give a detour.
    enum class Outcome { NO_POLYGONS, STRAIGHT, ROUND_THE_WALL };
    struct Case {
        const char *name;
        NavigationMesh::ParsedGeometryType type;
        NavigationMesh::SourceGeometryMode mode;
        uint32_t collision_mask;
        // When false, the level is put beside the region, where a search of the region's children
        // cannot find it and only the group can.
        bool level_under_region;
        std::vector<const char *> grouped;
        Outcome expected;
    };
    using Mesh = NavigationMesh;
    // Every layer. Masking with ~2u leaves 0xFFFFFFFD, which drops just the layer the wall is on.
    const uint32_t all = 0xFFFFFFFF;
    // The level's floor is a mesh instance and its wall a static collider on layer 2.
    const Case cases[] = {
        {"mesh instances",
         Mesh::PARSED_GEOMETRY_MESH_INSTANCES,
         Mesh::SOURCE_GEOMETRY_ROOT_NODE_CHILDREN,
         all,
         true,
         {},
         Outcome::STRAIGHT},
        {"static colliders",
         Mesh::PARSED_GEOMETRY_STATIC_COLLIDERS,
         Mesh::SOURCE_GEOMETRY_ROOT_NODE_CHILDREN,
         all,
         true,
         {},
         Outcome::NO_POLYGONS},
        {"both",
         Mesh::PARSED_GEOMETRY_BOTH,
         Mesh::SOURCE_GEOMETRY_ROOT_NODE_CHILDREN,
         all,
         true,
         {},
         Outcome::ROUND_THE_WALL},
        {"both, wall's layer masked out",
         Mesh::PARSED_GEOMETRY_BOTH,
         Mesh::SOURCE_GEOMETRY_ROOT_NODE_CHILDREN,
         all & ~2u,
         true,
         {},
         Outcome::STRAIGHT},
        {"children of a region without any",
         Mesh::PARSED_GEOMETRY_BOTH,
         Mesh::SOURCE_GEOMETRY_ROOT_NODE_CHILDREN,
         all,
         false,
         {},
         Outcome::NO_POLYGONS},
        {"group with children",
         Mesh::PARSED_GEOMETRY_BOTH,
         Mesh::SOURCE_GEOMETRY_GROUPS_WITH_CHILDREN,
         all,
         false,
         {"Level"},
         Outcome::ROUND_THE_WALL},
        {"group explicit, only the parent grouped",
         Mesh::PARSED_GEOMETRY_BOTH,
         Mesh::SOURCE_GEOMETRY_GROUPS_EXPLICIT,
         all,
         false,
         {"Level"},
         Outcome::NO_POLYGONS},
        {"group explicit, the floor grouped",
         Mesh::PARSED_GEOMETRY_BOTH,
         Mesh::SOURCE_GEOMETRY_GROUPS_EXPLICIT,
         all,
         false,
         {"Floor"},
         Outcome::STRAIGHT},
        {"group explicit, floor and wall grouped",
         Mesh::PARSED_GEOMETRY_BOTH,
         Mesh::SOURCE_GEOMETRY_GROUPS_EXPLICIT,
         all,
         false,
         {"Floor", "Wall"},
         Outcome::ROUND_THE_WALL},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Ref<NavigationMesh> mesh = make_navigation_mesh(c.type);
        mesh->set_source_geometry_mode(c.mode);
        mesh->set_collision_mask(c.collision_mask);
        NavigationRegion3D *region = add_region(mesh);
        Node3D *level = add(c.level_under_region ? static_cast<Node *>(region) : scene, memnew(Node3D), "Level");
        add_box_mesh(level, "Floor", FLOOR_CENTER, FLOOR_SIZE);
        // The argument is a bit mask, not a layer number; 2 is the bit that the masked-out case
        // clears.
        add_box_collider(level, "Wall", WALL_CENTER, WALL_SIZE)->set_collision_layer(2);
        for (const char *name : c.grouped) {
            // "Level" is the parent itself; any other name is looked up among its children.
            Node *grouped = std::string(name) == "Level" ? level : level->get_node<Node>(NodePath(name));
            grouped->add_to_group("navigation_mesh_source_group");
        }

        // false asks for the bake on the calling thread, so the polygons are there for the frame
        // that follows.
        region->bake_navigation_mesh(false);
        physics_frames(1);
        const std::vector<Vector3> route = path(WEST, EAST);
        switch (c.expected) {
        case Outcome::NO_POLYGONS:
            EXPECT_EQ(mesh->get_polygon_count(), 0);
            EXPECT_TRUE(route.empty()) << describe(route);
            break;
        case Outcome::STRAIGHT:
            // Exactly the two ends: no corner was needed, so the wall is not in the mesh.
            EXPECT_EQ(route.size(), 2u) << describe(route);
            break;
        case Outcome::ROUND_THE_WALL:
            EXPECT_GE(route.size(), 3u) << describe(route);
            EXPECT_GT(footprint_clearance(route, WALL_CENTER, WALL_SIZE), AGENT_RADIUS - CELL) << describe(route);
            break;
        }
        // All cases share one map, so a region left behind would offer its floor to the next case.
        // Deleting the region also deletes a level beneath it, which is why the level is deleted
        // separately only when it stood beside the region.
        scene->remove_child(region);
        memdelete(region);
        if (!c.level_under_region) {
            scene->remove_child(level);
            memdelete(level);
        }
    }
}

TEST_F(NavigationTest, BakingTakesTheFacesOfTriangleHullAndHeightMapColliders) {
    Ref<HeightMapShape3D> height_map;
    height_map.instantiate();
    // 21 samples along a side have 20 intervals between them, which matches the 20 x 20 floor.
    height_map->set_map_width(21);
    height_map->set_map_depth(21);
    Ref<WorldBoundaryShape3D> boundary;
    boundary.instantiate();
    const struct {
        const char *name;
        Ref<Shape3D> floor;
        bool walkable;
    } cases[] = {
        {"triangles", physics_fixture::floor_mesh(10, 2), true},
        {"height map", height_map, true},
        // Endless: the bake leaves it out.
        {"world boundary", boundary, false},
    };
    // Multiplying component by component stretches the cube to the wall: a corner at (0.5, 0.5,
    // 0.5) becomes (0.5, 1, 5), half the wall's size in each direction.
    std::vector<Vector3> wall_corners;
    for (const Vector3 &corner : physics_fixture::cube_corners(0.5f)) {
        wall_corners.push_back(corner * WALL_SIZE);
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        NavigationRegion3D *region = add_region(make_navigation_mesh(NavigationMesh::PARSED_GEOMETRY_STATIC_COLLIDERS));
        // add sets the position again on the body it is handed, so the wall's centre is given both
        // to make_object and to add; left out of the second, the wall would drop back to the
        // origin.
        add(region, physics_fixture::make_object<StaticBody3D>("Floor", Vector3(), c.floor), "Floor");
        // The wall as a hull of its corners.
        add(region,
            physics_fixture::make_object<StaticBody3D>("Wall", WALL_CENTER, physics_fixture::convex(wall_corners)),
            "Wall", WALL_CENTER);
        region->bake_navigation_mesh();
        physics_frames(1);
        const std::vector<Vector3> route = path(WEST, EAST);
        if (c.walkable) {
            EXPECT_GE(route.size(), 3u) << describe(route);
            EXPECT_GT(footprint_clearance(route, WALL_CENTER, WALL_SIZE), AGENT_RADIUS - CELL) << describe(route);
        } else {
            // The wall is still read in this case, but its narrow top leaves no room for the
            // agent, so the count is 0 once the floor is left out.
            EXPECT_EQ(region->get_navigation_mesh()->get_polygon_count(), 0);
        }
        scene->remove_child(region);
        memdelete(region);
    }
}

TEST_F(NavigationTest, BakingOutOfTheTreeGivesWhatBakingInItGives) {
    // As a tool bakes a scene it has only built: a branch that never enters the tree, placed off the origin.
    Node3D *offline_root = memnew(Node3D);
    // Together with the region's own offset this puts the region at (1, 0, 8). Vertices are kept
    // relative to the region, so a bake that let either offset through would differ from the one
    // made at the origin.
    offline_root->set_position(Vector3(3, 0, 7));
    NavigationRegion3D *offline_region = add(offline_root, memnew(NavigationRegion3D), "Region", Vector3(-2, 0, 1));
    add_box_collider(offline_region, "Floor", FLOOR_CENTER, FLOOR_SIZE);
    add_box_collider(offline_region, "Wall", WALL_CENTER, WALL_SIZE);
    const Ref<NavigationMesh> offline = make_navigation_mesh(NavigationMesh::PARSED_GEOMETRY_STATIC_COLLIDERS);
    // The baker is called directly, with the region as the node whose children it reads, because
    // nothing here has a tree or a world.
    engine::NavigationMeshBaker::bake(offline, offline_region);

    const Ref<NavigationMesh> in_tree = add_baked_walled_floor()->get_navigation_mesh();
    ASSERT_GT(in_tree->get_polygon_count(), 0);
    // Compared exactly, not with near: both bakes should start from the same geometry in the
    // region's space and so end in the same numbers.
    EXPECT_EQ(offline->get_vertices(), in_tree->get_vertices());
    EXPECT_EQ(offline->get("polygons"), in_tree->get("polygons"));
    // The runtime's tree never had this branch, so the test frees it, and the region and colliders
    // along with it.
    memdelete(offline_root);
}

TEST_F(NavigationTest, StoredMeshGivesPathsWithoutBaking) {
    const Ref<NavigationMesh> mesh = make_stored_l_mesh();
    ASSERT_EQ(mesh->get_polygon_count(), 3);
    EXPECT_EQ(mesh->get_polygon(2).size(), 4);
    EXPECT_EQ(Array(mesh->get("polygons")).size(), 3);
    NavigationRegion3D *region = add_region(mesh);
    // Raised by 1 while the stored vertices stay at y = 0, so every result below should have y =
    // 1. A result at 0 would mean the region's transform was not applied.
    region->set_position(Vector3(0, 1, 0));
    physics_frames(1);

    // Round the inner corner of the L, where the strips meet, lifted with the region.
    const std::vector<Vector3> route = path(Vector3(1, 1, 1), Vector3(9, 1, 9));
    EXPECT_TRUE(near(route, {Vector3(1, 1, 1), Vector3(8, 1, 2), Vector3(9, 1, 9)})) << describe(route);

    // Unoptimised, the path crosses each shared edge in its middle.
    const std::vector<Vector3> middles = path(Vector3(1, 1, 1), Vector3(9, 1, 9), false);
    // The edge at x = 8 runs from z = 0 to 2, with its middle at z = 1; the edge at z = 2 runs
    // from x = 8 to 10, with its middle at x = 9.
    EXPECT_TRUE(near(middles, {Vector3(1, 1, 1), Vector3(8, 1, 1), Vector3(9, 1, 2), Vector3(9, 1, 9)}))
        << describe(middles);

    // Ends off the mesh are moved to the closest points on it.
    EXPECT_TRUE(near(server->map_get_closest_point(map(), Vector3(-3, 5, 1)), Vector3(0, 1, 1)));
    // Far off, beyond the search boxes that grow round the point: a body flung out of a level is still chased to
    // the mesh's edge.
    EXPECT_TRUE(near(server->map_get_closest_point(map(), Vector3(1000, 1, 1)), Vector3(10, 1, 1)));
    // Below and outside on every axis, so the nearest point is the L's outer corner at x = 0, z =
    // 0.
    EXPECT_TRUE(near(server->map_get_closest_point(map(), Vector3(-500, -500, -500)), Vector3(0, 1, 0)));
    // One end is 8 above the surface and the other 5 below it. Both come down on the first strip,
    // so no corner lies between them.
    const std::vector<Vector3> from_above = path(Vector3(1, 9, 1), Vector3(5, -4, 1));
    EXPECT_TRUE(near(from_above, {Vector3(1, 1, 1), Vector3(5, 1, 1)})) << describe(from_above);
}

TEST_F(NavigationTest, FarAndNonFiniteEndsOfAQuery) {
    add_region(make_stored_l_mesh());
    physics_frames(1);
    const Vector3 inside(1, 0, 1);

    // Any finite point, however far, is chased to the point of the mesh closest to it.
    const struct {
        // 1e20 squared is 1e40, beyond the largest single-precision value of about 3.4e38, so a
        // squared distance to these points overflows in that precision. The expected points come
        // from the L's outline: from (1, 0, 3e38) the nearest is on the far edge at z = 10, which
        // starts at x = 8.
        Vector3 target;
        Vector3 reached;
    } far_cases[] = {
        {Vector3(1e20f, 0, 1), Vector3(10, 0, 1)},
        {Vector3(-1e30f, 0, 1), Vector3(0, 0, 1)},
        {Vector3(1, 0, 3e38f), Vector3(8, 0, 10)},
        {Vector3(1e20f, 1e20f, 1e20f), Vector3(10, 0, 10)},
    };
    for (const auto &c : far_cases) {
        SCOPED_TRACE(describe({c.target}));
        const std::vector<Vector3> route = path(inside, c.target);
        ASSERT_FALSE(route.empty());
        EXPECT_TRUE(near(route.back(), c.reached)) << describe(route);
        EXPECT_TRUE(near(server->map_get_closest_point(map(), c.target), c.reached));
        // The same point as the start of the path, since both ends are moved onto the mesh.
        EXPECT_TRUE(near(path(c.target, inside).front(), c.reached));
    }

    // No polygon is nearer than some finite distance to a point that is not finite: no path, no closest point.
    const real_t inf = std::numeric_limits<real_t>::infinity();
    const real_t nan = std::numeric_limits<real_t>::quiet_NaN();
    // One bad coordinate has to be enough, on whichever axis and at either end of the query.
    for (const Vector3 &end : {Vector3(nan, 0, 1), Vector3(1, inf, 1), Vector3(-inf, 0, 1), Vector3(nan, nan, nan)}) {
        SCOPED_TRACE(describe({end}));
        EXPECT_TRUE(path(inside, end).empty());
        EXPECT_TRUE(path(end, inside).empty());
        EXPECT_TRUE(path(end, inside, false).empty());
        // The absence of a closest point comes back as the zero vector, so it is compared exactly.
        EXPECT_EQ(server->map_get_closest_point(map(), end), Vector3());
    }
}

TEST_F(NavigationTest, NoPathWithoutPolygonsInTheAgentsLayers) {
    struct Case {
        const char *name;
        // Runs after the region has entered the tree with the stored mesh, and takes away one
        // thing a path needs. Each case builds its own mesh, so clearing one does not carry over
        // to the next.
        std::function<void(NavigationRegion3D *)> arrange;
        uint32_t agent_layers;
    };
    const Case cases[] = {
        {"no mesh", [](NavigationRegion3D *p_region) { p_region->set_navigation_mesh(Ref<NavigationMesh>()); }, 1},
        {"a mesh without polygons",
         [](NavigationRegion3D *p_region) {
             p_region->set_navigation_mesh(make_navigation_mesh(NavigationMesh::PARSED_GEOMETRY_MESH_INSTANCES));
         },
         1},
        {"a mesh cleared", [](NavigationRegion3D *p_region) { p_region->get_navigation_mesh()->clear(); }, 1},
        {"a disabled region", [](NavigationRegion3D *p_region) { p_region->set_enabled(false); }, 1},
        {"a region on other layers", [](NavigationRegion3D *p_region) { p_region->set_navigation_layers(2 | 4); }, 1},
        {"an agent on no layers", [](NavigationRegion3D *) {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NavigationRegion3D *region = add_region(make_stored_l_mesh());
        c.arrange(region);
        Node3D *drone = nullptr;
        // Placed 3 above the strip, so that an agent moved onto the mesh would not be mistaken for
        // one that simply reports its parent's position.
        NavigationAgent3D *agent = add_agent(Vector3(1, 3, 1), &drone);
        agent->set_navigation_layers(c.agent_layers);
        agent->set_target_position(Vector3(9, 0, 9));
        physics_frames(2);

        EXPECT_TRUE(path(Vector3(1, 0, 1), Vector3(9, 0, 9), true, c.agent_layers).empty());
        EXPECT_EQ(agent->get_next_path_position(), drone->get_global_position());
        EXPECT_TRUE(agent->get_current_navigation_path().is_empty());
        scene->remove_child(region);
        memdelete(region);
        scene->remove_child(drone);
        memdelete(drone);
    }
    // The region's layers meeting the agent's is enough.
    add_region(make_stored_l_mesh())->set_navigation_layers(2 | 4);
    physics_frames(1);
    // The region is on 2 | 4 = 6 and the query on 4 | 8 = 12; they share the bit 4, and one shared
    // bit is enough. In the failing case above, 6 and 1 share none. The three points are the
    // start, the L's inner corner and the end.
    EXPECT_EQ(path(Vector3(1, 0, 1), Vector3(9, 0, 9), true, 4 | 8).size(), 3u);
}

TEST_F(NavigationTest, AgentReportsItsParentUntilTheMapHasSynchronised) {
    add_baked_walled_floor();
    Node3D *drone = nullptr;
    NavigationAgent3D *agent = add_agent(WEST + Vector3(0, 0.5f, 0), &drone);
    agent->set_target_position(EAST);
    SignalRecord record;
    record.listen(agent, "path_changed");

    // The root's world is new: its map has never synchronised.
    EXPECT_EQ(server->map_get_iteration_id(map()), 0u);
    // Until there is a map to ask, the agent answers with where its parent already is, so
    // something steering by it stays put. The target is kept, and the path still counts as
    // unfinished.
    EXPECT_EQ(agent->get_next_path_position(), drone->get_global_position());
    EXPECT_FALSE(agent->is_navigation_finished());
    EXPECT_EQ(record.count("path_changed"), 0u);

    physics_frames(1);
    EXPECT_EQ(server->map_get_iteration_id(map()), 1u);
    // Called before the path and its index are read, because they are checked as this call leaves
    // them.
    const Vector3 next = agent->get_next_path_position();
    const std::vector<Vector3> route = to_vector(agent->get_current_navigation_path());
    ASSERT_GE(route.size(), 3u) << describe(route);
    // The first corner is where the path starts, under the drone and within reach, so the next is the one after.
    EXPECT_EQ(agent->get_current_navigation_path_index(), 1);
    EXPECT_EQ(next, route[1]);
    // Round one end of the wall.
    EXPECT_NEAR(std::abs(next.z), WALL_SIZE.z / 2, 1.0) << describe(route);
    EXPECT_EQ(record.count("path_changed"), 1u);
}

TEST_F(NavigationTest, AgentMovesPastCornersWithinPathDesiredDistance) {
    struct Case {
        const char *name;
        // Set either side of the default path_desired_distance of 1, so the two cases pin down
        // where a corner starts to count as passed.
        real_t distance_from_corner;
        int32_t expected_index;
    };
    const Case cases[] = {
        {"just outside", 1.05f, 1},
        {"just inside", 0.95f, 2},
    };
    add_region(make_stored_l_mesh());
    physics_frames(1);
    const Vector3 corner(8, 0, 2);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Node3D *drone = nullptr;
        NavigationAgent3D *agent = add_agent(Vector3(1, 0, 1), &drone);
        agent->set_target_position(Vector3(9, 0, 9));
        ASSERT_TRUE(near(agent->get_next_path_position(), corner));
        // Starts listening after the first query has already brought the index to 1, so the first
        // arrival it can hear is at the corner. An index of 1 then goes with no signal, and 2 with
        // one.
        SignalRecord record;
        record.listen_with_argument(agent, "waypoint_reached");

        // Towards the corner along the strip; a path is updated once per physics frame.
        drone->set_global_position(corner - Vector3(c.distance_from_corner, 0, 0));
        physics_frames(1);
        EXPECT_EQ(agent->get_next_path_position(), agent->get_current_navigation_path()[c.expected_index]);
        EXPECT_EQ(agent->get_current_navigation_path_index(), c.expected_index);
        EXPECT_EQ(record.count("waypoint_reached"), size_t(c.expected_index - 1));
        scene->remove_child(drone);
        memdelete(drone);
    }
}

TEST_F(NavigationTest, AgentFinishesAtTheTargetAndRequeriesWhenStraying) {
    add_region(make_stored_l_mesh());
    physics_frames(1);
    Node3D *drone = nullptr;
    NavigationAgent3D *agent = add_agent(Vector3(1, 0, 1), &drone);
    SignalRecord record;
    // One record for all three signals, so that their order relative to each other can be checked
    // at the end.
    for (const char *signal : {"path_changed", "target_reached", "navigation_finished"}) {
        record.listen(agent, signal);
    }
    agent->set_target_position(Vector3(9, 0, 9));
    ASSERT_TRUE(near(agent->get_next_path_position(), Vector3(8, 0, 2)));

    // More than path_max_distance off the way to the corner, and off the mesh: a new path from the closest point.
    drone->set_global_position(Vector3(4, 0, 7));
    physics_frames(1);
    // The drone at (4, 0, 7) is about 5.5 from the line between (1, 0, 1) and (8, 0, 2), over the
    // limit of 5. The mesh point nearest to it is (8, 0, 7), 4 away, against 5 to the first strip.
    // That new starting point is outside path_desired_distance, so it becomes the next position
    // itself.
    EXPECT_TRUE(near(agent->get_next_path_position(), Vector3(8, 0, 7)));
    EXPECT_EQ(record.count("path_changed"), 2u);

    // About 0.28 from the path's start, which is therefore passed, and about 1.97 from the target,
    // which is still out of reach.
    drone->set_global_position(Vector3(8.2f, 0, 7.2f));
    physics_frames(1);
    EXPECT_TRUE(near(agent->get_next_path_position(), Vector3(9, 0, 9)));
    EXPECT_FALSE(agent->is_navigation_finished());
    EXPECT_FALSE(agent->is_target_reached());

    // 0.5 from the target, inside the default target_desired_distance of 1.
    drone->set_global_position(Vector3(9, 0, 8.5f));
    physics_frames(1);
    EXPECT_TRUE(agent->is_navigation_finished());
    EXPECT_TRUE(agent->is_target_reached());
    EXPECT_TRUE(agent->is_target_reachable());
    EXPECT_TRUE(near(agent->get_final_position(), Vector3(9, 0, 9)));
    EXPECT_TRUE(near(agent->get_next_path_position(), Vector3(9, 0, 9)));
    EXPECT_NEAR(agent->distance_to_target(), 0.5, 1e-6);
    // Further frames at the target must not repeat the signals; the list below would show any
    // extra one.
    physics_frames(2);
    EXPECT_EQ(record.heard,
              (std::vector<std::string>{"path_changed", "path_changed", "target_reached", "navigation_finished"}));
}

TEST_F(NavigationTest, FollowerFliesRoundTheWallToItsTarget) {
    add_baked_walled_floor();
    PathFollower *follower = add(scene, memnew(PathFollower), "Follower", WEST + Vector3(0, 1, 0));
    // The follower looks this child up by name, so the name cannot be changed on its own.
    NavigationAgent3D *agent = add(follower, memnew(NavigationAgent3D), "NavigationAgent3D");
    // Turning for the next corner from within path_desired_distance of one cuts the corner by about that much;
    // less than the agent radius keeps the flight clear of the wall.
    agent->set_path_desired_distance(0.3);
    agent->set_target_position(EAST);

    // Five seconds at 60 steps a second. At speed 6 that allows 30 units, about twice the way
    // round the wall, so a follower that keeps moving has time to spare.
    runtime.iterate(60 * 5);
    EXPECT_TRUE(agent->is_target_reached());
    EXPECT_LT(follower->get_global_position().distance_to(EAST), 1.0);
    EXPECT_GT(footprint_clearance(follower->trail, WALL_CENTER, WALL_SIZE), AGENT_RADIUS - CELL)
        << describe(follower->trail);
}

TEST_F(NavigationTest, MapChangesReachQueriesAtTheNextNavigationStepOnly) {
    struct Case {
        const char *name;
        std::function<void(NavigationRegion3D *)> change;
        // Also decides where the query is made: a negative x means the L was turned to the other
        // side, and the ends of the path are mirrored to match.
        Vector3 expected_corner;
    };
    const Case cases[] = {
        {"region moved", [](NavigationRegion3D *p_region) { p_region->set_position(Vector3(0, 0, 1)); },
         Vector3(8, 0, 3)},
        {"region turned",
         [](NavigationRegion3D *p_region) {
             // Half a turn about the region's origin takes the L to the other side.
             p_region->set_rotation(Vector3(0, Math_PI, 0));
         },
         Vector3(-8, 0, -2)},
        {"mesh replaced",
         [](NavigationRegion3D *p_region) {
             Ref<NavigationMesh> wider = make_stored_l_mesh();
             PackedVector3Array vertices = wider->get_vertices();
             // Vertex 4 is the inner corner that all three polygons share, so moving it moves the
             // bend of the whole L.
             vertices.set(4, Vector3(7, 0, 3));
             wider->set_vertices(vertices);
             p_region->set_navigation_mesh(wider);
         },
         Vector3(7, 0, 3)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NavigationRegion3D *region = add_region(make_stored_l_mesh());
        physics_frames(1);
        // The map has been through the earlier cases, so its count does not start from a known
        // number and is compared with this one.
        const uint32_t iteration = server->map_get_iteration_id(map());
        const Vector3 from = c.expected_corner.x > 0 ? Vector3(1, 0, 1) : Vector3(-1, 0, -1);
        const Vector3 to = c.expected_corner.x > 0 ? Vector3(9, 0, 9) : Vector3(-9, 0, -9);

        c.change(region);
        // During the frame's tree processing the map is as before; it changes in the navigation step after it.
        NavigationProbe *probe = add(scene, memnew(NavigationProbe), "Probe");
        uint32_t seen_in_physics_process = 0;
        // Writes into a local by reference; the probe is deleted before this iteration ends and
        // the local goes.
        probe->on_physics = [&] { seen_in_physics_process = server->map_get_iteration_id(map()); };
        EXPECT_EQ(server->map_get_iteration_id(map()), iteration);
        physics_frames(1);
        // Equal to the old count, so the change made before the frame was not yet applied while
        // nodes were processing. The following check sees it applied once that frame is over.
        EXPECT_EQ(seen_in_physics_process, iteration);
        EXPECT_EQ(server->map_get_iteration_id(map()), iteration + 1);
        const std::vector<Vector3> route = path(from, to);
        ASSERT_EQ(route.size(), 3u) << describe(route);
        EXPECT_TRUE(near(route[1], c.expected_corner)) << describe(route);

        // Nothing changed since: no new iteration.
        physics_frames(2);
        EXPECT_EQ(server->map_get_iteration_id(map()), iteration + 1);
        scene->remove_child(probe);
        memdelete(probe);
        scene->remove_child(region);
        memdelete(region);
        // Lets the map take in the region's removal, so that the next case starts from an empty
        // map.
        physics_frames(1);
    }
}

TEST_F(NavigationTest, AgentFollowsTheMapsChange) {
    NavigationRegion3D *region = add_region(make_stored_l_mesh());
    physics_frames(1);
    NavigationAgent3D *agent = add_agent(Vector3(1, 0, 1));
    agent->set_target_position(Vector3(9, 0, 9));
    ASSERT_TRUE(near(agent->get_next_path_position(), Vector3(8, 0, 2)));

    region->set_position(Vector3(0, 0, 0.5f));
    physics_frames(1);
    // The drone has neither moved nor been given a new target, so the new corner, 2 + 0.5 along z,
    // can only come from the agent asking again after the map changed.
    EXPECT_TRUE(near(agent->get_next_path_position(), Vector3(8, 0, 2.5f)));
}

TEST_F(NavigationTest, ServerTellsOfMapChangesAndCellSizeMismatches) {
    SignalRecord record;
    // This signal carries an argument, so it needs the listener that accepts one.
    record.listen_with_argument(server, "map_changed");
    Ref<NavigationMesh> coarse = make_stored_l_mesh();
    // Twice the map's 0.25. Setting it, or adding the region, draws no warning yet; the mismatch
    // is reported when the map synchronises.
    coarse->set_cell_size(0.5);
    add_region(coarse);
    EXPECT_TRUE(log_texts(runtime, engine::LogLine::Kind::Warning).empty());

    physics_frames(1);
    EXPECT_EQ(record.count("map_changed"), 1u);
    const std::vector<std::string> warnings = log_texts(runtime, engine::LogLine::Kind::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("cell size of 0.5"), std::string::npos) << warnings[0];
    // A frame with nothing changed must not announce the map again.
    physics_frames(1);
    EXPECT_EQ(record.count("map_changed"), 1u);
}

TEST_F(NavigationTest, ServerReportsMisuse) {
    struct Case {
        const char *name;
        std::function<void(NavigationServer3D *)> misuse;
    };
    const Case cases[] = {
        {"a query before the first synchronisation",
         [](NavigationServer3D *p_server) {
             // A map of its own, because it must not have been through a physics frame; the
             // scene's map may have been.
             const RID fresh = p_server->map_create();
             EXPECT_TRUE(p_server->map_get_path(fresh, Vector3(), Vector3(1, 0, 0), true).is_empty());
             p_server->free_rid(fresh);
         }},
        {"a map that is not one",
         [](NavigationServer3D *p_server) { EXPECT_EQ(p_server->map_get_iteration_id(RID()), 0u); }},
        {"freeing twice",
         [](NavigationServer3D *p_server) {
             const RID region = p_server->region_create();
             p_server->free_rid(region);
             // The second call is the misuse: by then the RID names nothing.
             p_server->free_rid(region);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.misuse(server);
        // Exactly one error, so misuse is neither passed over in silence nor reported twice.
        // Clearing the log afterwards restarts the count for the next case and keeps these
        // expected errors from failing the fixture's destructor.
        EXPECT_EQ(error_texts(runtime).size(), 1u);
        runtime.clear_log();
    }
}

} // namespace
