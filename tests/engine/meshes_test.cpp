/*
 * Pins down how mesh, material, mesh instance and camera classes behave, by setting values and
 * reading back properties, logged errors and triangles. The geometry tests are tables: each row
 * builds a mesh, engine::faces_of turns it into a flat list of points, three to a triangle, and
 * the list is checked for its length, bounds, open edges and facing. Where a test compares the
 * error log, it compares the whole list, so an extra message fails it just as a missing one does.
 * Nodes made here never join a scene tree, so the tests delete them by hand, while resources are
 * released by their references.
 */
#include "scene/resources/primitive_mesh_faces.h"
#include "support/face_checks.h"
#include "support/log_matchers.h"
#include "support/temp_project.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/box_mesh.hpp>
#include <godot_cpp/classes/camera3d.hpp>
#include <godot_cpp/classes/capsule_mesh.hpp>
#include <godot_cpp/classes/capsule_shape3d.hpp>
#include <godot_cpp/classes/concave_polygon_shape3d.hpp>
#include <godot_cpp/classes/cylinder_mesh.hpp>
#include <godot_cpp/classes/mesh_instance3d.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/plane_mesh.hpp>
#include <godot_cpp/classes/prism_mesh.hpp>
#include <godot_cpp/classes/quad_mesh.hpp>
#include <godot_cpp/classes/resource_loader.hpp>
#include <godot_cpp/classes/sphere_mesh.hpp>
#include <godot_cpp/classes/standard_material3d.hpp>
#include <godot_cpp/classes/torus_mesh.hpp>
#include <godot_cpp/core/class_db.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace godot;

namespace {

// Each test gets its own runtime and with it a log that starts without the messages of earlier
// tests, which the exact comparisons of error_texts() rely on.
class MeshesTest : public ::testing::Test {
protected:
    engine::Runtime runtime;

    void SetUp() override { runtime.set_echo(false); }
};

// A Ref starts out null; instantiate() creates the object and makes this its first reference. The
// object lives as long as a copy of the returned Ref does.
template <class T> Ref<T> make() {
    Ref<T> made;
    made.instantiate();
    return made;
}

Ref<StandardMaterial3D> make_material(const Color &p_albedo) {
    Ref<StandardMaterial3D> material = make<StandardMaterial3D>();
    material->set_albedo(p_albedo);
    return material;
}

// At file level because count_change() is a plain function with no object to count in. It outlives
// a single test, so a test has to reset it before connecting.
int changes_seen = 0;

void count_change() {
    changes_seen++;
}

using face_checks::front_normal;
using face_checks::open_edges;

} // namespace

// The setter called last keeps its value and the other size gives way: a height below twice the
// radius pulls the radius down to half of it, and a radius above half the height pushes the height
// up to twice it. The mesh and the collision shape have to agree, so both run through the same
// steps.
TEST_F(MeshesTest, CapsuleMeshesAndShapesKeepTheHeightAtLeastTwiceTheRadius) {
    struct Step {
        const char *property;
        double value;
        double radius;
        double height;
    };
    struct Case {
        const char *what;
        std::vector<Step> steps;
    };
    // Each step gives the property set, its value, then the radius and height expected afterwards.
    // In the last row, radius 2 lifts the default height of 2 to 4, height 1 cuts the radius to
    // 0.5, and radius 0.75 lifts the height to 1.5.
    const Case cases[] = {
        {"a short height lowers the radius", {{"height", 0.75, 0.375, 0.75}}},
        {"a wide radius raises the height", {{"radius", 1.5, 1.5, 3.0}}},
        {"exactly twice the radius changes nothing", {{"height", 1.0, 0.5, 1.0}, {"radius", 0.5, 0.5, 1.0}}},
        {"sizes within the rule stay as set", {{"radius", 0.25, 0.25, 2.0}, {"height", 5.0, 0.25, 5.0}}},
        {"the size set last wins", {{"radius", 2.0, 2.0, 4.0}, {"height", 1.0, 0.5, 1.0}, {"radius", 0.75, 0.75, 1.5}}},
    };
    for (const char *class_name : {"CapsuleMesh", "CapsuleShape3D"}) {
        for (const Case &c : cases) {
            // A new object for every row, so its first step starts from the default radius 0.5 and
            // height 2.
            const Ref<Resource> capsule = ClassDB::instantiate(class_name);
            ASSERT_TRUE(capsule.is_valid()) << class_name;
            for (const Step &step : c.steps) {
                capsule->set(step.property, step.value);
                EXPECT_DOUBLE_EQ(double(capsule->get("radius")), step.radius) << class_name << ": " << c.what;
                EXPECT_DOUBLE_EQ(double(capsule->get("height")), step.height) << class_name << ": " << c.what;
            }
        }
    }
    // Adjusting the other size is normal behaviour and must not be logged as an error.
    EXPECT_TRUE(error_texts(runtime).empty());
}

