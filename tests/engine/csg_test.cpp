/*
 * Builds CSG shapes and checks the triangles that come out: how many there are, whether the
 * surface is closed, and the signed volume it encloses, which is compared with hand-worked
 * numbers. Most tests go through nodes: shapes are added below the fixture's world,
 * runtime.iterate() runs the deferred rebuild, and root_faces() reads the root's result. The
 * CSGBrush tests call the boolean functions directly and need no runtime. The fixture doesn't
 * check the error log by itself, so tests that expect it to be empty say so, and those that
 * provoke errors compare or clear them.
 */
#include "scene/3d/csg_boolean.h"
#include "scene/3d/csg_shape3d_access.h"
#include "scene/resources/primitive_mesh_faces.h"
#include "support/face_checks.h"
#include "support/log_matchers.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/array_mesh.hpp>
#include <godot_cpp/classes/box_mesh.hpp>
#include <godot_cpp/classes/csg_box3d.hpp>
#include <godot_cpp/classes/csg_combiner3d.hpp>
#include <godot_cpp/classes/csg_cylinder3d.hpp>
#include <godot_cpp/classes/csg_mesh3d.hpp>
#include <godot_cpp/classes/csg_polygon3d.hpp>
#include <godot_cpp/classes/csg_sphere3d.hpp>
#include <godot_cpp/classes/csg_torus3d.hpp>
#include <godot_cpp/classes/curve3d.hpp>
#include <godot_cpp/classes/path3d.hpp>
#include <godot_cpp/classes/plane_mesh.hpp>
#include <godot_cpp/classes/window.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/math.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace godot;
using engine::csg::Brush;
using engine::csg::MergeOutcome;
using engine::csg::Operation;
using face_checks::enclosed_volume;
using face_checks::front_normal;
using face_checks::open_edges;

namespace {

// Holds a runtime and an empty world node below its root. Shapes added directly to the world are
// roots of their own, so several can overlap there without being combined.
class CSGTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    Node3D *world = nullptr;

    void SetUp() override {
        runtime.set_echo(false);
        world = memnew(Node3D);
        world->set_name("World");
        runtime.root()->add_child(world);
    }

    // The operation is set before the shape joins its parent, so it enters the tree with the right
    // one. The parent owns the returned shape.
    template <class T> T *add(Node *p_parent, const char *p_name, CSGShape3D::Operation p_operation) {
        T *shape = memnew(T);
        shape->set_name(p_name);
        shape->set_operation(p_operation);
        p_parent->add_child(shape);
        return shape;
    }

    CSGBox3D *add_box(Node *p_parent, const char *p_name, const Vector3 &p_size, const Vector3 &p_position,
                      CSGShape3D::Operation p_operation = CSGShape3D::OPERATION_UNION) {
        CSGBox3D *box = add<CSGBox3D>(p_parent, p_name, p_operation);
        box->set_size(p_size);
        box->set_position(p_position);
        return box;
    }
};

// Passes on a reference to the shape's current result. A caller that wants to compare across a
// rebuild has to copy it, as the step test does.
const std::vector<Vector3> &root_faces(const CSGShape3D *p_shape) {
    return engine::CSGShape3DAccess::root_faces(*p_shape);
}

// Round shapes' points are rounded to the default snap of 1 mm, which moves their volumes a little.
constexpr double SNAPPED = 3e-3;

// Octagon, hexagon...: the area of a regular polygon of p_sides corners at p_radius from its centre.
double polygon_area(int p_sides, double p_radius) {
    // Sums p_sides triangles from the centre, each of area r * r * sin(turn / sides) / 2. For 8
    // sides at a radius of 0.5 that is 4 * 0.25 * 0.7071, about 0.707.
    return p_sides / 2.0 * p_radius * p_radius * std::sin(Math_TAU / p_sides);
}

// A box's triangles in the engine's winding, from a box mesh.
std::vector<Vector3> box_faces(const Vector3 &p_size, const Vector3 &p_centre) {
    Ref<BoxMesh> mesh;
    mesh.instantiate();
    mesh->set_size(p_size);
    std::vector<Vector3> faces = engine::faces_of(**mesh);
    // The mesh is centred on the origin, so moving every point by p_centre places the box without
    // changing its winding.
    for (Vector3 &point : faces) {
        point += p_centre;
    }
    return faces;
}

// A mesh of one surface of these triangles, as a file would hold a modelled mesh.
Ref<ArrayMesh> array_mesh(const std::vector<Vector3> &p_faces) {
    PackedVector3Array vertices;
    for (const Vector3 &point : p_faces) {
        vertices.push_back(point);
    }
    Array arrays;
    // The array needs a slot for every kind of surface data. The rest stay null, and without an
    // index array each three vertices in a row form a triangle.
    arrays.resize(Mesh::ARRAY_MAX);
    arrays[Mesh::ARRAY_VERTEX] = vertices;
    Ref<ArrayMesh> mesh;
    mesh.instantiate();
    mesh->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, arrays);
    return mesh;
}

// Takes the first list by value, so the caller's own list, such as a cube used for several cases,
// is left as it was.
std::vector<Vector3> joined(std::vector<Vector3> p_first, const std::vector<Vector3> &p_second) {
    p_first.insert(p_first.end(), p_second.begin(), p_second.end());
    return p_first;
}

} // namespace

