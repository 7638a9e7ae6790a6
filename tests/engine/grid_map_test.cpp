/*
 * Checks GridMap and MeshLibrary in a headless runtime, from the stored form of cells and items to
 * the collision bodies and navigation regions made from them. The early tests call the objects
 * directly, outside the scene tree. The later ones add a scene of the test project, let the
 * runtime iterate so that deferred work is done, and then look at the world through rays, falling
 * bodies and navigation paths. Many tests end by checking the runtime's log, so an unexpected
 * error fails them even when the values are right.
 */
#include "scene/3d/navigation_mesh_baker.h"
#include "support/log_matchers.h"
#include "support/packed_arrays.h"
#include "support/test_data_project.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/box_mesh.hpp>
#include <godot_cpp/classes/box_shape3d.hpp>
#include <godot_cpp/classes/collision_shape3d.hpp>
#include <godot_cpp/classes/convex_polygon_shape3d.hpp>
#include <godot_cpp/classes/grid_map.hpp>
#include <godot_cpp/classes/mesh_library.hpp>
#include <godot_cpp/classes/navigation_mesh.hpp>
#include <godot_cpp/classes/navigation_region3d.hpp>
#include <godot_cpp/classes/navigation_server3d.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/physics_direct_space_state3d.hpp>
#include <godot_cpp/classes/physics_material.hpp>
#include <godot_cpp/classes/physics_ray_query_parameters3d.hpp>
#include <godot_cpp/classes/prism_mesh.hpp>
#include <godot_cpp/classes/resource_loader.hpp>
#include <godot_cpp/classes/rigid_body3d.hpp>
#include <godot_cpp/classes/sphere_shape3d.hpp>
#include <godot_cpp/classes/texture2d.hpp>
#include <godot_cpp/classes/window.hpp>
#include <godot_cpp/classes/world3d.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/math.hpp>
#include <godot_cpp/variant/packed_int32_array.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace godot;

namespace {

const char *const LIBRARY = "res://blocks.tres";
const char *const WALLED_FLOOR = "res://walled_floor.tscn";
const char *const TILES = "res://tiles.tscn";

// The walled floor: 24 x 16 of floor cells with their tops at y = 0, a wall 3 high across x = 2 from z = -8 to 4,
// a ramp in the far corner. Its GridMap is on layers 1 and 3, in octants of 2 x 2 x 2 cells of 4 x 1 x 4.
const Vector3 WEST(-8, 0, -6);
// Level with WEST on the other side of the wall. The straight line between them at z = -6 is
// blocked, so a route has to swing out past z = 4.
const Vector3 EAST(8, 0, -6);

PackedInt32Array ints(std::initializer_list<int32_t> p_values) {
    return packed<PackedInt32Array>(p_values);
}

// The form of GridMap's "data" property: a dictionary whose "cells" is one flat array, three
// integers to a cell.
Dictionary cell_data(const PackedInt32Array &p_cells) {
    Dictionary data;
    data["cells"] = p_cells;
    return data;
}

class GridMapTest : public ::testing::Test {
protected:
    engine::Runtime runtime{test_data_project("gridmap")};

    // A constructor cannot use the ASSERT macros, so a project that fails to load is recorded as a
    // failure and the test body still runs.
    GridMapTest() {
        runtime.set_echo(false);
        // The project's uids, as the editor knows them, so that the levels find their library by uid.
        EXPECT_TRUE(runtime.load_project());
    }

    // Puts a new instance under the root, which then owns it. Returns null after recording a
    // failure if the scene does not load, so callers check the result before using it.
    Node *add_scene(const char *p_path) {
        const Ref<PackedScene> scene = ResourceLoader::get_singleton()->load(p_path);
        EXPECT_TRUE(scene.is_valid()) << p_path;
        if (scene.is_null()) {
            return nullptr;
        }
        Node *instance = scene->instantiate();
        runtime.root()->add_child(instance);
        return instance;
    }

    // The grid map sits two levels below the scene's root, so freeing the whole level means
    // starting from its grandparent.
    GridMap *add_walled_floor() {
        Node *level = add_scene(WALLED_FLOOR);
        return level != nullptr ? level->get_node<GridMap>("NavigationRegion3D/GridMap") : nullptr;
    }

    // Casts from 10 above the point to 10 below it and returns the nearest hit, or an empty
    // dictionary when nothing is met. It queries the space as it stands, without iterating, which
    // lets a test tell immediate changes from deferred ones.
    Dictionary ray_down(const Vector3 &p_at, uint32_t p_mask = 0xFFFFFFFF) {
        const Ref<PhysicsRayQueryParameters3D> query =
            PhysicsRayQueryParameters3D::create(p_at + Vector3(0, 10, 0), p_at - Vector3(0, 10, 0), p_mask);
        return runtime.root()->get_world_3d()->get_direct_space_state()->intersect_ray(query);
    }

    RID navigation_map() { return runtime.root()->get_world_3d()->get_navigation_map(); }