TEST_F(MeshesTest, NewObjectsHoldTheEngineDefaults) {
    struct Case {
        const char *class_name;
        const char *property;
        Variant value;
    };
    // Enum defaults are given as int64_t because properties hand enums out as integers. The
    // camera's near is written double(0.05f) since the value is held in single precision, and
    // widening it does not give the double 0.05.
    const Case cases[] = {
        {"CapsuleMesh", "radius", 0.5},
        {"CapsuleMesh", "height", 2.0},
        {"CapsuleMesh", "radial_segments", 64},
        {"CapsuleMesh", "rings", 8},
        {"BoxMesh", "size", Vector3(1, 1, 1)},
        {"BoxMesh", "subdivide_width", 0},
        {"BoxMesh", "flip_faces", false},
        {"BoxMesh", "custom_aabb", AABB()},
        {"BoxMesh", "add_uv2", false},
        {"BoxMesh", "uv2_padding", 2.0},
        {"SphereMesh", "radius", 0.5},
        {"SphereMesh", "height", 1.0},
        {"SphereMesh", "radial_segments", 64},
        {"SphereMesh", "rings", 32},
        {"SphereMesh", "is_hemisphere", false},
        {"CylinderMesh", "top_radius", 0.5},
        {"CylinderMesh", "bottom_radius", 0.5},
        {"CylinderMesh", "height", 2.0},
        {"CylinderMesh", "rings", 4},
        {"CylinderMesh", "cap_top", true},
        {"PlaneMesh", "size", Vector2(2, 2)},
        {"PlaneMesh", "orientation", int64_t(PlaneMesh::FACE_Y)},
        {"PlaneMesh", "center_offset", Vector3()},
        {"QuadMesh", "size", Vector2(1, 1)},
        {"TorusMesh", "inner_radius", 0.5},
        {"TorusMesh", "outer_radius", 1.0},
        {"TorusMesh", "rings", 64},
        {"TorusMesh", "ring_segments", 32},
        {"PrismMesh", "left_to_right", 0.5},
        {"PrismMesh", "size", Vector3(1, 1, 1)},
        {"PrismMesh", "subdivide_depth", 0},
        {"ArrayMesh", "blend_shape_mode", int64_t(Mesh::BLEND_SHAPE_MODE_RELATIVE)},
        {"ArrayMesh", "custom_aabb", AABB()},
        {"ArrayMesh", "lightmap_size_hint", Vector2i()},
        {"QuadMesh", "orientation", int64_t(PlaneMesh::FACE_Z)},
        {"StandardMaterial3D", "albedo_color", Color(1, 1, 1, 1)},
        {"StandardMaterial3D", "roughness", 1.0},
        {"MeshInstance3D", "cast_shadow", int64_t(GeometryInstance3D::SHADOW_CASTING_SETTING_ON)},
        {"MeshInstance3D", "layers", 1},
        {"Camera3D", "fov", 75.0},
        {"Camera3D", "near", double(0.05f)},
        {"Camera3D", "far", 4000.0},
        {"Camera3D", "keep_aspect", int64_t(Camera3D::KEEP_HEIGHT)},
        {"Camera3D", "projection", int64_t(Camera3D::PROJECTION_PERSPECTIVE)},
        {"Camera3D", "current", false},
    };
    for (const Case &c : cases) {
        // The Variant keeps a reference-counted object alive until the end of the pass; the raw
        // pointer below adds no reference.
        const Variant made = ClassDB::instantiate(c.class_name);
        Object *object = made;
        ASSERT_NE(object, nullptr) << c.class_name;
        EXPECT_EQ(object->get(c.property), c.value) << c.class_name << "." << c.property;
        // Nodes such as MeshInstance3D and Camera3D are not reference counted, so they would leak
        // without this. A RefCounted object must not be deleted here, as the Variant still holds
        // it.
        if (Object::cast_to<RefCounted>(object) == nullptr) {
            memdelete(object);
        }
    }
}

