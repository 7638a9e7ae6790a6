/*
 * Checks how meshes built from stored surfaces come back as arrays, faces and collision shapes.
 * Surfaces get in by three routes: loaded from a scene resource, set as dictionaries on the
 * `_surfaces` property, or packed by add_surface_from_arrays. Whichever route is taken, the tests
 * read the result back through the same public getters and compare it with numbers worked out by
 * hand. The runtime's log is part of the expected result, so the table-driven loops clear it after
 * each case.
 */
#include "support/face_checks.h"
#include "support/log_matchers.h"
#include "support/packed_arrays.h"
#include "support/test_data_project.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/array_mesh.hpp>
#include <godot_cpp/classes/box_mesh.hpp>
#include <godot_cpp/classes/concave_polygon_shape3d.hpp>
#include <godot_cpp/classes/convex_polygon_shape3d.hpp>
#include <godot_cpp/classes/resource_loader.hpp>
#include <godot_cpp/classes/standard_material3d.hpp>
#include <godot_cpp/classes/torus_mesh.hpp>
#include <godot_cpp/variant/packed_byte_array.hpp>
#include <godot_cpp/variant/packed_color_array.hpp>
#include <godot_cpp/variant/packed_float32_array.hpp>
#include <godot_cpp/variant/packed_int32_array.hpp>
#include <godot_cpp/variant/packed_vector2_array.hpp>
#include <godot_cpp/variant/packed_vector3_array.hpp>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using namespace godot;

namespace {

// googletest builds a new fixture for each test, so each one starts with its own Runtime on the
// "meshes" project. The member is constructed before SetUp runs and outlives the test body, so
// meshes held in local variables are released before it.
class ArrayMeshTest : public ::testing::Test {
protected:
    engine::Runtime runtime{test_data_project("meshes")};

    void SetUp() override { runtime.set_echo(false); }
};

// Copies the faces into a std::vector so that they can be compared with a braced list and cut with
// iterators. Three consecutive points make one triangle.
std::vector<Vector3> faces_of(const Ref<Mesh> &p_mesh) {
    const PackedVector3Array faces = p_mesh->get_faces();
    return std::vector<Vector3>(faces.begin(), faces.end());
}

// The uint8_t list makes the compiler reject a constant above 255, so a mistyped byte cannot wrap
// unnoticed.
PackedByteArray bytes(std::initializer_list<uint8_t> p_bytes) {
    return packed<PackedByteArray>(p_bytes);
}

// The 4.2 format's version, in bits 35 and up.
constexpr int64_t VERSION_2 = int64_t(1) << 35;

} // namespace