    // The path is the server's optimized one, with corners rather than a point for each polygon
    // crossed. The map has to have taken up its regions first, so tests iterate before asking.
    std::vector<Vector3> path(const Vector3 &p_from, const Vector3 &p_to) {
        const PackedVector3Array points =
            NavigationServer3D::get_singleton()->map_get_path(navigation_map(), p_from, p_to, true);
        return std::vector<Vector3>(points.begin(), points.end());
    }
};

// Names the conversion to Object * outright, so that none of Variant's other conversions can be
// picked in a cast or comparison.
Object *object_of(const Variant &p_value) {
    return p_value.operator Object *();
}

// Starts at minus infinity, so an empty path gives a value that fails a "greater than" check
// instead of passing as 0.
real_t farthest_z(const std::vector<Vector3> &p_path) {
    real_t z = -Math_INF;
    for (const Vector3 &point : p_path) {
        z = std::max(z, point.z);
    }
    return z;
}

} // namespace

TEST_F(GridMapTest, ClassesSitWhereTheEngineHasThemWithItsDefaults) {
    struct Case {
        const char *class_name;
        const char *parent;
        bool can_instantiate;
    };
    const Case classes[] = {
        {"GridMap", "Node3D", true},     {"MeshLibrary", "Resource", true},   {"Texture", "Resource", false},
        {"Texture2D", "Texture", false}, {"ImageTexture", "Texture2D", true}, {"Image", "Resource", true},
    };
    for (const Case &c : classes) {
        EXPECT_EQ(ClassDB::get_parent_class(c.class_name), StringName(c.parent)) << c.class_name;
        EXPECT_EQ(ClassDB::can_instantiate(c.class_name), c.can_instantiate) << c.class_name;
    }
    struct Default {
        const char *property;
        Variant value;
    };
    // The values are compared as Variants through the property names, the way a scene file would
    // set them. An empty grid map still stores a "cells" entry, holding an empty array.
    const Default defaults[] = {
        {"cell_size", Vector3(2, 2, 2)},
        {"cell_octant_size", 8},
        {"cell_center_x", true},
        {"cell_center_y", true},
        {"cell_center_z", true},
        {"cell_scale", 1.0},
        {"collision_layer", 1},
        {"collision_mask", 1},
        {"collision_priority", 1.0},
        {"bake_navigation", false},
        {"data", cell_data(PackedInt32Array())},
    };
    // Nodes are not reference counted, and this one never enters the tree, so the test has to
    // delete it itself. The same goes for the other grid maps made here with memnew.
    GridMap *grid_map = memnew(GridMap);
    for (const Default &d : defaults) {
        EXPECT_EQ(grid_map->get(d.property), d.value) << d.property;
    }
    memdelete(grid_map);
}

TEST_F(GridMapTest, CellsKeepTheEnginesEncoding) {
    struct Case {
        Vector3i position;
        int32_t item;
        int32_t orientation;
        // Worked for the second case: x = -3 is 0xFFFD in the low half and y = -1 is 0xFFFF in the
        // high half, together 0xFFFFFFFD or -3 as a signed integer, and z = -2 is 65534. In the
        // third, item 1 with orientation 16 gives 16 * 65536 + 1 = 1048577.
        int32_t stored[3];
    };
    // x and y fill the first integer, z the low half of the second; the item, then the orientation from bit 16.
    const Case cases[] = {
        {Vector3i(0, 0, 0), 0, 0, {0, 0, 0}},
        {Vector3i(-3, -1, -2), 0, 0, {-3, 65534, 0}},
        {Vector3i(0, 0, -2), 1, 16, {0, 65534, 1048577}},
        {Vector3i(-1, -1, -1), 7, 10, {-1, 65535, 655367}},
        {Vector3i(32767, -32768, 1), 65535, 23, {-2147450881, 1, 1572863}},
        {Vector3i(5, 0, 32767), 300, 22, {5, 32767, 1442092}},
    };
    GridMap *written = memnew(GridMap);
    PackedInt32Array expected;
    for (const Case &c : cases) {
        written->set_cell_item(c.position, c.item, c.orientation);
        for (const int32_t value : c.stored) {
            expected.push_back(value);
        }
    }
    // Arrays compare element by element, so this also demands that the cells come out in the order
    // they were set. The second case, with its negative coordinates, has to stay behind the first.
    EXPECT_EQ(Dictionary(written->get("data"))["cells"], Variant(expected));

    GridMap *read = memnew(GridMap);
    read->set("data", cell_data(expected));
    const TypedArray<Vector3i> used = read->get_used_cells();
    // The loop below indexes this list by case, so a wrong count must stop the test. The cells are
    // expected in the order they were stored.
    ASSERT_EQ(used.size(), int64_t(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); i++) {
        const Case &c = cases[i];
        EXPECT_EQ(Vector3i(used[int64_t(i)]), c.position) << i;
        EXPECT_EQ(read->get_cell_item(c.position), c.item) << i;
        EXPECT_EQ(read->get_cell_item_orientation(c.position), c.orientation) << i;
        EXPECT_EQ(read->get_cell_item_basis(c.position), read->get_basis_with_orthogonal_index(c.orientation)) << i;
    }
    // The layer bits mean nothing to the layer, but they come back as they were read.
    const PackedInt32Array layered = ints({4, 0, int32_t((3u << 21) | 2u)});
    read->set("data", cell_data(layered));
    EXPECT_EQ(Dictionary(read->get("data"))["cells"], Variant(layered));
    // The third integer is 3 * 2097152 + 2 = 6291458. The item is its low 16 bits, 2, whatever is
    // set from bit 21 up.
    EXPECT_EQ(read->get_cell_item(Vector3i(4, 0, 0)), 2);
    EXPECT_TRUE(error_texts(runtime).empty());
    memdelete(written);
    memdelete(read);
}