// Scripts and scene files reach these classes by name, so both the parent and whether ClassDB may
// create one matter. The rows marked false are base classes that only serve to be derived from.
TEST_F(MeshesTest, MeshAndInstanceClassesSitWhereTheEngineHasThem) {
    struct Case {
        const char *class_name;
        const char *parent;
        bool can_instantiate;
    };
    const Case cases[] = {
        {"Material", "Resource", false},
        {"BaseMaterial3D", "Material", false},
        {"StandardMaterial3D", "BaseMaterial3D", true},
        {"Mesh", "Resource", false},
        {"PrimitiveMesh", "Mesh", false},
        {"BoxMesh", "PrimitiveMesh", true},
        {"CapsuleMesh", "PrimitiveMesh", true},
        {"CylinderMesh", "PrimitiveMesh", true},
        {"PlaneMesh", "PrimitiveMesh", true},
        {"QuadMesh", "PlaneMesh", true},
        {"SphereMesh", "PrimitiveMesh", true},
        {"ArrayMesh", "Mesh", true},
        {"TorusMesh", "PrimitiveMesh", true},
        {"PrismMesh", "PrimitiveMesh", true},
        {"TextMesh", "PrimitiveMesh", true},
        {"ImmediateMesh", "Mesh", true},
        {"MultiMesh", "Resource", true},
        {"MultiMeshInstance3D", "GeometryInstance3D", true},
        {"VisualInstance3D", "Node3D", false},
        {"GeometryInstance3D", "VisualInstance3D", false},
        {"MeshInstance3D", "GeometryInstance3D", true},
        {"Camera3D", "Node3D", true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ClassDB::get_parent_class(c.class_name), StringName(c.parent)) << c.class_name;
        EXPECT_EQ(ClassDB::can_instantiate(c.class_name), c.can_instantiate) << c.class_name;
    }
}

// Values that are too small are handled in two ways. Radial segments and subdivisions are raised
// silently to their minimum, 2 to 4 and -3 to 0, while a ring count below 1 is refused with an
// error and the old 32 stays. That is why the log holds one message after three bad values.
TEST_F(MeshesTest, SegmentCountsHaveTheEngineMinimums) {
    const Ref<SphereMesh> sphere = make<SphereMesh>();
    sphere->set_radial_segments(2);
    EXPECT_EQ(sphere->get_radial_segments(), 4);
    sphere->set_rings(0);
    EXPECT_EQ(sphere->get_rings(), 32);
    const Ref<BoxMesh> box = make<BoxMesh>();
    box->set_subdivide_depth(-3);
    EXPECT_EQ(box->get_subdivide_depth(), 0);
    EXPECT_EQ(error_texts(runtime), std::vector<std::string>{"Condition \"p_rings < 1\" is true."});
}

TEST_F(MeshesTest, ChangingAPrimitiveTellsItsUsers) {
    const Ref<CapsuleMesh> capsule = make<CapsuleMesh>();
    // Reset before connecting, so that only the two setters below are counted.
    changes_seen = 0;
    capsule->connect("changed", callable_mp_static(&count_change));
    // Height 3 is well above twice the radius of 0.5, so the radius stays put and this is a single
    // change.
    capsule->set_height(3);
    capsule->set_material(make_material(Color(1, 0, 0)));
    EXPECT_EQ(changes_seen, 2);
}

TEST_F(MeshesTest, AMaterialCannotFollowItselfAsANextPass) {
    const Ref<StandardMaterial3D> first = make_material(Color(1, 0, 0));
    const Ref<StandardMaterial3D> second = make_material(Color(0, 1, 0));
    first->set_next_pass(second);
    // first already leads to second, so this link would close a loop that a walk along the passes
    // could never leave. It is refused, and second keeps its null next pass.
    second->set_next_pass(first);
    EXPECT_TRUE(second->get_next_pass().is_null());
    EXPECT_EQ(error_texts(runtime), std::vector<std::string>{"Can't set as next_pass one of its parents to prevent "
                                                             "crashes due to recursive loop."});
}