// Compares the class tree and the property defaults as scripts and scenes see them, by name
// through ClassDB. A default that drifted would change every scene that leaves the property out.
TEST_F(CSGTest, ClassesSitWhereTheEngineHasThemWithItsDefaults) {
    const std::pair<const char *, const char *> parents[] = {
        {"CSGShape3D", "GeometryInstance3D"}, {"CSGCombiner3D", "CSGShape3D"},     {"CSGPrimitive3D", "CSGShape3D"},
        {"CSGBox3D", "CSGPrimitive3D"},       {"CSGCylinder3D", "CSGPrimitive3D"}, {"CSGSphere3D", "CSGPrimitive3D"},
        {"CSGTorus3D", "CSGPrimitive3D"},     {"CSGPolygon3D", "CSGPrimitive3D"},  {"CSGMesh3D", "CSGPrimitive3D"},
    };
    for (const auto &[class_name, parent] : parents) {
        EXPECT_EQ(ClassDB::get_parent_class(class_name), StringName(parent)) << class_name;
    }
    EXPECT_FALSE(ClassDB::can_instantiate("CSGShape3D"));
    EXPECT_FALSE(ClassDB::can_instantiate("CSGPrimitive3D"));

    struct Default {
        const char *class_name;
        const char *property;
        Variant value;
    };
    // The snap is written as a float widened to a double, because the property holds a float and
    // 0.001 as a double is a slightly different number.
    const Default defaults[] = {
        {"CSGCombiner3D", "operation", int64_t(CSGShape3D::OPERATION_UNION)},
        {"CSGCombiner3D", "snap", double(0.001f)},
        {"CSGCombiner3D", "use_collision", false},
        {"CSGCombiner3D", "collision_layer", 1},
        {"CSGCombiner3D", "collision_mask", 1},
        {"CSGCombiner3D", "collision_priority", 1.0},
        {"CSGCombiner3D", "calculate_tangents", true},
        {"CSGBox3D", "size", Vector3(1, 1, 1)},
        {"CSGBox3D", "flip_faces", false},
        {"CSGCylinder3D", "radius", 0.5},
        {"CSGCylinder3D", "height", 2.0},
        {"CSGCylinder3D", "sides", 8},
        {"CSGCylinder3D", "cone", false},
        {"CSGSphere3D", "radius", 0.5},
        {"CSGSphere3D", "radial_segments", 12},
        {"CSGSphere3D", "rings", 6},
        {"CSGTorus3D", "inner_radius", 0.5},
        {"CSGTorus3D", "outer_radius", 1.0},
        {"CSGTorus3D", "sides", 8},
        {"CSGTorus3D", "ring_sides", 6},
        {"CSGPolygon3D", "mode", int64_t(CSGPolygon3D::MODE_DEPTH)},
        {"CSGPolygon3D", "depth", 1.0},
        {"CSGPolygon3D", "spin_degrees", 360.0},
        {"CSGPolygon3D", "spin_sides", 8},
        {"CSGPolygon3D", "path_rotation", int64_t(CSGPolygon3D::PATH_ROTATION_PATH_FOLLOW)},
        {"CSGPolygon3D", "smooth_faces", false},
    };
    for (const Default &d : defaults) {
        Object *object = ClassDB::instantiate(d.class_name);
        ASSERT_NE(object, nullptr) << d.class_name;
        EXPECT_EQ(object->get(d.property), d.value) << d.class_name << "." << d.property;
        memdelete(object);
    }
    // Corners 1 and 3 settle the winding of the default square: it goes up first, then across,
    // which is clockwise. The L-shaped outline in the next test runs the other way round.
    CSGPolygon3D polygon;
    const PackedVector2Array square = polygon.get_polygon();
    ASSERT_EQ(square.size(), 4);
    EXPECT_EQ(square[1], Vector2(0, 1));
    EXPECT_EQ(square[3], Vector2(1, 0));
}

// Counts triangles and measures volume for each primitive alone. The sphere's 120 are 12 segments
// in 6 bands: the two polar bands have 12 triangles each, the four between them 24 each. The torus
// has 8 * 6 quads, which makes 96.
TEST_F(CSGTest, PrimitivesAreClosedSolidsWithTheEngineFaceCounts) {
    struct Case {
        const char *what;
        std::function<CSGShape3D *(Node *)> make;
        size_t triangles;
        double volume;
        // For the sphere and the torus the expected value is 93% of the smooth volume, give or
        // take 7%, so anything from 86% to the full smooth volume passes. The flat-sided shapes
        // are held to 1e-5.
        double tolerance;
    };
    // Faceted round shapes hold a little less than the smooth ones: the sphere, and the torus by Pappus's rule.
    const double sphere = 4.0 / 3.0 * Math_PI * 0.125;
    // The default radii of 0.5 and 1 give a tube of radius 0.25 whose centre runs round a circle
    // of radius 0.75; the tube's section is a hexagon.
    const double torus = polygon_area(6, 0.25) * Math_TAU * 0.75;
    const Case cases[] = {
        {"a box: two triangles a side",
         [&](Node *p_parent) { return add_box(p_parent, "Box", Vector3(2, 3, 4), Vector3()); }, 12, 24.0, 1e-5},
        {"a cylinder: a quad a side and a triangle a side in each cap",
         [&](Node *p_parent) { return add<CSGCylinder3D>(p_parent, "Cylinder", CSGShape3D::OPERATION_UNION); }, 32,
         polygon_area(8, 0.5) * 2, SNAPPED},
        {"a cone: its tip on top, a triangle a side and a cap",
         [&](Node *p_parent) {
             // Six side triangles and six in the cap make 12. The volume is a third of the prism's
             // with the same base and the default height of 2.
             CSGCylinder3D *cone = add<CSGCylinder3D>(p_parent, "Cone", CSGShape3D::OPERATION_UNION);
             cone->set_cone(true);
             cone->set_sides(6);
             return cone;
         },
         12, polygon_area(6, 0.5) * 2 / 3, SNAPPED},
        {"a sphere: rings bands, the polar ones of triangles",
         [&](Node *p_parent) { return add<CSGSphere3D>(p_parent, "Sphere", CSGShape3D::OPERATION_UNION); }, 120,
         sphere * 0.93, sphere * 0.07},
        {"a torus: a quad per side and ring side",
         [&](Node *p_parent) { return add<CSGTorus3D>(p_parent, "Torus", CSGShape3D::OPERATION_UNION); }, 96,
         torus * 0.93, torus * 0.07},
        {"a polygon pushed to its depth: both ends and a quad an edge",
         [&](Node *p_parent) { return add<CSGPolygon3D>(p_parent, "Depth", CSGShape3D::OPERATION_UNION); }, 12, 1.0,
         1e-5},
        {"an L-shaped polygon, counter-clockwise, pushed 2 m",
         [&](Node *p_parent) {
             // Six corners give four triangles at each end, and six edges give a quad each: 2 * 4
             // + 6 * 2 = 20. The outline has an inner corner and an area of 3, so a depth of 2
             // encloses 6.
             CSGPolygon3D *ell = add<CSGPolygon3D>(p_parent, "Ell", CSGShape3D::OPERATION_UNION);
             PackedVector2Array outline;
             for (const Vector2 &corner :
                  {Vector2(0, 0), Vector2(2, 0), Vector2(2, 1), Vector2(1, 1), Vector2(1, 2), Vector2(0, 2)}) {
                 outline.push_back(corner);
             }
             ell->set_polygon(outline);
             ell->set_depth(2);
             return ell;
         },
         2 * 4 + 6 * 2, 3.0 * 2, 1e-5},
        {"a polygon spun a whole turn: the edges on the axis make nothing",
         [&](Node *p_parent) {
             // One edge of the default square lies on the axis and sweeps nothing. In each of the
             // 8 steps the outer edge makes a quad and the two edges that touch the axis a
             // triangle each, so 4 * 8 = 32.
             CSGPolygon3D *spun = add<CSGPolygon3D>(p_parent, "Spin", CSGShape3D::OPERATION_UNION);
             spun->set_mode(CSGPolygon3D::MODE_SPIN);
             return spun;
         },
         32, polygon_area(8, 1.0), SNAPPED},
        {"a polygon spun half a turn: closed by both ends",
         [&](Node *p_parent) {
             // Four steps over half a turn are as wide as eight over a whole one, so the volume is
             // half that of the full spin. The two square ends add 4 triangles to the 16 swept
             // ones.
             CSGPolygon3D *spun = add<CSGPolygon3D>(p_parent, "HalfSpin", CSGShape3D::OPERATION_UNION);
             spun->set_mode(CSGPolygon3D::MODE_SPIN);
             spun->set_spin_degrees(180);
             spun->set_spin_sides(4);
             return spun;
         },
         16 + 4, polygon_area(8, 1.0) / 2, SNAPPED},
    };
    for (const Case &c : cases) {
        CSGShape3D *shape = c.make(world);
        runtime.iterate();
        const std::vector<Vector3> &faces = root_faces(shape);
        EXPECT_EQ(faces.size() / 3, c.triangles) << c.what;
        EXPECT_EQ(open_edges(faces), 0) << c.what;
        EXPECT_NEAR(enclosed_volume(faces), c.volume, c.tolerance) << c.what;
        shape->queue_free();
    }
    EXPECT_TRUE(error_texts(runtime).empty());
}