// Each refused value is one past its limit: coordinate 32768, item 65536 and orientation 24, where
// 0 to 23 are valid. Each call logs one error and stores nothing, so only the first cell remains.
// The messages are expected in the order of the calls.
TEST_F(GridMapTest, RefusesCellsItCannotStore) {
    GridMap *grid_map = memnew(GridMap);
    grid_map->set_cell_item(Vector3i(1, 2, 3), 4);
    grid_map->set_cell_item(Vector3i(32768, 0, 0), 1);
    grid_map->set_cell_item(Vector3i(0, 0, 0), 65536);
    grid_map->set_cell_item(Vector3i(0, 0, 0), 1, 24);
    EXPECT_EQ(grid_map->get_used_cells().size(), 1);
    EXPECT_EQ(error_texts(runtime), (std::vector<std::string>{
                                        "GridMap cell coordinates must lie between -32768 and 32767.",
                                        "A GridMap cell's item must be below 65536.",
                                        "Index p_orientation = 24 is out of bounds (24 = 24).",
                                    }));
    // Leaves the log empty, so that the second list of errors holds just what the calls below
    // report.
    runtime.clear_log();

    // Asking about an empty cell is no error: it gives INVALID_CELL_ITEM and orientation -1, and
    // the next list of errors has no entry for either call.
    EXPECT_EQ(grid_map->get_cell_item(Vector3i(0, 0, 0)), int32_t(GridMap::INVALID_CELL_ITEM));
    EXPECT_EQ(grid_map->get_cell_item_orientation(Vector3i(0, 0, 0)), -1);
    // Setting the invalid item is how a cell is erased. Afterwards it no longer counts as used.
    grid_map->set_cell_item(Vector3i(1, 2, 3), GridMap::INVALID_CELL_ITEM);
    EXPECT_TRUE(grid_map->get_used_cells().is_empty());

    // Stored cells: whole ones only, each with one of the 24 bases.
    grid_map->set("data", cell_data(ints({0, 0, 1, 0})));
    // The four integers begin with one complete cell, yet nothing is loaded: a length that is not
    // a multiple of three rejects the whole array.
    EXPECT_TRUE(grid_map->get_used_cells().is_empty());
    grid_map->set("data", cell_data(ints({0, 0, 1, 1, 0, (25 << 16) | 1})));
    // Here the length is right, so a fault costs just its own cell. Cell (0, 0, 0) with item 1 is
    // kept, and cell (1, 0, 0) is dropped for its orientation 25.
    EXPECT_EQ(grid_map->get_used_cells().size(), 1);
    EXPECT_EQ(error_texts(runtime), (std::vector<std::string>{
                                        "GridMap cells must be three integers each; 4 given.",
                                        "GridMap cell (1, 0, 0) has orientation 25, which names no orthogonal basis.",
                                    }));
    memdelete(grid_map);
}

// A cube can be turned onto itself in 24 ways, six choices for the face on top times four turns.
// The loop checks that each index gives a pure rotation without scale or mirroring, that no two
// indices share one, and that looking up the basis returns the same index.
TEST_F(GridMapTest, OrientationsAreTheEnginesOrthogonalBases) {
    GridMap *grid_map = memnew(GridMap);
    std::vector<Basis> bases;
    for (int32_t index = 0; index < 24; index++) {
        const Basis basis = grid_map->get_basis_with_orthogonal_index(index);
        EXPECT_TRUE(basis.is_equal_approx(basis.orthonormalized())) << index;
        EXPECT_FLOAT_EQ(basis.determinant(), 1) << index;
        // Compares with the bases of the lower indices, so a repeat is reported at the later of
        // the two.
        EXPECT_EQ(std::find(bases.begin(), bases.end(), basis), bases.end()) << index;
        EXPECT_EQ(grid_map->get_orthogonal_index_from_basis(basis), index);
        bases.push_back(basis);
    }
    const Vector3 up(0, 1, 0);
    struct Case {
        const char *what;
        Basis basis;
        int32_t index;
    };
    // The indices do not follow the angle: a quarter turn about Y is 16, a half turn 10 and a
    // quarter turn back 22. A lookup takes the nearest right-angled basis, so a turn 0.05 radians
    // too far still gives 16, and a uniform scale of 2 does not change the result.
    const Case cases[] = {
        {"identity", Basis(), 0},
        {"a half turn about Y", Basis(up, Math_PI), 10},
        {"a quarter turn about Y", Basis(up, Math_PI / 2), 16},
        {"a quarter turn back about Y", Basis(up, -Math_PI / 2), 22},
        {"near a quarter turn", Basis(up, Math_PI / 2 + 0.05), 16},
        {"a scaled half turn", Basis(up, Math_PI).scaled(Vector3(2, 2, 2)), 10},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(grid_map->get_orthogonal_index_from_basis(c.basis), c.index) << c.what;
    }
    memdelete(grid_map);
}