// A closed mesh has no edge left open, and its fronts must all face away from a point inside it.
// The triangle counts are written as sums over bands, caps and cells, so that a failing count can
// be traced to one part of the shape.
TEST_F(MeshesTest, PrimitivesGiveClosedOutwardFacingTrianglesAtTheirSegmentCounts) {
    struct Case {
        const char *what;
        std::function<Ref<Mesh>()> make_mesh;
        size_t triangles;
        Vector3 min;
        Vector3 max;
        // A point inside: every front faces away from it.
        Vector3 inside;
        // How far the extremes may lie inside the bounds, where no ring or segment reaches them.
        real_t bounds_slack = 0;
    };
    const Case cases[] = {
        {"default box", [] { return make<BoxMesh>(); }, 12, Vector3(-0.5, -0.5, -0.5), Vector3(0.5, 0.5, 0.5), {}},
        {"subdivided box",
         [] {
             Ref<BoxMesh> box = make<BoxMesh>();
             box->set_size(Vector3(2, 4, 6));
             box->set_subdivide_width(1);
             box->set_subdivide_height(2);
             return box;
         },
         // Two sides of each: 3 x 1 cells across X, 2 x 1 across Y, 2 x 3 across Z.
         2 * 2 * (3 + 2 + 6), Vector3(-1, -2, -3), Vector3(1, 2, 3), Vector3(0.5, -1, 2)},
        // Two half-spheres of a pole band and 8 bands, and 9 bands between them, 64 around.
        {"default capsule",
         [] { return make<CapsuleMesh>(); },
         2 * (64 + 8 * 128) + 9 * 128,
         Vector3(-0.5, -1, -0.5),
         Vector3(0.5, 1, 0.5),
         {}},
        {"capsule without a straight part",
         [] {
             // Height 3 is exactly twice the radius of 1.5, so only the two half-spheres add
             // triangles: 2 * (8 + 2 * 16) = 80. Bands of zero height between them would make the
             // count too high.
             Ref<CapsuleMesh> capsule = make<CapsuleMesh>();
             capsule->set_height(3);
             capsule->set_radius(1.5);
             capsule->set_radial_segments(8);
             capsule->set_rings(2);
             return capsule;
         },
         2 * (8 + 2 * 16), Vector3(-1.5, -1.5, -1.5), Vector3(1.5, 1.5, 1.5), Vector3(0, 1, 0)},
        // 33 bands from pole to pole, 64 around; no ring on the equator.
        {"default sphere",
         [] { return make<SphereMesh>(); },
         2 * 64 + 31 * 128,
         Vector3(-0.5, -0.5, -0.5),
         Vector3(0.5, 0.5, 0.5),
         {},
         0.001f},
        {"hemisphere",
         [] {
             // Three rings make four bands, the two at the ends with 8 triangles and the two
             // between with 16, 48 in all. The shape must still be closed, with its lowest points
             // at y = 0, so the count includes the flat base.
             Ref<SphereMesh> sphere = make<SphereMesh>();
             sphere->set_is_hemisphere(true);
             sphere->set_radius(1);
             sphere->set_radial_segments(8);
             sphere->set_rings(3);
             return sphere;
         },
         2 * 8 + 2 * 16, Vector3(-1, 0, -1), Vector3(1, 1, 1), Vector3(0, 0.2f, 0)},
        // 5 bands and two caps, 64 around.
        {"default cylinder",
         [] { return make<CylinderMesh>(); },
         5 * 128 + 2 * 64,
         Vector3(-0.5, -1, -0.5),
         Vector3(0.5, 1, 0.5),
         {}},
        {"cone",
         [] {
             // With a top radius of 0 the side narrows to a point, so each of the 8 segments gives
             // one triangle instead of two and there is no top cap. The base cap adds the other 8.
             Ref<CylinderMesh> cone = make<CylinderMesh>();
             cone->set_top_radius(0);
             cone->set_bottom_radius(2);
             cone->set_height(1);
             cone->set_rings(0);
             cone->set_radial_segments(8);
             return cone;
         },
         8 + 8, Vector3(-2, -0.5, -2), Vector3(2, 0.5, 2), Vector3(0, -0.25f, 0)},
        // Two ends, two slopes and a base.
        {"default prism", [] { return make<PrismMesh>(); }, 2 + 3 * 2, Vector3(-0.5, -0.5, -0.5),
         Vector3(0.5, 0.5, 0.5), Vector3(0, -0.2f, 0)},
        {"subdivided prism leaning left",
         [] {
             // The ridge sits a quarter of the way along the width, at x = -1 + 0.25 * 2 = -0.5,
             // and the inside point is moved left to suit. Each end has 2 * 3 cells of two
             // triangles, less one for each of the two cells in the top row, which gives 10. With
             // 24 for the slopes and 8 for the base the total is 2 * 10 + 24 + 8 = 52.
             Ref<PrismMesh> prism = make<PrismMesh>();
             prism->set_size(Vector3(2, 3, 4));
             prism->set_left_to_right(0.25);
             prism->set_subdivide_width(1);
             prism->set_subdivide_height(2);
             prism->set_subdivide_depth(1);
             return prism;
         },
         // Each end 2 columns of 3 rows, a single triangle at the top; slopes 3 x 2 cells, the base 2 x 2.
         2 * 2 * (2 * 3 - 1) + 2 * 2 * 3 * 2 + 2 * 2 * 2, Vector3(-1, -1.5, -2), Vector3(1, 1.5, 2),
         Vector3(-0.3f, -0.5f, 0.5f)},
    };
    for (const Case &c : cases) {
        // The temporary Ref lives until the end of this statement, long enough for faces_of to
        // read the mesh; the points are kept in a vector of their own.
        const std::vector<Vector3> faces = engine::faces_of(**c.make_mesh());
        // Must be fatal: the code below calls front(), which needs at least one point.
        ASSERT_EQ(faces.size(), 3 * c.triangles) << c.what;
        EXPECT_EQ(open_edges(faces), 0) << c.what;
        Vector3 min = faces.front();
        Vector3 max = faces.front();
        for (const Vector3 &point : faces) {
            min = min.min(point);
            max = max.max(point);
        }
        for (int axis = 0; axis < 3; axis++) {
            // The slack is zero except for the default sphere. Its widest rings lie half a band
            // off the equator, so they reach 0.5 * cos(pi / 66), about 0.4994, which is short of
            // 0.5 by less than 0.001.
            EXPECT_NEAR(min[axis], c.min[axis], c.bounds_slack + CMP_EPSILON) << c.what << " axis " << axis;
            EXPECT_NEAR(max[axis], c.max[axis], c.bounds_slack + CMP_EPSILON) << c.what << " axis " << axis;
        }
        EXPECT_EQ(face_checks::facing_inward(faces, c.inside), 0) << c.what;
    }
}