TEST_F(ArrayMeshTest, ReadsTheSurfacesAsTheEditorStoresThem) {
    const Ref<ArrayMesh> mesh = ResourceLoader::get_singleton()->load("res://crate_and_ramp.tres");
    ASSERT_TRUE(mesh.is_valid());
    ASSERT_EQ(mesh->get_surface_count(), 2);
    EXPECT_EQ(mesh->surface_get_name(0), String("Crate"));
    EXPECT_EQ(mesh->surface_find_by_name("Ramp"), 1);
    EXPECT_EQ(mesh->surface_get_primitive_type(0), Mesh::PRIMITIVE_TRIANGLES);
    // A box corner needs a separate vertex for each side it touches, as the normals differ: 6
    // sides * 4 corners = 24. The indices are 6 sides * 2 triangles * 3 = 36.
    EXPECT_EQ(mesh->surface_get_array_len(0), 24);
    EXPECT_EQ(mesh->surface_get_array_index_len(0), 36);
    // 4119 is 4096 + 16 + 4 + 2 + 1: the flags for indices, UVs, tangents, normals and positions.
    EXPECT_EQ(int64_t(mesh->surface_get_format(0)), VERSION_2 | 4119);
    EXPECT_TRUE(Object::cast_to<StandardMaterial3D>(*mesh->surface_get_material(0)) != nullptr);
    EXPECT_TRUE(mesh->surface_get_material(1).is_null());
    // The box joins both surfaces. The crate reaches 0.5 either way from the origin and gives the
    // low y of -0.5; the ramp gives the rest, up to (1, 1, 1).
    EXPECT_EQ(mesh->get_aabb(), AABB(Vector3(-1, -0.5, -1), Vector3(2, 1.5, 2)));

    // The crate: all positions first, then each vertex's normal and tangent; its UVs in the attribute data.
    const Array crate = mesh->surface_get_arrays(0);
    const PackedVector3Array positions = crate[Mesh::ARRAY_VERTEX];
    const PackedVector3Array normals = crate[Mesh::ARRAY_NORMAL];
    const PackedVector2Array uvs = crate[Mesh::ARRAY_TEX_UV];
    // These sizes are asserted, not just expected, because the loop below indexes the three arrays
    // with one counter.
    ASSERT_EQ(positions.size(), 24);
    ASSERT_EQ(normals.size(), 24);
    ASSERT_EQ(uvs.size(), 24);
    EXPECT_EQ(PackedFloat32Array(crate[Mesh::ARRAY_TANGENT]).size(), 4 * 24);
    for (int64_t i = 0; i < positions.size(); i++) {
        // Each corner lies on the side its normal names.
        EXPECT_EQ(positions[i].abs(), Vector3(0.5, 0.5, 0.5)) << i;
        // For the corner (0.5, 0.5, -0.5) with normal (0, 1, 0) the product is 0.5; a normal
        // pointing inward would give -0.5. The tolerance leaves room for the rounding of stored
        // normals.
        EXPECT_NEAR(positions[i].dot(normals[i]), 0.5, 0.001) << i;
        EXPECT_TRUE(uvs[i].x == 0 || uvs[i].x == 1) << i;
    }
    EXPECT_EQ(PackedInt32Array(crate[Mesh::ARRAY_INDEX]).size(), 36);

    // The ramp is compressed: its positions are fractions of its box.
    const PackedVector3Array ramp = mesh->surface_get_arrays(1)[Mesh::ARRAY_VERTEX];
    ASSERT_EQ(ramp.size(), 4);
    EXPECT_EQ(ramp[0], Vector3(-1, 0, -1));
    EXPECT_EQ(ramp[2], Vector3(1, 1, 1));

    const std::vector<Vector3> faces = faces_of(mesh);
    // Faces follow surface order: 36 points for the crate's 12 triangles, then 6 for the ramp's 2.
    // The slice and the indices 36 to 38 below rely on this count.
    ASSERT_EQ(faces.size(), size_t(3 * (12 + 2)));
    const std::vector<Vector3> crate_faces(faces.begin(), faces.begin() + 36);
    // The ramp is left out here because two triangles cannot enclose a volume. The origin passed
    // to the second check is the crate's centre.
    EXPECT_EQ(face_checks::open_edges(crate_faces), 0);
    EXPECT_EQ(face_checks::facing_inward(crate_faces, Vector3()), 0);
    // The sign of y pins the winding of the ramp's first triangle: with two of its points swapped
    // the normal would point down.
    EXPECT_GT(face_checks::front_normal(faces[36], faces[37], faces[38]).y, 0);
    EXPECT_TRUE(error_texts(runtime).empty());
    EXPECT_TRUE(log_texts(runtime, engine::LogLine::Kind::Warning).empty());
}

TEST_F(ArrayMeshTest, KeepsTheStoredFormWholeThroughACopy) {
    const Ref<ArrayMesh> mesh = ResourceLoader::get_singleton()->load("res://crate_and_ramp.tres");
    ASSERT_TRUE(mesh.is_valid());
    const Ref<ArrayMesh> copy = mesh->duplicate();
    ASSERT_TRUE(copy.is_valid());
    EXPECT_EQ(Array(copy->get("_surfaces")), Array(mesh->get("_surfaces")));
    // Looked up by itself so that the comparison above cannot pass merely because both sides lost
    // the key: a missing key reads as nil, which does not equal a zero Vector4.
    EXPECT_EQ(Dictionary(Array(copy->get("_surfaces"))[1])["uv_scale"], Variant(Vector4()));
    EXPECT_EQ(faces_of(copy), faces_of(mesh));
}