// Every case is built below a fresh combiner, and its result must be closed whatever its volume.
// The two unit boxes half a metre apart on each axis share 0.5 * 0.5 * 0.5 = 0.125, so their union
// holds 1.875 and their difference 0.875.
TEST_F(CSGTest, BooleansOfPrimitivesEncloseWhatTheyShould) {
    using Op = CSGShape3D::Operation;
    const double bore = polygon_area(8, 0.5) * 2;
    struct Case {
        const char *what;
        std::function<void(Node *)> children;
        // A negative value means the volume isn't compared, just that the surface is closed. Zero
        // also demands that no triangle is left at all, since flat leftovers would enclose nothing
        // either.
        double volume;
    };
    const Case cases[] = {
        {"overlapping boxes united",
         [&](Node *p_root) {
             add_box(p_root, "A", Vector3(1, 1, 1), Vector3());
             add_box(p_root, "B", Vector3(1, 1, 1), Vector3(0.5, 0.5, 0.5));
         },
         1.875},
        {"overlapping boxes intersected",
         [&](Node *p_root) {
             add_box(p_root, "A", Vector3(1, 1, 1), Vector3());
             add_box(p_root, "B", Vector3(1, 1, 1), Vector3(0.5, 0.5, 0.5), Op::OPERATION_INTERSECTION);
         },
         0.125},
        {"a box subtracted from an overlapping one",
         [&](Node *p_root) {
             add_box(p_root, "A", Vector3(1, 1, 1), Vector3());
             add_box(p_root, "B", Vector3(1, 1, 1), Vector3(0.5, 0.5, 0.5), Op::OPERATION_SUBTRACTION);
         },
         0.875},
        {"a box subtracted from an identical one: coincident faces leave nothing",
         [&](Node *p_root) {
             add_box(p_root, "A", Vector3(1, 2, 3), Vector3(0.1f, 0.2f, 0.3f));
             add_box(p_root, "B", Vector3(1, 2, 3), Vector3(0.1f, 0.2f, 0.3f), Op::OPERATION_SUBTRACTION);
         },
         0.0},
        {"a box united with an identical one",
         [&](Node *p_root) {
             add_box(p_root, "A", Vector3(1, 2, 3), Vector3());
             add_box(p_root, "B", Vector3(1, 2, 3), Vector3());
         },
         6.0},
        {"boxes side by side, touching over a face, become one",
         [&](Node *p_root) {
             add_box(p_root, "A", Vector3(1, 1, 1), Vector3());
             add_box(p_root, "B", Vector3(1, 1, 1), Vector3(1, 0, 0));
         },
         2.0},
        {"a zero-size box changes nothing in a union or a subtraction",
         [&](Node *p_root) {
             add_box(p_root, "A", Vector3(1, 1, 1), Vector3());
             add_box(p_root, "Nothing", Vector3(), Vector3());
             add_box(p_root, "NothingEither", Vector3(), Vector3(), Op::OPERATION_SUBTRACTION);
         },
         1.0},
        {"an intersection with a zero-size box is empty",
         [&](Node *p_root) {
             add_box(p_root, "A", Vector3(1, 1, 1), Vector3());
             add_box(p_root, "Nothing", Vector3(0, 1, 1), Vector3(), Op::OPERATION_INTERSECTION);
         },
         0.0},
        {"a cylinder bored through a box",
         [&](Node *p_root) {
             add_box(p_root, "A", Vector3(2, 2, 2), Vector3());
             CSGCylinder3D *drill = add<CSGCylinder3D>(p_root, "Drill", Op::OPERATION_SUBTRACTION);
             // Longer than the box is high, so both caps stick out and the bore goes right
             // through; what it removes is the octagon's area times 2.
             drill->set_height(3);
         },
         8.0 - bore},
        {"a torus and a sphere apart from each other",
         [&](Node *p_root) {
             add<CSGSphere3D>(p_root, "Sphere", Op::OPERATION_UNION)->set_position(Vector3(5, 0, 0));
             CSGTorus3D *torus = add<CSGTorus3D>(p_root, "Torus", Op::OPERATION_UNION);
             // The inner radius is the larger one here, so this also covers a torus given its
             // radii the other way round.
             torus->set_inner_radius(1);
             torus->set_outer_radius(0.5);
             // The box's top is at y = 0, so it cuts the torus and the sphere at their middles,
             // where their points lie in the cutting plane.
             add_box(p_root, "Cut", Vector3(10, 10, 10), Vector3(0, -5, 0), Op::OPERATION_SUBTRACTION);
         },
         -1.0},
    };
    for (const Case &c : cases) {
        CSGCombiner3D *root = add<CSGCombiner3D>(world, "Root", Op::OPERATION_UNION);
        c.children(root);
        runtime.iterate();
        const std::vector<Vector3> &faces = root_faces(root);
        EXPECT_EQ(open_edges(faces), 0) << c.what;
        if (c.volume >= 0) {
            EXPECT_NEAR(enclosed_volume(faces), c.volume, SNAPPED) << c.what;
        }
        if (c.volume == 0) {
            EXPECT_TRUE(faces.empty()) << c.what;
        }
        root->queue_free();
        // Lets the queued deletion happen, so that the next case's root is alone in the world.
        runtime.iterate();
    }
    // The message is evaluated only when the check fails, so front() isn't reached with an empty
    // list.
    EXPECT_TRUE(error_texts(runtime).empty()) << error_texts(runtime).front();
}