// The middle of a torus lies in its hole, so no single inside point can serve to check the facing.
// Each triangle is instead compared with the nearest point on the circle that runs through the
// centre of the tube.
TEST_F(MeshesTest, ATorusIsClosedAndFacesOutOfItsTube) {
    struct Case {
        const char *what;
        double inner_radius;
        double outer_radius;
        int32_t rings;
        int32_t ring_segments;
    };
    const Case cases[] = {
        {"default torus", 0.5, 1.0, 64, 32},
        {"radii given the wrong way round", 2.0, 1.0, 8, 4},
    };
    for (const Case &c : cases) {
        Ref<TorusMesh> torus = make<TorusMesh>();
        torus->set_inner_radius(c.inner_radius);
        torus->set_outer_radius(c.outer_radius);
        torus->set_rings(c.rings);
        torus->set_ring_segments(c.ring_segments);
        const std::vector<Vector3> faces = engine::faces_of(**torus);
        // Every ring segment is a quad of two triangles: 64 * 32 * 2 = 4096 for the default torus
        // and 8 * 4 * 2 = 64 for the other.
        ASSERT_EQ(faces.size(), size_t(3 * 2 * c.rings * c.ring_segments)) << c.what;
        EXPECT_EQ(open_edges(faces), 0) << c.what;
        // Whichever radius is larger counts as the outer one, so swapped radii give the same kind
        // of torus. For 2.0 and 1.0 the outer radius is 2 and the tube's is 0.5, with the tube's
        // centre circle at 1.5.
        const real_t outer = real_t(std::max(c.inner_radius, c.outer_radius));
        const real_t tube = real_t(std::abs(c.outer_radius - c.inner_radius) / 2);
        Vector3 max = faces.front();
        int inward = 0;
        for (size_t i = 0; i < faces.size(); i += 3) {
            max = max.max(faces[i]).max(faces[i + 1]).max(faces[i + 2]);
            const Vector3 centroid = (faces[i] + faces[i + 1] + faces[i + 2]) / 3;
            // Dropping y and normalizing gives the direction from the axis to the triangle; scaled
            // by outer - tube, it lands on the centre circle of the tube.
            const Vector3 tube_centre = Vector3(centroid.x, 0, centroid.z).normalized() * (outer - tube);
            // Zero counts as inward too, so a triangle without area, whose normal is zero, fails
            // as well.
            if (front_normal(faces[i], faces[i + 1], faces[i + 2]).dot(centroid - tube_centre) <= 0) {
                inward++;
            }
        }
        EXPECT_EQ(inward, 0) << c.what;
        // The bounds are met exactly only because the ring counts of 64 and 8 put vertices on both
        // the X and Z axes, and the tube's 32 and 4 segments put one at its top.
        EXPECT_TRUE(max.is_equal_approx(Vector3(outer, tube, outer))) << c.what;
    }
    const Ref<TorusMesh> torus = make<TorusMesh>();
    // Fewer than 3 rings are refused with an error and the default 64 stays, unlike a sphere's
    // radial segments, which are raised without one.
    torus->set_rings(2);
    EXPECT_EQ(torus->get_rings(), 64);
    EXPECT_EQ(error_texts(runtime), std::vector<std::string>{"Condition \"p_rings < 3\" is true."});
}