TEST_F(ArrayMeshTest, DecodesPositionsAndIndicesOfEachStoredForm) {
    // One triangle, (0, 0, 0), (1, 0, 0), (0, 0, 1), with 1.0f as 00 00 80 3f.
    const PackedByteArray triangle_positions = bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 128, 63, 0,   0,
                                                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   0,  128, 63});
    // Each normal is two little-endian 16-bit numbers, 32767 and 65535, or about 0.5 and 1 as
    // fractions: the octahedral form of (0, 1, 0). Faces do not use normals, so these bytes matter
    // here for the space they take up.
    const PackedByteArray up_normals = bytes({255, 127, 255, 255, 255, 127, 255, 255, 255, 127, 255, 255});
    struct Case {
        const char *what;
        Dictionary surface;
        std::vector<Vector3> faces;
    };
    const std::vector<Vector3> triangle = {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 0, 1)};
    std::vector<Case> cases;
    {
        Dictionary surface;
        // With no index flag the vertices are taken in the order they are stored, so the 36 bytes
        // of three 12-byte positions give one triangle.
        surface["format"] = VERSION_2 | Mesh::ARRAY_FORMAT_VERTEX;
        surface["primitive"] = Mesh::PRIMITIVE_TRIANGLES;
        surface["vertex_count"] = 3;
        surface["vertex_data"] = triangle_positions;
        cases.push_back({"4.2, no indices", surface, triangle});
    }
    {
        // 4.0 and 4.1 put each normal right after its position.
        PackedByteArray interleaved;
        // Builds a stride of 16 bytes: 12 of position, 4 of normal. Vertex 1 is copied from bytes
        // 12 to 23 and lands at byte 16, so a reader using the split layout would take normal
        // bytes for its x.
        for (int vertex = 0; vertex < 3; vertex++) {
            interleaved.append_array(triangle_positions.slice(vertex * 12, vertex * 12 + 12));
            interleaved.append_array(up_normals.slice(vertex * 4, vertex * 4 + 4));
        }
        Dictionary surface;
        // The version bits are left at zero, and that alone tells this layout from the split one.
        surface["format"] = Mesh::ARRAY_FORMAT_VERTEX | Mesh::ARRAY_FORMAT_NORMAL | Mesh::ARRAY_FORMAT_INDEX;
        surface["primitive"] = Mesh::PRIMITIVE_TRIANGLES;
        surface["vertex_count"] = 3;
        surface["vertex_data"] = interleaved;
        surface["index_count"] = 6;
        // Six little-endian 16-bit indices, 0 1 2 and 2 1 0: the same triangle wound both ways, so
        // the order of the faces shows that the indices were followed.
        surface["index_data"] = bytes({0, 0, 1, 0, 2, 0, 2, 0, 1, 0, 0, 0});
        cases.push_back({"4.1, interleaved normals, indexed twice",
                         surface,
                         {triangle[0], triangle[1], triangle[2], triangle[2], triangle[1], triangle[0]}});
    }
    {
        // Four 16-bit fractions of the box (2, 4, 6) + (2, 2, 2) each, the fourth unused here.
        Dictionary surface;
        surface["format"] =
            VERSION_2 | Mesh::ARRAY_FORMAT_VERTEX | Mesh::ARRAY_FORMAT_INDEX | Mesh::ARRAY_FLAG_COMPRESS_ATTRIBUTES;
        surface["primitive"] = Mesh::PRIMITIVE_TRIANGLES;
        // Bytes 255 255 make 65535, the whole extent of an axis. Vertex 1 has it in x, 2 + 1 * 2 =
        // 4, and vertex 2 in z, 6 + 1 * 2 = 8; zeros stay at the box's low corner.
        surface["aabb"] = AABB(Vector3(2, 4, 6), Vector3(2, 2, 2));
        surface["vertex_count"] = 3;
        surface["vertex_data"] =
            bytes({0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 0, 0});
        surface["index_count"] = 3;
        // Both indexed cases have three vertices, so the vertex count cannot tell the index width.
        // Bytes over index count does: 12 / 3 = 4 here, 12 / 6 = 2 above.
        surface["index_data"] = bytes({0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0});
        cases.push_back(
            {"4.2 compressed, 32-bit indices", surface, {Vector3(2, 4, 6), Vector3(4, 4, 6), Vector3(2, 4, 8)}});
    }
    {
        Dictionary surface;
        surface["format"] = VERSION_2 | Mesh::ARRAY_FORMAT_VERTEX;
        // The same data as the first case, so an empty result can come from the primitive alone.
        // It must also log no error.
        surface["primitive"] = Mesh::PRIMITIVE_LINES;
        surface["vertex_count"] = 3;
        surface["vertex_data"] = triangle_positions;
        cases.push_back({"lines give no faces", surface, {}});
    }
    for (const Case &c : cases) {
        Ref<ArrayMesh> mesh;
        mesh.instantiate();
        Array surfaces;
        surfaces.push_back(c.surface);
        mesh->set("_surfaces", surfaces);
        EXPECT_EQ(faces_of(mesh), c.faces) << c.what;
        EXPECT_TRUE(error_texts(runtime).empty()) << c.what;
        // Without this an error from one case would also be reported under the names of those
        // after it.
        runtime.clear_log();
    }
}