// A centred axis puts the cell's middle at (index + 0.5) * size. For cell (-2, 3, -1) of size (4,
// 1, 2) that is (-1.5 * 4, 3.5 * 1, -0.5 * 2) = (-6, 3.5, -1). With centring off in y, that axis
// gives 3 * 1 = 3, the cell's lower edge.
TEST_F(GridMapTest, CellsCentreAsSetAndPointsFallInTheirCell) {
    GridMap *grid_map = memnew(GridMap);
    grid_map->set_cell_size(Vector3(4, 1, 2));
    EXPECT_EQ(grid_map->map_to_local(Vector3i(0, 0, 0)), Vector3(2, 0.5, 1));
    EXPECT_EQ(grid_map->map_to_local(Vector3i(-2, 3, -1)), Vector3(-6, 3.5, -1));
    grid_map->set_center_y(false);
    EXPECT_EQ(grid_map->map_to_local(Vector3i(-2, 3, -1)), Vector3(-6, 3, -1));
    EXPECT_EQ(grid_map->local_to_map(Vector3(-6, 3.5, -1)), Vector3i(-2, 3, -1));
    // Dividing by the size and rounding down gives the cell: 0.1 / 4 is in 0, -0.1 / 1 in -1 and
    // 3.9 / 2 = 1.95 in 1. Rounding towards zero would put -0.1 in cell 0 and make the cells at
    // the origin twice as wide.
    EXPECT_EQ(grid_map->local_to_map(Vector3(0.1f, -0.1f, 3.9f)), Vector3i(0, -1, 1));
    memdelete(grid_map);
}

// Loads a stored library and reads it back through the typed getters. The item ids are 0 for the
// floor, 1 for the wall and 2 for the ramp, and the scene's cells refer to items by these numbers.
TEST_F(GridMapTest, MeshLibraryReadsItsItemsAsTheEditorStoresThem) {
    const Ref<MeshLibrary> library = ResourceLoader::get_singleton()->load(LIBRARY);
    ASSERT_TRUE(library.is_valid());
    EXPECT_EQ(library->get_item_list(), ints({0, 1, 2}));
    EXPECT_EQ(library->get_item_name(1), String("Wall"));
    EXPECT_EQ(library->find_item_by_name("Ramp"), 2);
    EXPECT_EQ(library->get_last_unused_item_id(), 3);
    EXPECT_TRUE(Object::cast_to<BoxMesh>(*library->get_item_mesh(0)) != nullptr);
    EXPECT_TRUE(Object::cast_to<PrismMesh>(*library->get_item_mesh(2)) != nullptr);
    EXPECT_EQ(library->get_item_mesh_transform(1), Transform3D(Basis(), Vector3(0, 1, 0)));
    const Array wall_shapes = library->get_item_shapes(1);
    // Shapes and their transforms take turns in one array, so two entries are a single shape. The
    // count is asserted because both entries are indexed next.
    ASSERT_EQ(wall_shapes.size(), 2);
    EXPECT_TRUE(Object::cast_to<BoxShape3D>(object_of(wall_shapes[0])) != nullptr);
    EXPECT_EQ(Transform3D(wall_shapes[1]), Transform3D(Basis(), Vector3(0, 1, 0)));
    EXPECT_TRUE(Object::cast_to<ConvexPolygonShape3D>(object_of(library->get_item_shapes(2)[0])) != nullptr);
    ASSERT_TRUE(library->get_item_navigation_mesh(0).is_valid());
    EXPECT_EQ(library->get_item_navigation_mesh(0)->get_polygon_count(), 1);
    EXPECT_TRUE(library->get_item_navigation_mesh(1).is_null());
    EXPECT_EQ(library->get_item_navigation_layers(0), 1u);
    ASSERT_TRUE(library->get_item_preview(0).is_valid());
    EXPECT_EQ(library->get_item_preview(0)->get_class(), String("ImageTexture"));
    // The property path under which an item's shapes are stored gives the same alternating array
    // as the getter.
    EXPECT_EQ(library->get("item/1/shapes"), Variant(wall_shapes));
    EXPECT_TRUE(error_texts(runtime).empty());
    EXPECT_TRUE(log_texts(runtime, engine::LogLine::Kind::Warning).empty());
}