// Here the number of open edges is part of the expected shape: a rim has one for each cell or
// segment along it, while edges inside the surface are shared by two triangles and do not count.
TEST_F(MeshesTest, FlatAndOpenMeshesFaceTheirWayAndLeaveTheirRimsOpen) {
    struct Case {
        const char *what;
        std::function<Ref<Mesh>()> make_mesh;
        size_t triangles;
        int open_edges;
        Vector3 min;
        Vector3 max;
        // Every front's normal, or zero where fronts point every way.
        Vector3 facing;
    };
    const Case cases[] = {
        {"default plane", [] { return make<PlaneMesh>(); }, 2, 4, Vector3(-1, 0, -1), Vector3(1, 0, 1),
         Vector3(0, 1, 0)},
        {"subdivided plane facing X, moved",
         [] {
             // One and three subdivisions make 2 x 4 cells, so 16 triangles and a rim of 2 * (2 +
             // 4) = 12 edges. Facing X, the width of 2 runs along Z and the depth of 4 along Y, so
             // the offset (1, 2, 3) gives y from 0 to 4 and z from 2 to 4, with x fixed at 1.
             Ref<PlaneMesh> plane = make<PlaneMesh>();
             plane->set_orientation(PlaneMesh::FACE_X);
             plane->set_size(Vector2(2, 4));
             plane->set_subdivide_width(1);
             plane->set_subdivide_depth(3);
             plane->set_center_offset(Vector3(1, 2, 3));
             return plane;
         },
         2 * 2 * 4, 2 * (2 + 4), Vector3(1, 0, 2), Vector3(1, 4, 4), Vector3(1, 0, 0)},
        {"default quad", [] { return make<QuadMesh>(); }, 2, 4, Vector3(-0.5, -0.5, 0), Vector3(0.5, 0.5, 0),
         Vector3(0, 0, 1)},
        {"flipped plane",
         [] {
             Ref<PlaneMesh> plane = make<PlaneMesh>();
             plane->set_flip_faces(true);
             return plane;
         },
         2, 4, Vector3(-1, 0, -1), Vector3(1, 0, 1), Vector3(0, -1, 0)},
        {"cylinder without caps",
         [] {
             // One band of 8 segments gives 16 triangles. Without caps the top and bottom circles
             // stay open, 8 edges each.
             Ref<CylinderMesh> tube = make<CylinderMesh>();
             tube->set_cap_top(false);
             tube->set_cap_bottom(false);
             tube->set_rings(0);
             tube->set_radial_segments(8);
             return tube;
         },
         16, 16, Vector3(-0.5, -1, -0.5), Vector3(0.5, 1, 0.5), Vector3()},
    };
    for (const Case &c : cases) {
        const std::vector<Vector3> faces = engine::faces_of(**c.make_mesh());
        ASSERT_EQ(faces.size(), 3 * c.triangles) << c.what;
        EXPECT_EQ(open_edges(faces), c.open_edges) << c.what;
        Vector3 min = faces.front();
        Vector3 max = faces.front();
        for (size_t i = 0; i < faces.size(); i += 3) {
            for (size_t corner = 0; corner < 3; corner++) {
                min = min.min(faces[i + corner]);
                max = max.max(faces[i + corner]);
            }
            // The tube's fronts point all around, so its row leaves facing at zero and skips this
            // check.
            if (c.facing != Vector3()) {
                const Vector3 normal = front_normal(faces[i], faces[i + 1], faces[i + 2]).normalized();
                EXPECT_TRUE(normal.is_equal_approx(c.facing)) << c.what << " triangle " << i / 3;
            }
        }
        EXPECT_TRUE(min.is_equal_approx(c.min)) << c.what;
        EXPECT_TRUE(max.is_equal_approx(c.max)) << c.what;
    }
}