TEST_F(ArrayMeshTest, KeepsASurfaceItCannotDecodeAndSaysWhy) {
    const PackedByteArray two_positions =
        bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 128, 63, 0, 0, 0, 0, 0, 0, 0, 0});
    struct Case {
        const char *what;
        int64_t format;
        int64_t vertex_count;
        PackedByteArray index_data;
        std::string error;
    };
    // The 24 bytes hold two positions, while three need 36. Two vertices allow the indices 0 and
    // 1, so 2 is the first one past them. The count 2^61 times 12 bytes does not fit 64 bits, so
    // the expected message depends on the count being judged before a byte size is worked out from
    // it.
    const Case cases[] = {
        {"vertex data too short", VERSION_2 | Mesh::ARRAY_FORMAT_VERTEX, 3, PackedByteArray(),
         "Mesh surface vertex data does not fit 3 vertices of its format."},
        {"an index past the vertices", VERSION_2 | Mesh::ARRAY_FORMAT_VERTEX | Mesh::ARRAY_FORMAT_INDEX, 2,
         bytes({0, 0, 1, 0, 2, 0}), "Mesh surface index 2 is past its 2 vertices."},
        {"a newer format", (int64_t(2) << 35) | Mesh::ARRAY_FORMAT_VERTEX, 2, PackedByteArray(),
         "Mesh surface format version 2 is newer than the engine's."},
        {"a vertex count past any array", VERSION_2 | Mesh::ARRAY_FORMAT_VERTEX, int64_t(1) << 61, PackedByteArray(),
         "Mesh surface vertex count 2305843009213693952 is out of range."},
    };
    for (const Case &c : cases) {
        Dictionary surface;
        surface["format"] = c.format;
        surface["primitive"] = Mesh::PRIMITIVE_TRIANGLES;
        surface["vertex_count"] = c.vertex_count;
        surface["vertex_data"] = two_positions;
        // Cases without index data leave both keys out rather than storing empty ones. The others
        // use two bytes per index, so 6 bytes count as 3.
        if (!c.index_data.is_empty()) {
            surface["index_count"] = c.index_data.size() / 2;
            surface["index_data"] = c.index_data;
        }
        Ref<ArrayMesh> mesh;
        mesh.instantiate();
        Array surfaces;
        surfaces.push_back(surface);
        mesh->set("_surfaces", surfaces);
        EXPECT_EQ(mesh->get_surface_count(), 1) << c.what;
        EXPECT_TRUE(faces_of(mesh).empty()) << c.what;
        // Read after the failed decoding, so the dictionary has to survive it unchanged, wrong
        // counts included.
        EXPECT_EQ(Array(mesh->get("_surfaces")), surfaces) << c.what;
        // The whole list is compared, so setting the surface, asking for faces and reading it back
        // may log one error between them, not one per call.
        EXPECT_EQ(error_texts(runtime), std::vector<std::string>{c.error}) << c.what;
        runtime.clear_log();
    }
}