TEST_F(CSGTest, SplitShapesHalveWhatTheyCut) {
    // The halves of a sphere and of a torus cut at their equators are mirror images.
    for (const char *class_name : {"CSGSphere3D", "CSGTorus3D"}) {
        double halves[2];
        for (int half = 0; half < 2; half++) {
            CSGShape3D *shape = Object::cast_to<CSGShape3D>(ClassDB::instantiate(class_name));
            world->add_child(shape);
            // The box is 2 m high with its centre at 1 or -1, so it covers y from 0 to 2 or from
            // -2 to 0. It is wider than either shape and takes away one half entirely.
            add_box(shape, "Cut", Vector3(4, 2, 4), Vector3(0, half == 0 ? 1.0f : -1.0f, 0),
                    CSGShape3D::OPERATION_SUBTRACTION);
            runtime.iterate();
            EXPECT_EQ(open_edges(root_faces(shape)), 0) << class_name;
            halves[half] = enclosed_volume(root_faces(shape));
            shape->queue_free();
        }
        CSGShape3D *whole = Object::cast_to<CSGShape3D>(ClassDB::instantiate(class_name));
        world->add_child(whole);
        runtime.iterate();
        EXPECT_NEAR(halves[0], halves[1], 1e-5) << class_name;
        // The whole is built from the same rounded points, so the sum can be held to 1e-5. A
        // comparison with a formula would need the wider tolerance for snapping.
        EXPECT_NEAR(halves[0] + halves[1], enclosed_volume(root_faces(whole)), 1e-5) << class_name;
    }
}

// The signed volume tells which way faces look: inward faces count as negative, so the flipped
// 4x3x5 room gives -60, and a plain and a flipped unit box in one result cancel out to 0.
TEST_F(CSGTest, FlippedFacesLookInwardsWhereTheyEndUp) {
    CSGBox3D *room = add_box(world, "Room", Vector3(4, 3, 5), Vector3());
    room->set_flip_faces(true);
    CSGCombiner3D *pair = add<CSGCombiner3D>(world, "Pair", CSGShape3D::OPERATION_UNION);
    add_box(pair, "Plain", Vector3(1, 1, 1), Vector3());
    add_box(pair, "Flipped", Vector3(1, 1, 1), Vector3(3, 0, 0))->set_flip_faces(true);
    runtime.iterate();
    EXPECT_NEAR(enclosed_volume(root_faces(room)), -60.0, 1e-4);
    EXPECT_EQ(root_faces(pair).size(), 24u * 3);
    EXPECT_NEAR(enclosed_volume(root_faces(pair)), 0.0, 1e-4) << "one box out, the other in";

    // Each face keeps its own side: the room's walls face in, the doorway cut into them faces out of the solid.
    add_box(room, "Door", Vector3(1, 2, 2), Vector3(0, -1, 2.5f), CSGShape3D::OPERATION_SUBTRACTION);
    runtime.iterate();
    const std::vector<Vector3> &faces = root_faces(room);
    int front = 0;
    int jamb = 0;
    for (size_t i = 0; i < faces.size(); i += 3) {
        const Vector3 normal = front_normal(faces[i], faces[i + 1], faces[i + 2]).normalized();
        // All three points on z = 2.5 mean a triangle of the front wall. Comparing exactly works
        // because 2.5 and the 0.5 below are exact as floats.
        if (faces[i].z == 2.5f && faces[i + 1].z == 2.5f && faces[i + 2].z == 2.5f) {
            EXPECT_TRUE(normal.is_equal_approx(Vector3(0, 0, -1))) << "the front wall faces into the room";
            front++;
        }
        // The door is 1 m wide and centred on x = 0, so one of its sides lies at x = 0.5. The
        // solid is beyond it, and out of the solid is towards -x.
        if (faces[i].x == 0.5f && faces[i + 1].x == 0.5f && faces[i + 2].x == 0.5f) {
            EXPECT_TRUE(normal.is_equal_approx(Vector3(-1, 0, 0))) << "a jamb faces into the doorway";
            jamb++;
        }
    }
    // Without these counts the loop would pass even if no triangle had lain on either plane.
    EXPECT_GT(front, 0);
    EXPECT_GT(jamb, 0);
}

