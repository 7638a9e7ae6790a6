#include "scene/3d/navigation_mesh_baker.h"
#include "scene/3d/navigation_source_geometry.h"
#include "support/log_matchers.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/csg_box3d.hpp>
#include <godot_cpp/classes/navigation_mesh.hpp>
#include <godot_cpp/classes/node3d.hpp>

#include <gtest/gtest.h>

#include <cmath>

using namespace godot;

namespace {

// Whether a baked polygon lies over (x, z), seen from above, at a height near p_y.
bool covered(NavigationMesh &p_mesh, real_t p_x, real_t p_z, real_t p_y) {
    const PackedVector3Array vertices = p_mesh.get_vertices();
    for (int32_t p = 0; p < p_mesh.get_polygon_count(); p++) {
        const PackedInt32Array polygon = p_mesh.get_polygon(p);
        bool inside = true;
        for (int64_t i = 0; i < polygon.size() && inside; i++) {
            const Vector3 a = vertices[polygon[i]];
            const Vector3 b = vertices[polygon[(i + 1) % polygon.size()]];
            // Clockwise seen from above: the inside is right of each edge.
            inside = (b.x - a.x) * (p_z - a.z) - (b.z - a.z) * (p_x - a.x) >= 0 && std::abs(a.y - p_y) < 0.5f;
        }
        if (inside) {
            return true;
        }
    }
    return false;
}

} // namespace

// A 20 m floor with a 4 m pit cut through it at x = 5: the pit's box must not count as a floor of its own.
TEST(CSGNavigation, BakesReadTheRootShapesAsMeshesAndAsStaticColliders) {
    engine::Runtime runtime;
    runtime.set_echo(false);
    using Mesh = NavigationMesh;
    struct Case {
        const char *what;
        Mesh::ParsedGeometryType type;
        bool use_collision;
        uint32_t layer;
        bool baked;
    };
    const Case cases[] = {
        {"as a mesh", Mesh::PARSED_GEOMETRY_MESH_INSTANCES, false, 1, true},
        {"as a mesh, whatever its collision", Mesh::PARSED_GEOMETRY_MESH_INSTANCES, true, 2, true},
        {"not a collider without collision", Mesh::PARSED_GEOMETRY_STATIC_COLLIDERS, false, 1, false},
        {"a collider on a layer the mesh reads", Mesh::PARSED_GEOMETRY_STATIC_COLLIDERS, true, 1, true},
        {"a collider on a layer the mesh skips", Mesh::PARSED_GEOMETRY_STATIC_COLLIDERS, true, 2, false},
        {"both ways, once", Mesh::PARSED_GEOMETRY_BOTH, true, 1, true},
    };
    for (const Case &c : cases) {
        Node3D *level = memnew(Node3D);
        CSGBox3D *floor = memnew(CSGBox3D);
        floor->set_size(Vector3(20, 1, 20));
        floor->set_position(Vector3(0, -0.5f, 0));
        floor->set_use_collision(c.use_collision);
        floor->set_collision_layer(c.layer);
        level->add_child(floor);
        CSGBox3D *pit = memnew(CSGBox3D);
        pit->set_size(Vector3(4, 2, 4));
        pit->set_position(Vector3(5, 0, 0));
        pit->set_operation(CSGShape3D::OPERATION_SUBTRACTION);
        floor->add_child(pit);

        // Baked before the shapes' deferred update, out of any tree, as a tool bakes a scene it has read.
        Ref<NavigationMesh> mesh;
        mesh.instantiate();
        mesh->set_parsed_geometry_type(c.type);
        mesh->set_collision_mask(1);
        engine::NavigationMeshBaker::bake(mesh, level);
        EXPECT_EQ(covered(**mesh, -5, 0, 0), c.baked) << c.what;
        EXPECT_FALSE(covered(**mesh, 5, 0, 0)) << c.what << ": the pit";
        EXPECT_FALSE(covered(**mesh, 5, 0, 1)) << c.what << ": the cut's box is no floor";
        if (c.type == Mesh::PARSED_GEOMETRY_BOTH) {
            Ref<NavigationMesh> as_mesh;
            as_mesh.instantiate();
            EXPECT_EQ(engine::NavigationSourceGeometry::collect(**mesh, level),
                      engine::NavigationSourceGeometry::collect(**as_mesh, level))
                << "the same triangles, taken once";
        }
        memdelete(level);
    }
    runtime.iterate();
    EXPECT_TRUE(error_texts(runtime).empty());
}