TEST_F(ArrayMeshTest, AddsSurfacesFromArraysAndGivesThemBack) {
    const PackedVector3Array vertices =
        packed<PackedVector3Array, Vector3>({Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(0, 0, 2), Vector3(2, 0, 2)});
    Array arrays;
    // Gives each ARRAY_ constant a slot to index. Slots left nil mean that the surface has no such
    // array.
    arrays.resize(Mesh::ARRAY_MAX);
    arrays[Mesh::ARRAY_VERTEX] = vertices;
    arrays[Mesh::ARRAY_NORMAL] =
        packed<PackedVector3Array, Vector3>({Vector3(0, 1, 0), Vector3(0, 1, 0), Vector3(0, 0, -1), Vector3(-1, 0, 0)});
    // Four floats per vertex: a direction and a sign. The signs run 1, -1, 1, -1, and each
    // direction is at right angles to that vertex's normal.
    arrays[Mesh::ARRAY_TANGENT] = packed<PackedFloat32Array, float>({1, 0, 0, 1, 1, 0, 0, -1, 0, 1, 0, 1, 0, 0, 1, -1});
    arrays[Mesh::ARRAY_COLOR] =
        packed<PackedColorArray, Color>({Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1), Color(1, 1, 1, 0)});
    arrays[Mesh::ARRAY_TEX_UV] =
        packed<PackedVector2Array, Vector2>({Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(0.25, 0.75)});
    arrays[Mesh::ARRAY_INDEX] = packed<PackedInt32Array, int32_t>({0, 2, 1, 1, 2, 3});
    Ref<ArrayMesh> mesh;
    mesh.instantiate();
    mesh->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, arrays);
    ASSERT_EQ(mesh->get_surface_count(), 1);
    EXPECT_EQ(int64_t(mesh->surface_get_format(0)), VERSION_2 | Mesh::ARRAY_FORMAT_VERTEX | Mesh::ARRAY_FORMAT_NORMAL |
                                                        Mesh::ARRAY_FORMAT_TANGENT | Mesh::ARRAY_FORMAT_COLOR |
                                                        Mesh::ARRAY_FORMAT_TEX_UV | Mesh::ARRAY_FORMAT_INDEX);
    // The four vertices lie flat at y = 0, so the box has no height.
    EXPECT_EQ(mesh->get_aabb(), AABB(Vector3(), Vector3(2, 0, 2)));

    const Array back = mesh->surface_get_arrays(0);
    EXPECT_EQ(back[Mesh::ARRAY_VERTEX], arrays[Mesh::ARRAY_VERTEX]);
    EXPECT_EQ(back[Mesh::ARRAY_TEX_UV], arrays[Mesh::ARRAY_TEX_UV]);
    EXPECT_EQ(back[Mesh::ARRAY_INDEX], arrays[Mesh::ARRAY_INDEX]);
    const PackedVector3Array normals = back[Mesh::ARRAY_NORMAL];
    const PackedFloat32Array tangents = back[Mesh::ARRAY_TANGENT];
    const PackedColorArray colors = back[Mesh::ARRAY_COLOR];
    const PackedFloat32Array given_tangents = arrays[Mesh::ARRAY_TANGENT];
    ASSERT_EQ(normals.size(), 4);
    ASSERT_EQ(tangents.size(), 16);
    ASSERT_EQ(colors.size(), 4);
    for (int64_t i = 0; i < 4; i++) {
        // Normals and tangents come back within the 16-bit steps they are stored in, with the tangents' signs.
        EXPECT_LT((normals[i] - PackedVector3Array(arrays[Mesh::ARRAY_NORMAL])[i]).length(), 0.001) << i;
        // The tangents are one flat array, so vertex 3 has its direction at 12 to 14 and its sign
        // at 15.
        for (int64_t component = 0; component < 4; component++) {
            EXPECT_NEAR(tangents[i * 4 + component], given_tangents[i * 4 + component], 0.001) << i;
        }
        EXPECT_TRUE(colors[i].is_equal_approx(PackedColorArray(arrays[Mesh::ARRAY_COLOR])[i])) << i;
    }
    EXPECT_EQ(faces_of(mesh),
              (std::vector<Vector3>{vertices[0], vertices[2], vertices[1], vertices[1], vertices[2], vertices[3]}));

    // What the layer does not store is refused whole, and a mesh past 65536 vertices indexes in 32 bits.
    arrays[Mesh::ARRAY_BONES] = packed<PackedInt32Array, int32_t>({0, 0, 0, 0});
    // The same arrays were accepted above, so the bones entry, at index 10, is what gets them
    // refused. The count staying at 1 shows that no partial surface was added.
    mesh->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, arrays);
    EXPECT_EQ(mesh->get_surface_count(), 1);
    EXPECT_EQ(
        error_texts(runtime),
        std::vector<std::string>{"Mesh array 10 (custom channels, bones and weights) is not stored by the layer."});
    Array large;
    large.resize(Mesh::ARRAY_MAX);
    PackedVector3Array many;
    // 65537 vertices make 65536 the highest index, one more than 16 bits can hold; cut to 16 bits
    // it would become 0. The positions do not matter here.
    many.resize(65537);
    large[Mesh::ARRAY_VERTEX] = many;
    large[Mesh::ARRAY_INDEX] = packed<PackedInt32Array, int32_t>({0, 65536, 1});
    mesh->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, large);
    ASSERT_EQ(mesh->get_surface_count(), 2);
    // Three indices at 4 bytes are 12 bytes; 16-bit storage would give 6.
    EXPECT_EQ(PackedByteArray(Dictionary(Array(mesh->get("_surfaces"))[1])["index_data"]).size(), 3 * 4);
    EXPECT_EQ(mesh->surface_get_arrays(1)[Mesh::ARRAY_INDEX], large[Mesh::ARRAY_INDEX]);
}