TEST_F(CSGTest, ChildrenCombineInTreeOrder) {
    CSGCombiner3D *root = add<CSGCombiner3D>(world, "Root", CSGShape3D::OPERATION_UNION);
    // The hole goes right through the 2 m block and takes 1 * 1 * 2 = 2 from its 8. The plug lies
    // inside the hole, so it adds its 0.125 only if it is united after the cut.
    add_box(root, "Block", Vector3(2, 2, 2), Vector3());
    CSGBox3D *hole = add_box(root, "Hole", Vector3(1, 3, 1), Vector3(), CSGShape3D::OPERATION_SUBTRACTION);
    CSGBox3D *plug = add_box(root, "Plug", Vector3(0.5, 0.5, 0.5), Vector3());
    runtime.iterate();
    EXPECT_NEAR(enclosed_volume(root_faces(root)), 8.0 - 2.0 + 0.125, 1e-4) << "the plug fills part of the hole";

    // Taking the hole's index puts the plug in front of it: the plug is first united with a block
    // that already covers it, then cut away with the rest.
    root->move_child(plug, hole->get_index());
    runtime.iterate();
    EXPECT_NEAR(enclosed_volume(root_faces(root)), 8.0 - 2.0, 1e-4) << "the hole takes the plug away";

    // A primitive with children starts from its own solid; a combiner from nothing, so a first subtraction cuts
    // nothing and a first intersection leaves nothing.
    CSGCombiner3D *empty = add<CSGCombiner3D>(world, "Empty", CSGShape3D::OPERATION_UNION);
    // The cut comes first and finds nothing to remove. The kept box spans x from 2.5 to 3.5 and
    // the last one from 3 to 4, so the intersection leaves half a cubic metre.
    add_box(empty, "Cut", Vector3(1, 1, 1), Vector3(), CSGShape3D::OPERATION_SUBTRACTION);
    add_box(empty, "Kept", Vector3(1, 1, 1), Vector3(3, 0, 0));
    add_box(empty, "Common", Vector3(1, 1, 1), Vector3(3.5f, 0, 0), CSGShape3D::OPERATION_INTERSECTION);
    runtime.iterate();
    EXPECT_NEAR(enclosed_volume(root_faces(empty)), 0.5, 1e-4);
}

// Every change is checked twice: the old faces must still stand right after it, and the new volume
// must be there after one iteration. A setter that rebuilt at once would fail the first check.
TEST_F(CSGTest, TheRootRebuildsInTheNextDeferredCallAfterAChange) {
    CSGBox3D *root = add_box(world, "Root", Vector3(2, 2, 2), Vector3());
    EXPECT_TRUE(root_faces(root).empty()) << "nothing until the deferred update";
    EXPECT_TRUE(root->get_meshes().is_empty());
    runtime.iterate();
    EXPECT_NEAR(enclosed_volume(root_faces(root)), 8.0, 1e-4);

    struct Step {
        const char *what;
        std::function<void()> change;
        double volume;
    };
    // Declared outside the steps because the first step creates it and later ones use it through
    // the captured reference. The steps can't be reordered or run alone.
    CSGBox3D *cut = nullptr;
    Node3D *holder = nullptr;
    // Volumes follow from the overlap with the root. A unit box on the corner takes 0.5 cubed, or
    // 0.125; grown to 2 m it takes 1; moved to (0, 1, 1) it takes 2 * 1 * 1 = 2; and in the taller
    // root it takes 2 * 2 * 1 = 4 of 16.
    const Step steps[] = {
        {"a CSG child joins and is combined",
         [&] { cut = add_box(root, "Cut", Vector3(1, 1, 1), Vector3(1, 1, 1), CSGShape3D::OPERATION_SUBTRACTION); },
         8.0 - 0.125},
        {"the child grows", [&] { cut->set_size(Vector3(2, 2, 2)); }, 8.0 - 1.0},
        {"the child moves", [&] { cut->set_position(Vector3(0, 1, 1)); }, 8.0 - 2.0},
        {"the root's own size changes", [&] { root->set_size(Vector3(2, 4, 2)); }, 16.0 - 4.0},
        {"a hidden child is left out", [&] { cut->hide(); }, 16.0},
        {"shown again it is back", [&] { cut->show(); }, 16.0 - 4.0},
        {"the operation changes", [&] { cut->set_operation(CSGShape3D::OPERATION_INTERSECTION); }, 4.0},
        {"the root moving rebuilds nothing", [&] { root->set_position(Vector3(5, 0, 0)); }, 4.0},
        {"a CSG shape below a plain node is a root of its own",
         [&] {
             holder = memnew(Node3D);
             root->add_child(holder);
             add_box(holder, "Apart", Vector3(1, 1, 1), Vector3(9, 9, 9));
         },
         4.0},
        {"a child taken out leaves its parent whole", [&] { root->remove_child(cut); }, 16.0},
    };
    for (const Step &step : steps) {
        // A copy, not a reference, because the list it comes from changes with the rebuild.
        const std::vector<Vector3> before = root_faces(root);
        step.change();
        EXPECT_EQ(root_faces(root), before) << step.what << ": not before the deferred call";
        runtime.iterate();
        EXPECT_NEAR(enclosed_volume(root_faces(root)), step.volume, 1e-4) << step.what;
    }
    EXPECT_TRUE(cut->is_root_shape()) << "alone, it is a root with its own faces";
    EXPECT_NEAR(enclosed_volume(root_faces(cut)), 8.0, 1e-4);
    // Once removed from the root the shape has no parent that would free it, so the test does.
    memdelete(cut);
    EXPECT_TRUE(error_texts(runtime).empty());
}

// Nests a combiner in a combiner to show that the result is kept at the top alone; the inner
// combiner and the box hold no faces.
TEST_F(CSGTest, OnlyTheRootKeepsTheResult) {
    CSGCombiner3D *root = add<CSGCombiner3D>(world, "Root", CSGShape3D::OPERATION_UNION);
    CSGCombiner3D *inner = add<CSGCombiner3D>(root, "Inner", CSGShape3D::OPERATION_UNION);
    CSGBox3D *box = add_box(inner, "Box", Vector3(1, 1, 1), Vector3());
    inner->set_position(Vector3(2, 0, 0));
    runtime.iterate();
    EXPECT_TRUE(root->is_root_shape());
    EXPECT_FALSE(inner->is_root_shape());
    EXPECT_TRUE(root_faces(inner).empty());
    EXPECT_TRUE(root_faces(box).empty());
    ASSERT_EQ(root_faces(root).size(), 36u);
    for (const Vector3 &point : root_faces(root)) {
        // The inner combiner moves its unit box to x = 2, so every point must lie between 1.5 and
        // 2.5.
        EXPECT_NEAR(point.x, 2.0f, 0.5f + 1e-6f) << "in the root's space, through each child's transform";
    }

    // The result as the engine hands it out: the shape's own space and a mesh of its triangles.
    EXPECT_TRUE(inner->get_meshes().is_empty());
    const Array meshes = root->get_meshes();
    // A transform followed by a mesh. For shapes that aren't roots the array is empty.
    ASSERT_EQ(meshes.size(), 2);
    EXPECT_EQ(Transform3D(meshes[0]), Transform3D());
    const Ref<Mesh> mesh = meshes[1];
    ASSERT_TRUE(mesh.is_valid());
    EXPECT_EQ(mesh->get_class(), String("ArrayMesh"));
    EXPECT_EQ(mesh->get_surface_count(), 1);
    const PackedVector3Array faces = mesh->get_faces();
    // Compares point by point, so the mesh must also list the triangles in the same order as the
    // root's own faces.
    EXPECT_EQ(std::vector<Vector3>(faces.begin(), faces.end()), root_faces(root));
}