TEST_F(GridMapTest, MeshLibraryItemsAreMadeAndChangedByTheirIds) {
    Ref<MeshLibrary> library;
    library.instantiate();
    library->create_item(4);
    library->create_item(1);
    library->set_item_name(4, "Crate");
    Ref<BoxShape3D> box;
    box.instantiate();
    Array shapes;
    shapes.push_back(box);
    shapes.push_back(Transform3D(Basis(), Vector3(1, 0, 0)));
    shapes.push_back(Variant());
    shapes.push_back(Transform3D());
    // Two pairs go in, the second with a null shape. That pair is dropped together with its
    // transform, which leaves the box and its offset.
    library->set_item_shapes(4, shapes);
    EXPECT_EQ(library->get_item_list(), ints({1, 4}));
    // One past the highest id in use, not the first gap: 0, 2 and 3 are free here, but the answer
    // is 5.
    EXPECT_EQ(library->get_last_unused_item_id(), 5);
    EXPECT_EQ(library->get_item_shapes(4).size(), 2) << "the null shape is left out";
    EXPECT_EQ(library->get_item_navigation_layers(1), 1u);
    library->remove_item(1);
    EXPECT_EQ(library->get_item_list(), ints({4}));
    EXPECT_TRUE(error_texts(runtime).empty());

    // From here on the calls are meant to fail, and each logs one error, in this order: an id that
    // is already taken, a shape array of odd length, then reading and removing item 9, which does
    // not exist. The failed read returns an empty name.
    library->create_item(4);
    Array odd;
    odd.push_back(box);
    library->set_item_shapes(4, odd);
    EXPECT_EQ(library->get_item_name(9), String());
    library->remove_item(9);
    EXPECT_EQ(error_texts(runtime), (std::vector<std::string>{
                                        "Condition \"items.count(p_id) != 0\" is true.",
                                        "A MeshLibrary item's shapes alternate shape and transform.",
                                        "Requested for nonexistent MeshLibrary item '9'.",
                                        "Requested for nonexistent MeshLibrary item '9'.",
                                    }));
}

TEST_F(GridMapTest, TheCellsShapesCollideAsTheGridMap) {
    GridMap *grid_map = add_walled_floor();
    ASSERT_NE(grid_map, nullptr);
    // The bodies are built in deferred calls after the level enters the tree, so without this
    // iteration the rays would find nothing.
    runtime.iterate();
    struct Case {
        const char *what;
        Vector3 at;
        // Layer n is bit n - 1, so mask 4 asks for layer 3 and mask 2 for layer 2. The grid map's
        // layers 1 and 3 make 5, which shares a bit with 4 but none with 2.
        uint32_t mask;
        bool hits;
        real_t height;
        Vector3 normal;
    };
    const Vector3 up(0, 1, 0);
    const Case cases[] = {
        {"floor", Vector3(-10, 0, -6), 0xFFFFFFFF, true, 0, up},
        {"floor across the octants", Vector3(10, 0, 7), 0xFFFFFFFF, true, 0, up},
        {"wall top", Vector3(2, 0, -6), 0xFFFFFFFF, true, 3, up},
        {"gap beyond the wall", Vector3(2, 0, 6), 0xFFFFFFFF, true, 0, up},
        // A quarter of the way down the ramp's slope, which falls 1 over 4 towards +X.
        {"ramp", Vector3(-11, 0, 6), 0xFFFFFFFF, true, 0.75f, Vector3(1, 4, 0).normalized()},
        {"off the floor", Vector3(13, 0, 0), 0xFFFFFFFF, false, 0, Vector3()},
        {"seen on layer 3", Vector3(-10, 0, -6), 4, true, 0, up},
        {"not on layer 2", Vector3(-10, 0, -6), 2, false, 0, Vector3()},
    };
    for (const Case &c : cases) {
        const Dictionary hit = ray_down(c.at, c.mask);
        // Whether there is a hit is asserted before its fields are read, as a miss is an empty
        // dictionary without position or normal. Cases that expect a miss end here.
        ASSERT_EQ(!hit.is_empty(), c.hits) << c.what;
        if (!c.hits) {
            continue;
        }
        // Bullet's hulls meet the ramp's slope to within a millimetre.
        EXPECT_LT(Vector3(hit["position"]).distance_to(Vector3(c.at.x, c.height, c.at.z)), 1e-3f) << c.what;
        EXPECT_LT(Vector3(hit["normal"]).distance_to(c.normal), 1e-3f) << c.what;
        // The collider is the GridMap node, although the bodies belong to its octants and have
        // RIDs of their own. Scripts thus see one object, whichever octant was hit.
        EXPECT_EQ(object_of(hit["collider"]), grid_map) << c.what;
        EXPECT_EQ(uint64_t(hit["collider_id"]), grid_map->get_instance_id()) << c.what;
    }
    // One body per octant of 2 x 2 x 2 cells.
    EXPECT_EQ(RID(ray_down(Vector3(-10, 0, -6))["rid"]), RID(ray_down(Vector3(-6, 0, -6))["rid"]));
    // This corner is 20 away in x and 13 in z, while an octant is 8 wide, so it has to be a
    // different body.
    EXPECT_NE(RID(ray_down(Vector3(-10, 0, -6))["rid"]), RID(ray_down(Vector3(10, 0, 7))["rid"]));
    EXPECT_TRUE(error_texts(runtime).empty());
    EXPECT_EQ(log_texts(runtime, engine::LogLine::Kind::Warning), std::vector<std::string>());
}