TEST_F(ArrayMeshTest, MeshesMakeTriangleAndHullShapesOfThemselves) {
    const Ref<ArrayMesh> crate_and_ramp = ResourceLoader::get_singleton()->load("res://crate_and_ramp.tres");
    ASSERT_TRUE(crate_and_ramp.is_valid());
    Ref<BoxMesh> box;
    box.instantiate();
    box->set_size(Vector3(2, 4, 6));
    Ref<TorusMesh> torus;
    torus.instantiate();
    torus->set_rings(8);
    torus->set_ring_segments(4);
    Ref<ArrayMesh> empty;
    empty.instantiate();
    // `vertices` counts the points of the unsimplified convex shape and `hull_corners` those left
    // once it is simplified.
    struct Case {
        const char *what;
        Ref<Mesh> mesh;
        int64_t vertices;
        int64_t hull_corners;
        AABB bounds;
    };
    // The box has 12 * 3 = 36 triangle corners and the torus 3 * 2 * 8 * 4 = 192, while the stored
    // mesh counts its 24 + 4 stored vertices, not the 42 corners of its faces. Its hull keeps 4
    // lower crate corners, 2 upper ones and the ramp's 4.
    const Case cases[] = {
        {"box", box, 36, 8, AABB(Vector3(-1, -2, -3), Vector3(2, 4, 6))},
        // Of each ring's four points, the innermost lies inside the hull.
        {"torus", torus, 3 * 2 * 8 * 4, 8 * 3, AABB(Vector3(-1, -0.25, -1), Vector3(2, 0.5, 2))},
        // The crate's two upper front corners lie under the ramp.
        {"stored crate and ramp", crate_and_ramp, 24 + 4, 4 + 2 + 4, AABB(Vector3(-1, -0.5, -1), Vector3(2, 1.5, 2))},
    };
    for (const Case &c : cases) {
        const Ref<ConcavePolygonShape3D> triangles = c.mesh->create_trimesh_shape();
        ASSERT_TRUE(triangles.is_valid()) << c.what;
        EXPECT_EQ(triangles->get_faces(), c.mesh->get_faces()) << c.what;
        // False turns simplification off, so points shared by several triangles stay repeated; the
        // call below uses the default and keeps just the corners.
        EXPECT_EQ(c.mesh->create_convex_shape(false)->get_points().size(), c.vertices) << c.what;
        const PackedVector3Array corners = c.mesh->create_convex_shape()->get_points();
        EXPECT_EQ(corners.size(), c.hull_corners) << c.what;
        // Starts as a box of no size at a real corner. Starting from a default AABB would pull the
        // origin into the bounds.
        AABB bounds(corners[0], Vector3());
        for (const Vector3 &corner : corners) {
            bounds.expand_to(corner);
        }
        EXPECT_TRUE(bounds.is_equal_approx(c.bounds)) << c.what;
    }
    // A mesh without surfaces differs between the two calls: no triangle shape at all, but a
    // convex shape that exists and has no points.
    EXPECT_TRUE(empty->create_trimesh_shape().is_null());
    EXPECT_TRUE(empty->create_convex_shape()->get_points().is_empty());
    EXPECT_TRUE(error_texts(runtime).empty());
}