// Surfaces that bound no solid, handed to the booleans directly.
TEST(CSGBrush, SurfacesThatBoundNoSolidNeverStopTheBooleans) {
    const std::vector<Vector3> cube = box_faces(Vector3(1, 1, 1), Vector3());
    const Brush solid = Brush::from_faces(cube, 0.001);
    std::vector<Vector3> open = cube;
    // Six points are two triangles, so dropping the last six leaves the box open.
    open.resize(open.size() - 6);
    std::vector<Vector3> one_face_turned = cube;
    // Swapping two corners turns a triangle's winding and with it the side it faces; here it
    // happens to the first triangle alone.
    std::swap(one_face_turned[1], one_face_turned[2]);
    std::vector<Vector3> inside_out = cube;
    for (size_t i = 0; i < inside_out.size(); i += 3) {
        std::swap(inside_out[i + 1], inside_out[i + 2]);
    }
    struct Case {
        const char *what;
        std::vector<Vector3> faces;
        bool solid;
        // Read only for the solid cases. Each of the cube's 12 triangles gives 0.5 * 0.5 / 3 =
        // 1/12 of the volume, and turning one round takes that away twice, which leaves 1 - 1/6.
        // The flattened box has its faces at 0.0002 from the middle, which a snap of 0.001 rounds
        // to 0, so it holds nothing.
        double volume;
    };
    const Case cases[] = {
        {"an open box", open, false, 0},
        {"two boxes sharing an edge, as one surface", joined(cube, box_faces(Vector3(1, 1, 1), Vector3(1, 1, 0))),
         false, 0},
        {"two boxes crossing each other, as one surface",
         joined(cube, box_faces(Vector3(1, 1, 1), Vector3(0.5, 0.5, 0.5))), false, 0},
        {"a box flattened by the snap", box_faces(Vector3(1, 0.0004f, 1), Vector3()), true, 0},
        {"a box with one triangle wound against the rest keeps it so", one_face_turned, true, 1.0 - 2 * 0.5 / 3 / 2},
        {"a box wound inside out stays so", inside_out, true, -1.0},
    };
    for (const Case &c : cases) {
        const Brush brush = Brush::from_faces(c.faces, 0.001);
        EXPECT_EQ(brush.is_solid(), c.solid) << c.what;
        if (c.solid) {
            EXPECT_NEAR(enclosed_volume(brush.get_faces()), c.volume, 1e-5) << c.what;
            continue;
        }
        // A union needs no inside or outside: the faces of both are simply put in one list, which
        // is why the sizes add up.
        const engine::csg::Merged united = engine::csg::merge(solid, Operation::UNION, brush);
        EXPECT_EQ(united.outcome, MergeOutcome::FACES_JOINED) << c.what;
        EXPECT_EQ(united.brush.get_faces().size(), cube.size() + brush.get_faces().size()) << c.what;
        for (const Operation operation : {Operation::SUBTRACTION, Operation::INTERSECTION}) {
            const engine::csg::Merged cut = engine::csg::merge(solid, operation, brush);
            EXPECT_EQ(cut.outcome, MergeOutcome::RIGHT_NOT_SOLID) << c.what;
            EXPECT_EQ(cut.brush.get_faces(), solid.get_faces()) << c.what << ": the left one unchanged";
            // With the operands swapped the outcome names the other side, so a caller can tell
            // which shape to report.
            EXPECT_EQ(engine::csg::merge(brush, operation, solid).outcome, MergeOutcome::LEFT_NOT_SOLID) << c.what;
        }
    }

    // Cutting away the opposite quarters of a block would leave two blocks meeting along an edge.
    const Brush block = Brush::from_faces(box_faces(Vector3(2, 2, 1), Vector3()), 0.001);
    const Brush quarter = Brush::from_faces(box_faces(Vector3(1, 1, 1), Vector3(0.5, 0.5, 0)), 0.001);
    const Brush opposite = Brush::from_faces(box_faces(Vector3(1, 1, 1), Vector3(-0.5, -0.5, 0)), 0.001);
    // The quarter covers x and y from 0 to 1 over the block's full depth, so 3 of the block's 4
    // cubic metres remain.
    const engine::csg::Merged notched = engine::csg::merge(block, Operation::SUBTRACTION, quarter);
    ASSERT_EQ(notched.outcome, MergeOutcome::EXACT);
    const engine::csg::Merged split = engine::csg::merge(notched.brush, Operation::SUBTRACTION, opposite);
    // The two remaining quarters would share just the line x = y = 0, where four faces meet at one
    // edge. Such a surface isn't a manifold, so the cut is refused and the left operand comes back
    // as it was.
    EXPECT_EQ(split.outcome, MergeOutcome::NOT_MANIFOLD);
    EXPECT_NEAR(enclosed_volume(split.brush.get_faces()), 3.0, 1e-5) << "the notched block unchanged";
    const engine::csg::Merged corner = engine::csg::merge(quarter, Operation::UNION, opposite);
    EXPECT_EQ(corner.outcome, MergeOutcome::FACES_JOINED) << "solids meeting along an edge are put side by side";
    EXPECT_NEAR(enclosed_volume(corner.brush.get_faces()), 2.0, 1e-5);
}

namespace {

// Adds up half the length of each triangle's unnormalised normal. Area complements volume as a
// check: two opposite faces left inside a solid cancel out in the volume but still count here.
double surface_area(const std::vector<Vector3> &p_faces) {
    double area = 0;
    for (size_t i = 0; i + 2 < p_faces.size(); i += 3) {
        area += double(front_normal(p_faces[i], p_faces[i + 1], p_faces[i + 2]).length()) / 2;
    }
    return area;
}

} // namespace