TEST_F(MeshesTest, AMeshThatIsNoPrimitiveHasNoFaces) {
    // ClassDB refuses to create a plain Mesh, so it is made directly in C++. An empty list is the
    // proper answer for it, not an error.
    EXPECT_TRUE(engine::faces_of(**make<Mesh>()).empty());
}

// Meshes that only draw are read as the editor writes them and keep what they hold, but give nothing to collide
// with or bake: a text mesh has no faces here.
TEST(InertMeshes, AreReadAndKeptButGiveNoFaces) {
    // Declared before the runtime, so it is destroyed after it and the project outlasts the
    // runtime that reads it.
    TempProject project;
    project.write("project.godot", "config_version=5\n");
    project.write("finish.tscn", R"([gd_scene load_steps=5 format=3 uid="uid://dkjvjjojyrxk5"]

[sub_resource type="TextMesh" id="TextMesh_k3v8d"]
text = "FINISH"
font_size = 64
depth = 0.2

[sub_resource type="BoxMesh" id="BoxMesh_p2m7c"]
size = Vector3(0.5, 0.5, 0.5)

[sub_resource type="MultiMesh" id="MultiMesh_q8w1e"]
transform_format = 1
instance_count = 2
mesh = SubResource("BoxMesh_p2m7c")
buffer = PackedFloat32Array(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 4, 0, 1, 0, 0, 0, 0, 1, 0)

[sub_resource type="ImmediateMesh" id="ImmediateMesh_x4n2b"]

[node name="Finish" type="Node3D"]

[node name="Sign" type="MeshInstance3D" parent="."]
mesh = SubResource("TextMesh_k3v8d")

[node name="Cones" type="MultiMeshInstance3D" parent="."]
multimesh = SubResource("MultiMesh_q8w1e")

[node name="Trail" type="MeshInstance3D" parent="."]
mesh = SubResource("ImmediateMesh_x4n2b")
)");
    engine::RuntimeOptions options;
    options.project_root = project.root();
    engine::Runtime runtime(options);
    runtime.set_echo(false);
    const Ref<PackedScene> scene = ResourceLoader::get_singleton()->load("res://finish.tscn");
    ASSERT_TRUE(scene.is_valid());
    Node *finish = scene->instantiate();
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(error_texts(runtime), std::vector<std::string>());
    // An unknown class or property in the scene would show up here, so warnings are checked as
    // well as errors.
    EXPECT_EQ(log_texts(runtime, engine::LogLine::Kind::Warning), std::vector<std::string>());

    const Ref<Mesh> text = finish->get_node<MeshInstance3D>("Sign")->get_mesh();
    ASSERT_TRUE(text.is_valid());
    EXPECT_EQ(text->get_class(), String("TextMesh"));
    EXPECT_EQ(String(text->get("text")), String("FINISH"));
    const Ref<Mesh> trail = finish->get_node<MeshInstance3D>("Trail")->get_mesh();
    ASSERT_TRUE(trail.is_valid());
    for (const Ref<Mesh> &mesh : {text, trail}) {
        EXPECT_TRUE(engine::faces_of(**mesh).empty()) << mesh->get_class().utf8().get_data();
        // With no faces there is nothing to build a shape from, so the result is null rather than
        // an empty shape that a caller might add to a body.
        EXPECT_TRUE(mesh->create_trimesh_shape().is_null()) << mesh->get_class().utf8().get_data();
    }
    const Ref<Resource> multimesh = finish->get_node<Node>("Cones")->get("multimesh");
    ASSERT_TRUE(multimesh.is_valid());
    EXPECT_EQ(int(multimesh->get("instance_count")), 2);
    // Two instances of 12 numbers each, a 3 x 4 transform per instance.
    EXPECT_EQ(PackedFloat32Array(multimesh->get("buffer")).size(), 24);
    // The scene was never added to the tree, so nothing else frees it. The Refs taken above keep
    // their resources alive past this point.
    memdelete(finish);
}