TEST_F(GridMapTest, ChangesReachTheBodiesAtTheNextDeferredCalls) {
    GridMap *grid_map = add_walled_floor();
    ASSERT_NE(grid_map, nullptr);
    runtime.iterate();
    const Vector3 spot(-10, 0, -6);
    // The floor's top lies on the boundary between two layers of cells. Going half a unit down
    // lands inside the floor cell and leaves no doubt about the rounding.
    const Vector3i cell = grid_map->local_to_map(spot - Vector3(0, 0.5f, 0));
    ASSERT_EQ(grid_map->get_cell_item(cell), 0);

    grid_map->set_cell_item(cell, GridMap::INVALID_CELL_ITEM);
    // The cell is already gone from the grid map, but its octant's body keeps the old shape until
    // the runtime iterates.
    EXPECT_FALSE(ray_down(spot).is_empty()) << "not before the deferred calls";
    runtime.iterate();
    EXPECT_TRUE(ray_down(spot).is_empty());

    // A wall item where the floor was, its top 2.5 above the cell's centre.
    grid_map->set_cell_item(cell, 1);
    runtime.iterate();
    // The floor cell's centre is at y = -0.5, so the wall's top comes to -0.5 + 2.5 = 2. The
    // level's own wall stands one cell higher and reaches 3.
    EXPECT_NEAR(Vector3(ray_down(spot)["position"]).y, 2, 1e-4);

    // Layers, and the place of the grid map, reach the bodies at once.
    grid_map->set_collision_layer_value(1, false);
    grid_map->set_collision_layer_value(3, false);
    grid_map->set_collision_layer_value(2, true);
    // Layers 1 and 3 were 1 + 4 = 5; with both cleared and layer 2 set, the mask is 2. No
    // iteration comes between these calls and the rays, which is how the test shows that layers
    // take effect immediately.
    EXPECT_EQ(grid_map->get_collision_layer(), 2u);
    EXPECT_TRUE(ray_down(spot, 1).is_empty());
    EXPECT_FALSE(ray_down(spot, 2).is_empty());
    grid_map->set_position(Vector3(100, 0, 0));
    EXPECT_TRUE(ray_down(spot).is_empty());
    EXPECT_FALSE(ray_down(spot + Vector3(100, 0, 0)).is_empty());

    // A library item that changes its shapes changes every cell of it.
    const Vector3 moved_wall(102, 0, -6);
    EXPECT_NEAR(Vector3(ray_down(moved_wall)["position"]).y, 3, 1e-4);
    // Taking the wall item's shapes away affects both places that use it. The cell changed above
    // has nothing else under it and lets the ray through, while at the level's wall the ray now
    // reaches the floor beneath, at y = 0.
    grid_map->get_mesh_library()->set_item_shapes(1, Array());
    runtime.iterate();
    EXPECT_TRUE(ray_down(spot + Vector3(100, 0, 0)).is_empty());
    EXPECT_NEAR(Vector3(ray_down(moved_wall)["position"]).y, 0, 1e-4);
    EXPECT_EQ(error_texts(runtime), std::vector<std::string>());
}

namespace {

// Notes the arguments of the contact signals in the order they arrive. It derives from Object
// because callable_mp binds methods of an Object, and each handler has to take as many parameters
// as its signal sends.
class ContactRecord : public Object {
public:
    std::vector<Node *> bodies;
    std::vector<RID> shape_bodies;

    void on_body_entered(Node *p_body) { bodies.push_back(p_body); }
    void on_body_shape_entered(const RID &p_body_rid, Node *, int32_t, int32_t) { shape_bodies.push_back(p_body_rid); }
};

} // namespace

TEST_F(GridMapTest, ARigidBoxComesToRestOnTheFloor) {
    GridMap *grid_map = add_walled_floor();
    ASSERT_NE(grid_map, nullptr);
    RigidBody3D *crate = memnew(RigidBody3D);
    Ref<BoxShape3D> box;
    box.instantiate();
    CollisionShape3D *shape = memnew(CollisionShape3D);
    shape->set_shape(box);
    crate->add_child(shape);
    crate->set_position(Vector3(-6, 3, -2));
    // A rigid body reports contacts only with the monitor on and room for at least one contact.
    // Without these two settings neither signal would be emitted.
    crate->set_contact_monitor(true);
    crate->set_max_contacts_reported(4);
    ContactRecord record;
    crate->connect("body_entered", callable_mp(&record, &ContactRecord::on_body_entered));
    crate->connect("body_shape_entered", callable_mp(&record, &ContactRecord::on_body_shape_entered));
    runtime.root()->add_child(crate);

    runtime.iterate(120);
    // A new BoxShape3D is one unit on each side, so at rest on a floor at y = 0 the crate's centre
    // is at 0.5.
    EXPECT_NEAR(crate->get_position().y, 0.5, 0.02);
    EXPECT_LT(crate->get_linear_velocity().length(), 0.01);
    // Exactly one entry: the crate meets the grid map as a single node, and settling does not
    // break and remake the contact.
    ASSERT_EQ(record.bodies, std::vector<Node *>{grid_map});
    // Reading the front of an empty vector is undefined, hence the assertion. The ray that follows
    // is 1 away from the crate in x and z, beyond its half width of 0.5, so it meets the floor and
    // not the crate.
    ASSERT_FALSE(record.shape_bodies.empty());
    // The octant's body, as a ray beside the crate finds it.
    EXPECT_EQ(record.shape_bodies.front(), RID(ray_down(Vector3(-7, 0, -3))["rid"]));
    EXPECT_TRUE(error_texts(runtime).empty());
}