// A run of operands is cut together, solids whose boxes do not meet side by side without a cut; the result must be
// the solid that cutting them in one at a time gives.
TEST(CSGBrush, RunsCutTogetherGiveTheSolidOfCutsOneAtATime) {
    const auto box = [](const Vector3 &p_size, const Vector3 &p_centre) {
        return Brush::from_faces(box_faces(p_size, p_centre), 0.001);
    };
    const Brush slab = box(Vector3(10, 1, 4), Vector3(0, -0.5f, 0));
    // Raises the centre by half the height, so the post stands on the slab's top at y = 0 and
    // shares a face with it.
    const auto on_slab = [&](float p_x, float p_height) {
        return box(Vector3(1, p_height, 1), Vector3(p_x, p_height / 2, 0));
    };
    struct Case {
        const char *what;
        // What the operands are applied to in turn; an empty brush stands for a combiner that has
        // nothing yet.
        Brush start;
        Operation operation;
        std::vector<Brush> operands;
        // Whether every operand is expected to merge exactly. Only then are the two solids
        // compared.
        bool exact;
    };
    const Case cases[] = {
        {"posts apart from each other standing on a slab", Brush(), Operation::UNION,
         {on_slab(-3, 2), slab, on_slab(0, 1), on_slab(3, 2)}, true},
        {"a row of blocks, each touching the next over a face", slab, Operation::UNION,
         {box(Vector3(1, 1, 1), Vector3(-1, 0.5f, 0)), box(Vector3(1, 1, 1), Vector3(0, 0.5f, 0)),
          box(Vector3(1, 1, 1), Vector3(1, 0.5f, 0))},
         true},
        {"a row of blocks, each overlapping the next", Brush(), Operation::UNION,
         {box(Vector3(1, 1, 1), Vector3(0, 0, 0)), box(Vector3(1, 1, 1), Vector3(0.5f, 0.2f, 0)),
          box(Vector3(1, 1, 1), Vector3(1, 0.4f, 0)), box(Vector3(1, 1, 1), Vector3(1.5f, 0.6f, 0))},
         true},
        {"blocks that meet only along an edge", box(Vector3(1, 1, 1), Vector3()), Operation::UNION,
         {box(Vector3(1, 1, 1), Vector3(1, 1, 0)), box(Vector3(1, 1, 1), Vector3(5, 0, 0))}, false},
        {"holes apart from each other, one flush with the slab's bottom, one beside the slab", slab,
         Operation::SUBTRACTION,
         {box(Vector3(1, 2, 1), Vector3(-3, 0, 0)), box(Vector3(1, 0.5f, 1), Vector3(0, -0.75f, 0)),
          box(Vector3(1, 1, 1), Vector3(8, 0, 0)), box(Vector3(1, 2, 1), Vector3(3, 0, 0))},
         true},
        {"overlapping holes", slab, Operation::SUBTRACTION,
         {box(Vector3(2, 2, 2), Vector3(0, 0, 0)), box(Vector3(2, 2, 2), Vector3(1, 0, 0)),
          box(Vector3(2, 2, 2), Vector3(-1, -0.5f, 0))},
         true},
        {"holes that would leave blocks meeting along an edge",
         box(Vector3(2, 2, 1), Vector3()), Operation::SUBTRACTION,
         {box(Vector3(1, 1, 1), Vector3(0.5f, 0.5f, 0)), box(Vector3(3, 3, 3), Vector3(9, 0, 0)),
          box(Vector3(1, 1, 1), Vector3(-0.5f, -0.5f, 0))},
         false},
    };
    for (const Case &c : cases) {
        std::vector<engine::csg::Operand> operands;
        Brush one_at_a_time = c.start;
        std::vector<MergeOutcome> expected;
        for (const Brush &brush : c.operands) {
            operands.push_back({c.operation, brush});
            // Builds the reference: each operand is merged into the result so far, as a plain loop
            // over the children would do it, and its outcome is noted.
            const engine::csg::Merged merged = engine::csg::merge(one_at_a_time, c.operation, brush);
            one_at_a_time = merged.brush;
            expected.push_back(merged.outcome);
        }
        std::vector<MergeOutcome> outcomes;
        const Brush together = engine::csg::combine(c.start, operands, outcomes);
        const std::vector<Vector3> faces = together.get_faces();
        const std::vector<Vector3> reference = one_at_a_time.get_faces();
        EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), MergeOutcome::EXACT) == long(outcomes.size()), c.exact)
            << c.what;
        // Cuts must report the same outcome for each operand, in the operands' order, as cutting
        // one by one. For unions just the exactness of the run as a whole is checked.
        if (c.operation == Operation::SUBTRACTION) {
            EXPECT_EQ(outcomes, expected) << c.what;
        }
        if (!c.exact) {
            continue;
        }
        EXPECT_TRUE(together.is_solid()) << c.what;
        EXPECT_EQ(open_edges(faces), 0) << c.what;
        // For the holes apart from each other both ways should give 40 - 1 - 0.5 - 0 - 1 = 37.5:
        // the flush hole is half a metre high and the one at x = 8 misses the slab, which ends at
        // x = 5.
        EXPECT_NEAR(enclosed_volume(faces), enclosed_volume(reference), 1e-5) << c.what;
        EXPECT_NEAR(surface_area(faces), surface_area(reference), 1e-5) << c.what << ": no face left inside";
    }
}