TEST_F(MeshesTest, AMeshInstanceHasOneOverrideSlotPerSurface) {
    MeshInstance3D *instance = memnew(MeshInstance3D);
    EXPECT_EQ(instance->get_surface_override_material_count(), 0);
    // Without a mesh there are no surfaces, so even index 0 is out of range: the call returns null
    // and logs the first of the two errors expected below.
    EXPECT_TRUE(instance->get_surface_override_material(0).is_null());

    const Ref<CapsuleMesh> capsule = make<CapsuleMesh>();
    // The mesh brings the slots with it: a capsule has one surface, so one slot appears.
    instance->set_mesh(capsule);
    EXPECT_EQ(instance->get_mesh(), capsule);
    ASSERT_EQ(instance->get_surface_override_material_count(), 1);
    const Ref<StandardMaterial3D> red = make_material(Color(1, 0, 0));
    instance->set_surface_override_material(0, red);
    EXPECT_EQ(instance->get_surface_override_material(0), red);
    // Index 1 is just past the only slot, so the call is refused and logs the second error.
    instance->set_surface_override_material(1, red);

    // Scenes store the overrides as numbered properties.
    EXPECT_EQ(instance->get("surface_material_override/0"), Variant(red));
    instance->set("surface_material_override/0", Variant());
    EXPECT_TRUE(instance->get_surface_override_material(0).is_null());
    // Reading a slot that does not exist by property name gives an empty Variant and logs nothing,
    // unlike the getter, so the log still holds two errors.
    EXPECT_EQ(instance->get("surface_material_override/1"), Variant());

    EXPECT_EQ(error_texts(runtime),
              (std::vector<std::string>{
                  "Index p_surface = 0 is out of bounds (get_surface_override_material_count() = 0).",
                  "Index p_surface = 1 is out of bounds (get_surface_override_material_count() = 1)."}));
    memdelete(instance);
}

TEST_F(MeshesTest, TheActiveMaterialIsTheOverrideThenTheSurfacesThenTheMeshs) {
    const Ref<StandardMaterial3D> whole = make_material(Color(1, 0, 0));
    const Ref<StandardMaterial3D> surface = make_material(Color(0, 1, 0));
    const Ref<StandardMaterial3D> own = make_material(Color(0, 0, 1));
    struct Case {
        bool material_override;
        bool surface_override;
        bool mesh_material;
        Ref<StandardMaterial3D> active;
    };
    // Each row switches off the strongest material still in play: the override for the whole
    // instance, then the one for the surface, then the mesh's own, until null is left. The last
    // row shows that the instance's override needs neither of the others.
    const Case cases[] = {
        {true, true, true, whole}, {false, true, true, surface}, {false, false, true, own},
        {false, false, false, {}}, {true, false, false, whole},
    };
    for (const Case &c : cases) {
        MeshInstance3D *instance = memnew(MeshInstance3D);
        const Ref<BoxMesh> box = make<BoxMesh>();
        box->set_material(c.mesh_material ? own : Ref<StandardMaterial3D>());
        // Must come before the surface override below, since the slots exist only once a mesh is
        // set.
        instance->set_mesh(box);
        instance->set_material_override(c.material_override ? whole : Ref<StandardMaterial3D>());
        instance->set_surface_override_material(0, c.surface_override ? surface : Ref<StandardMaterial3D>());
        EXPECT_EQ(instance->get_active_material(0), c.active)
            << c.material_override << c.surface_override << c.mesh_material;
        memdelete(instance);
    }
}

// Layer n is bit n - 1 of the mask. The default mask of 1 has layer 1 on; turning layer 3 on makes
// it 1 + 4 = 5, and turning layer 1 off leaves 4.
TEST_F(MeshesTest, RenderLayersAreNumberedFromOneToTwenty) {
    MeshInstance3D *instance = memnew(MeshInstance3D);
    instance->set_layer_mask_value(3, true);
    instance->set_layer_mask_value(1, false);
    EXPECT_EQ(instance->get_layer_mask(), 4u);
    EXPECT_TRUE(instance->get_layer_mask_value(3));
    // Layers 21 and 0 lie just outside the range on either side. The setter leaves the mask at 4
    // and the getter answers false, and each logs the same error, hence the two copies expected
    // below.
    instance->set_layer_mask_value(21, true);
    EXPECT_FALSE(instance->get_layer_mask_value(0));
    EXPECT_EQ(instance->get_layer_mask(), 4u);
    EXPECT_EQ(error_texts(runtime), std::vector<std::string>(2, "Render layer number must be between 1 and 20 "
                                                                "inclusive."));
    memdelete(instance);
}