TEST_F(GridMapTest, ItsPhysicsMaterialReachesEveryOctant) {
    // A ball dropped from 3 m on each side of the grid map, as high as it bounces back after its first fall.
    const auto bounce_heights = [&](const Ref<PhysicsMaterial> &p_material) {
        GridMap *grid_map = add_walled_floor();
        grid_map->set("physics_material", p_material);
        std::vector<RigidBody3D *> balls;
        // The two spots are far apart and so over different octants. A material that reached one
        // body alone would show up as a difference between the balls.
        for (const Vector3 &at : {Vector3(-10, 3, -6), Vector3(10, 3, 6)}) {
            RigidBody3D *ball = memnew(RigidBody3D);
            Ref<SphereShape3D> sphere;
            sphere.instantiate();
            sphere->set_radius(0.5);
            CollisionShape3D *shape = memnew(CollisionShape3D);
            shape->set_shape(sphere);
            ball->add_child(shape);
            ball->set_position(at);
            runtime.root()->add_child(ball);
            balls.push_back(ball);
        }
        // -1 for a ball that never came down to the floor.
        std::vector<real_t> heights(balls.size(), -1);
        for (int frame = 0; frame < 150; frame++) {
            runtime.iterate();
            for (size_t i = 0; i < balls.size(); i++) {
                const real_t y = balls[i]->get_position().y;
                // A ball resting on the floor has its centre at 0.5, so dropping below 0.55 marks
                // the first landing. Until then its height is ignored, or the 3 it started from
                // would win. For example 3, 1.2, 0.52, 2.4 records nothing, nothing, 0.52 and then
                // 2.4, because the recorded value is no longer negative.
                if (heights[i] >= 0 || y < 0.55f) {
                    heights[i] = std::max(heights[i], y);
                }
            }
        }
        // Frees the level from its root, not just the grid map. The queued deletions are carried
        // out by the iteration below, so the next call does not find the old floor and balls in
        // the world.
        grid_map->get_parent()->get_parent()->queue_free();
        for (RigidBody3D *ball : balls) {
            ball->queue_free();
        }
        runtime.iterate();
        return heights;
    };
    for (const real_t height : bounce_heights(Ref<PhysicsMaterial>())) {
        EXPECT_NEAR(height, 0.5f, 0.02f) << "no bounce: it rests on the floor";
    }
    Ref<PhysicsMaterial> bouncy;
    bouncy.instantiate();
    bouncy->set_bounce(1);
    for (const real_t height : bounce_heights(bouncy)) {
        // The centre falls from 3 to 0.5, so a height above 2 means that more than 1.5 of the 2.5
        // was regained. A ball that never landed has -1 and fails this check as well as the one
        // without bounce.
        EXPECT_GT(height, 2) << "back up most of the way";
    }
    EXPECT_TRUE(error_texts(runtime).empty());
}