// Follows an open plane, meshes that cross or touch themselves and a crossing outline through the
// nodes, and checks what is left of the result and what is logged.
TEST_F(CSGTest, ShapesThatBoundNoSolidAreReportedAndLeftOutOfCuts) {
    Ref<PlaneMesh> plane;
    plane.instantiate();
    CSGBox3D *root = add_box(world, "Block", Vector3(1, 1, 1), Vector3());
    CSGMesh3D *sheet = add<CSGMesh3D>(root, "Sheet", CSGShape3D::OPERATION_SUBTRACTION);
    sheet->set_mesh(plane);
    runtime.iterate();
    // The plane can't be subtracted, so the block must stay whole, and the message has to name
    // both shapes.
    EXPECT_NEAR(enclosed_volume(root_faces(root)), 1.0, 1e-5);
    EXPECT_EQ(
        error_texts(runtime),
        std::vector<std::string>{"CSG shape 'Sheet' is not a closed solid (its surface is open, not a "
                                 "manifold, or crosses itself), so 'Sheet' subtracted from 'Block' is left out."});

    // United, an open surface adds its faces.
    runtime.clear_log();
    sheet->set_operation(CSGShape3D::OPERATION_UNION);
    runtime.iterate();
    // 12 triangles from the block and 2 from the plane, three points each.
    EXPECT_EQ(root_faces(root).size(), (12u + 2u) * 3);
    EXPECT_TRUE(error_texts(runtime).empty());

    // A mesh that changes rebuilds the shape.
    Ref<BoxMesh> box;
    box.instantiate();
    sheet->set_mesh(box);
    sheet->set_operation(CSGShape3D::OPERATION_SUBTRACTION);
    runtime.iterate();
    EXPECT_TRUE(root_faces(root).empty()) << "the same cube taken away";
    // Changes the mesh itself without calling set_mesh again, so the shape has to notice that its
    // mesh changed. The cube is now cut by a slab half its height, which leaves 0.5.
    box->set_size(Vector3(1, 0.5, 1));
    runtime.iterate();
    EXPECT_NEAR(enclosed_volume(root_faces(root)), 0.5, 1e-5);

    // Modelled meshes that cross themselves, or meet themselves along an edge, are no solids either.
    const std::vector<Vector3> cube = box_faces(Vector3(1, 1, 1), Vector3());
    const std::pair<const char *, std::vector<Vector3>> broken[] = {
        {"Crossing", joined(cube, box_faces(Vector3(1, 1, 1), Vector3(0.5, 0.5, 0.5)))},
        {"EdgeToEdge", joined(cube, box_faces(Vector3(1, 1, 1), Vector3(1, 1, 0)))},
    };
    for (const auto &[name, faces] : broken) {
        // Cleared for each mesh so that the single error counted below belongs to it.
        runtime.clear_log();
        // A 2 m block at the origin, which the broken meshes overlap, so any cut made by mistake
        // would take away some of the 8 cubic metres.
        CSGBox3D *block = add_box(world, "Block", Vector3(2, 2, 2), Vector3());
        add<CSGMesh3D>(block, name, CSGShape3D::OPERATION_SUBTRACTION)->set_mesh(array_mesh(faces));
        runtime.iterate();
        EXPECT_NEAR(enclosed_volume(root_faces(block)), 8.0, 1e-5) << name;
        EXPECT_EQ(error_texts(runtime).size(), 1u) << name;
        block->queue_free();
    }

    runtime.clear_log();
    CSGPolygon3D *bow_tie = add<CSGPolygon3D>(world, "BowTie", CSGShape3D::OPERATION_UNION);
    PackedVector2Array crossing;
    // The first edge, (0, 0) to (1, 1), and the third, (1, 0) to (0, 1), cross at (0.5, 0.5), so
    // the outline has no single inside to fill with triangles.
    for (const Vector2 &corner : {Vector2(0, 0), Vector2(1, 1), Vector2(1, 0), Vector2(0, 1)}) {
        crossing.push_back(corner);
    }
    bow_tie->set_polygon(crossing);
    runtime.iterate();
    EXPECT_TRUE(root_faces(bow_tie).empty());
    EXPECT_EQ(error_texts(runtime),
              std::vector<std::string>{"Failed to triangulate CSGPolygon3D. Make sure the polygon doesn't have any "
                                       "intersecting edges."});
}

// Checks a polygon swept along a separate path node: the triangles of the sweep, its place
// relative to the path, and that changes to the curve, the settings or the path's presence in the
// tree each rebuild it.
TEST_F(CSGTest, APolygonFollowsItsPathAndRebuildsWhenThePathChanges) {
    Path3D *path = memnew(Path3D);
    path->set_name("Path");
    Ref<Curve3D> curve;
    curve.instantiate();
    curve->add_point(Vector3(0, 0, 0));
    curve->add_point(Vector3(0, 0, -10));
    path->set_curve(curve);
    world->add_child(path);
    CSGPolygon3D *rail = add<CSGPolygon3D>(world, "Rail", CSGShape3D::OPERATION_UNION);
    rail->set_mode(CSGPolygon3D::MODE_PATH);
    // The path is found from the rail itself, so ".." is the world they share.
    rail->set_path_node(NodePath("../Path"));
    runtime.iterate();
    // A unit square placed every metre along the curve: a quad per edge and step, and both ends.
    EXPECT_EQ(root_faces(rail).size() / 3, 10u * 4 * 2 + 2 * 2);
    EXPECT_EQ(open_edges(root_faces(rail)), 0);
    EXPECT_NEAR(enclosed_volume(root_faces(rail)), 10.0, 1e-4);

    // The rail's solid lies where the path puts it, in the rail's own space: its least x shows where.
    const auto least_x = [&] {
        // Stays at 1e9 when the rail has no points at all, which is what the step without a path
        // expects.
        real_t least = 1e9f;
        for (const Vector3 &point : root_faces(rail)) {
            least = std::min(least, point.x);
        }
        return least;
    };
    struct Step {
        const char *what;
        std::function<void()> change;
        double volume;
        real_t least_x;
    };
    // The interval of 5 covers the 15 m in three steps and must enclose the same volume as
    // fifteen. When the rail moves by 3 and the path doesn't, the solid shifts to -3 in the rail's
    // own space; a local path counts from the rail, so it is back at 0.
    const Step steps[] = {
        {"the curve grows", [&] { curve->add_point(Vector3(0, 0, -15)); }, 15.0, 0},
        {"fewer placements, the same solid", [&] { rail->set_path_interval(5); }, 15.0, 0},
        {"the rail moved, its solid stays on the path", [&] { rail->set_position(Vector3(3, 0, 0)); }, 15.0, -3},
        {"a local path moves with the rail", [&] { rail->set_path_local(true); }, 15.0, 0},
        {"a path that leaves the tree leaves nothing to follow", [&] { world->remove_child(path); }, 0.0, 1e9f},
        {"back, it is followed again", [&] { world->add_child(path); }, 15.0, 0},
    };
    for (const Step &step : steps) {
        step.change();
        runtime.iterate();
        EXPECT_NEAR(enclosed_volume(root_faces(rail)), step.volume, 1e-4) << step.what;
        EXPECT_NEAR(least_x(), step.least_x, 1e-4f) << step.what;
    }
    // Checked before the next change, which logs an error on purpose.
    EXPECT_TRUE(error_texts(runtime).empty());

    // An interval of 0 would never advance along the curve, so it must be refused with an error
    // and leave no faces.
    rail->set_path_interval(0);
    runtime.iterate();
    EXPECT_TRUE(root_faces(rail).empty());
    EXPECT_EQ(error_texts(runtime), std::vector<std::string>{"CSGPolygon3D's path interval must be more than 0."});
}