TEST_F(GridMapTest, BakingReadsTheCellsAsTheEngineParsesAGridMap) {
    struct Case {
        const char *what;
        NavigationMesh::ParsedGeometryType type;
        uint32_t collision_mask;
        bool walkable;
    };
    // The third case shows two things at once: parsing both kinds uses the meshes, and the
    // collision mask has no say over meshes, since mask 2 misses layers 1 and 3 and the result is
    // still walkable. The fourth uses the same mask on shapes, where it leaves nothing to walk on.
    const Case cases[] = {
        {"the cells' meshes", NavigationMesh::PARSED_GEOMETRY_MESH_INSTANCES, 0xFFFFFFFF, true},
        {"the cells' shapes", NavigationMesh::PARSED_GEOMETRY_STATIC_COLLIDERS, 0xFFFFFFFF, true},
        {"both, which is the meshes", NavigationMesh::PARSED_GEOMETRY_BOTH, 2, true},
        {"shapes on layers the mask leaves out", NavigationMesh::PARSED_GEOMETRY_STATIC_COLLIDERS, 2, false},
    };
    for (const Case &c : cases) {
        Node *level = add_scene(WALLED_FLOOR);
        ASSERT_NE(level, nullptr);
        NavigationRegion3D *region = level->get_node<NavigationRegion3D>("NavigationRegion3D");
        const Ref<NavigationMesh> mesh = region->get_navigation_mesh();
        // Both settings are written for each case before baking, so no case depends on what an
        // earlier one left in them.
        mesh->set_parsed_geometry_type(c.type);
        mesh->set_collision_mask(c.collision_mask);
        region->bake_navigation_mesh();
        // The baked polygons reach the navigation map when the runtime iterates. A path asked for
        // before that would not see them.
        runtime.iterate();
        ASSERT_EQ(mesh->get_polygon_count() > 0, c.walkable) << c.what;
        if (c.walkable) {
            // Round the south end of the wall, through the gap between z = 4 and 8.
            const std::vector<Vector3> route = path(WEST, EAST);
            ASSERT_GE(route.size(), 3u) << c.what;
            EXPECT_LT(route.front().distance_to(WEST), 0.3f) << c.what;
            EXPECT_LT(route.back().distance_to(EAST), 0.3f) << c.what;
            // The wall ends at z = 4, so a route that keeps below it must have gone through the
            // wall. This is what shows that the wall's cells were baked, and not just the floor's.
            EXPECT_GT(farthest_z(route), 4) << c.what;
        }
        // Deletes the level and iterates so that the map lets go of its region. Otherwise the next
        // case could find a route over this one's mesh.
        memdelete(level);
        runtime.iterate();
    }

    // Out of the tree, before any octant is built, the cells give the same mesh.
    Node *in_tree = add_scene(WALLED_FLOOR);
    ASSERT_NE(in_tree, nullptr);
    const Ref<PackedScene> scene = ResourceLoader::get_singleton()->load(WALLED_FLOOR);
    Node *out_of_tree = scene->instantiate();
    Ref<NavigationMesh> baked_in_tree;
    baked_in_tree.instantiate();
    baked_in_tree->set_parsed_geometry_type(NavigationMesh::PARSED_GEOMETRY_STATIC_COLLIDERS);
    // Duplicated after the geometry type is set, so both bakes start from the same settings and
    // differ only in where the cells come from.
    Ref<NavigationMesh> baked_offline = baked_in_tree->duplicate();
    NavigationRegion3D *region = in_tree->get_node<NavigationRegion3D>("NavigationRegion3D");
    region->set_navigation_mesh(baked_in_tree);
    // Lets the level in the tree build its octants before it is baked. The other instance never
    // enters the tree and has none.
    runtime.iterate();
    region->bake_navigation_mesh();
    engine::NavigationMeshBaker::bake(baked_offline, out_of_tree->get_node<Node>("NavigationRegion3D"));
    // Without this check, two bakes that both found nothing would compare as equal.
    EXPECT_GT(baked_offline->get_polygon_count(), 0);
    EXPECT_EQ(baked_offline->get_vertices(), baked_in_tree->get_vertices());
    // This instance has no parent that would free it, so the test deletes it.
    memdelete(out_of_tree);
    EXPECT_TRUE(error_texts(runtime).empty());
}

TEST_F(GridMapTest, BakeNavigationPutsTheItemsNavigationMeshesOnTheMap) {
    GridMap *tiles = Object::cast_to<GridMap>(add_scene(TILES));
    ASSERT_NE(tiles, nullptr);
    // Regions are made from the cells and taken up by the map while the runtime iterates, so the
    // server is asked afterwards. The same wait follows each change below.
    runtime.iterate(2);
    NavigationServer3D *server = NavigationServer3D::get_singleton();
    const TypedArray<RID> regions = server->map_get_regions(navigation_map());
    ASSERT_EQ(regions.size(), 6);
    for (int64_t i = 0; i < regions.size(); i++) {
        // The server's regions name the grid map as their owner, so a region found on the map can
        // be traced back to its node.
        EXPECT_EQ(server->region_get_owner_id(regions[i]), tiles->get_instance_id());
    }
    // Along the row of tiles and up the two at its east end.
    const Vector3 start(2, 0, 2);
    const Vector3 end(14, 0, 10);
    std::vector<Vector3> route = path(start, end);
    ASSERT_GE(route.size(), 3u);
    EXPECT_LT(route.back().distance_to(end), 1e-3f);

    // Without the middle tile of the two, the end is out of reach.
    tiles->set_cell_item(Vector3i(3, -1, 1), GridMap::INVALID_CELL_ITEM);
    runtime.iterate(2);
    // One cell less, one region less: each tile contributes its own.
    EXPECT_EQ(server->map_get_regions(navigation_map()).size(), 5);
    route = path(start, end);
    // An end that cannot be reached does not give an empty path. The route leads to the closest
    // point that can be reached, so the test measures how far short it stops.
    ASSERT_FALSE(route.empty());
    EXPECT_GT(route.back().distance_to(end), 3);

    // Turning the setting off withdraws the regions of the remaining five tiles, although their
    // cells stay in the grid map.
    tiles->set_bake_navigation(false);
    runtime.iterate(2);
    EXPECT_TRUE(server->map_get_regions(navigation_map()).is_empty());
    EXPECT_TRUE(error_texts(runtime).empty());
}
