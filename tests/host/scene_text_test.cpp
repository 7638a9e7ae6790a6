/*
 * Checks scene files as text and then as files on disk. The first tests give SceneText one scene
 * held in memory and ask for node properties, sub-resource ids and an edited section, and compare
 * what NavigationMeshText writes with fixed strings. The BakeNavigation tests write a project into
 * a temporary folder, run the player in a process of its own with --bake-navigation, and judge it
 * by exit status, printed text and the bytes left in the scene. One of them also loads the baked
 * scene into a runtime in the test process and bakes again to compare.
 */
#include "navigation_mesh_text.h"
#include "scene_text.h"
#include "support/host_process.h"
#include "support/temp_project.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/navigation_mesh.hpp>
#include <godot_cpp/classes/navigation_region3d.hpp>
#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/resource_loader.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

using host::NavigationMeshText;
using host::SceneText;

// The mesh section holds a comment and a blank line between its properties, and the label's text
// looks like a section header followed by a vertices property, so an edit that searches the file
// naively would land in the wrong place. The floor's top is at y = 0 (centre -0.5, height 1), and
// the wall stands on it from y = 0 to 3 and z = -4 to 8.
const char *const WALLED_FLOOR = R"([gd_scene load_steps=4 format=3 uid="uid://walled"]

[sub_resource type="BoxShape3D" id="floor"]
size = Vector3(20, 1, 20)

[sub_resource type="BoxShape3D" id="wall"]
size = Vector3(1, 3, 12)

[sub_resource type="NavigationMesh" id="mesh"]
; the level's walkable ground
geometry_parsed_geometry_type = 1

agent_radius = 1.0

[node name="Level" type="Node3D"]

[node name="Label" type="Label3D" parent="."]
text = "[not a section]
vertices = 3"

[node name="Region" type="NavigationRegion3D" parent="."]
navigation_mesh = SubResource("mesh")

[node name="Floor" type="StaticBody3D" parent="Region"]
transform = Transform3D(1, 0, 0, 0, 1, 0, 0, 0, 1, 0, -0.5, 0)

[node name="Shape" type="CollisionShape3D" parent="Region/Floor"]
shape = SubResource("floor")

[node name="Wall" type="StaticBody3D" parent="Region"]
transform = Transform3D(1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1.5, 2)

[node name="Shape" type="CollisionShape3D" parent="Region/Wall"]
shape = SubResource("wall")
)";

TEST(SceneText, FindsTheNodesOfATypeAndWhatTheirPropertyNames) {
    const SceneText text(WALLED_FLOOR);
    const std::vector<SceneText::NodeProperty> regions = text.node_properties("NavigationRegion3D", "navigation_mesh");
    ASSERT_EQ(regions.size(), 1u);
    // Paths are relative to the scene's root, so neither the root's own name nor the parent "."
    // appears in them.
    EXPECT_EQ(regions[0].node_path, "Region");
    EXPECT_EQ(SceneText::sub_resource_id(regions[0].value), std::optional<std::string>("mesh"));
    // A string that holds a bracket and an equals sign across lines is one value, not a section.
    const std::vector<SceneText::NodeProperty> labels = text.node_properties("Label3D", "text");
    ASSERT_EQ(labels.size(), 1u);
    // The value is the raw text of the file, with its quotes and line break kept.
    EXPECT_EQ(labels[0].value, "\"[not a section]\nvertices = 3\"");
    EXPECT_EQ(text.node_properties("StaticBody3D", "transform").size(), 2u);
    // Results come in file order: Floor is written before Wall, so Wall is at index 1.
    EXPECT_EQ(text.node_properties("StaticBody3D", "transform")[1].node_path, "Region/Wall");
}

TEST(SceneText, SubResourceIdsComeOnlyFromSubResourceValues) {
    struct Case {
        const char *value;
        std::optional<std::string> id;
    };
    // The whole value has to be one SubResource call. Spaces inside the parentheses are accepted,
    // but text after the closing one, as in the "+ 1" case, gives no id.
    for (const Case &c : {Case{"SubResource(\"mesh\")", "mesh"}, Case{"SubResource( \"a_1\" )", "a_1"},
                          Case{"ExtResource(\"1_nav\")", std::nullopt}, Case{"null", std::nullopt},
                          Case{"SubResource(\"x\") + 1", std::nullopt}}) {
        EXPECT_EQ(SceneText::sub_resource_id(c.value), c.id) << c.value;
    }
}

TEST(SceneText, StoringPropertiesChangesOnlyThatSection) {
    SceneText text(WALLED_FLOOR);
    ASSERT_TRUE(text.set_sub_resource_properties(
        "mesh", {{"vertices", "PackedVector3Array(1, 2, 3)"}, {"polygons", "[PackedInt32Array(0, 1, 2)]"}}));
    const std::string once = text.text();
    const std::string section = "[sub_resource type=\"NavigationMesh\" id=\"mesh\"]\n"
                                "vertices = PackedVector3Array(1, 2, 3)\n"
                                "polygons = [PackedInt32Array(0, 1, 2)]\n"
                                "; the level's walkable ground\n"
                                "geometry_parsed_geometry_type = 1\n\n"
                                "agent_radius = 1.0\n";
    // Looks at the edited section alone first, so that a failure here shows the new lines are
    // misplaced, before the whole text is compared.
    EXPECT_NE(once.find(section), std::string::npos) << once;
    std::string expected = WALLED_FLOOR;
    const std::string header = "[sub_resource type=\"NavigationMesh\" id=\"mesh\"]\n";
    // The expected text is the fixture with the two lines put directly under the mesh's header, in
    // the order they were passed.
    expected.insert(expected.find(header) + header.size(),
                    "vertices = PackedVector3Array(1, 2, 3)\npolygons = [PackedInt32Array(0, 1, 2)]\n");
    // Equality of the whole text also proves that the "vertices = 3" inside the label's string was
    // left alone.
    EXPECT_EQ(once, expected);

    // Stored again, the new values replace the old ones where they were.
    ASSERT_TRUE(text.set_sub_resource_properties("mesh", {{"vertices", "PackedVector3Array()"}, {"polygons", "[]"}}));
    EXPECT_EQ(text.text().find("PackedVector3Array(1, 2, 3)"), std::string::npos);
    // The header, both new values and the old comment must follow one another directly, which
    // rules out a second copy of either property between them.
    EXPECT_NE(text.text().find(header + "vertices = PackedVector3Array()\npolygons = []\n; the level"),
              std::string::npos);
    // An unknown id is reported through the return value; no section is created for it by a
    // successful call.
    EXPECT_FALSE(text.set_sub_resource_properties("no_such_id", {{"vertices", "1"}}));
}

TEST(NavigationMeshText, NumbersAsTheEditorWritesThemInPackedArrays) {
    struct Case {
        double value;
        const char *text;
    };
    // Numbers keep six significant digits: 123456 fits and stays plain, while 1234567 is rounded
    // to 1.23457e+06. Negative zero loses its sign.
    for (const Case &c : {Case{0.0, "0"}, Case{-0.0, "0"}, Case{1.0, "1"}, Case{-49.25, "-49.25"}, Case{0.5, "0.5"},
                          Case{8.74228e-08, "8.74228e-08"}, Case{123456.0, "123456"}, Case{1234567.0, "1.23457e+06"}}) {
        EXPECT_EQ(NavigationMeshText::number(c.value), c.text) << c.value;
    }
    godot::PackedVector3Array vertices;
    // These components are exact in binary floating point, so the expected text needs no rounding.
    vertices.push_back(godot::Vector3(1, 0.25f, -2));
    vertices.push_back(godot::Vector3(0, 0, 0.5f));
    EXPECT_EQ(NavigationMeshText::vertices(vertices), "PackedVector3Array(1, 0.25, -2, 0, 0, 0.5)");
    godot::PackedInt32Array triangle;
    for (int32_t index : {2, 1, 0}) {
        triangle.push_back(index);
    }
    // Each polygon becomes an array of its own, and its indices keep their order: 2, 1, 0 is not
    // sorted, since the order sets which way the polygon winds.
    EXPECT_EQ(NavigationMeshText::polygons({triangle, triangle}),
              "[PackedInt32Array(2, 1, 0), PackedInt32Array(2, 1, 0)]");
    EXPECT_EQ(NavigationMeshText::polygons({}), "[]");
}

// The bake command stores what the region bakes, reads back as the same mesh, and is stable when run again.
TEST(BakeNavigation, StoresTheBakedMeshInTheSceneFile) {
    TempProject project;
    project.write("project.godot", "config_version=5\n");
    project.write("Levels/walled.tscn", WALLED_FLOOR);
    const HostProcess bake = HostProcess::run({"--bake-navigation", project.file("Levels/walled.tscn")});
    ASSERT_EQ(bake.status, 0) << bake.err;
    EXPECT_NE(bake.out.find("Region: "), std::string::npos) << bake.out;
    const std::string baked = HostProcess::read(project.file("Levels/walled.tscn"));
    EXPECT_NE(baked.find("vertices = PackedVector3Array("), std::string::npos);
    EXPECT_NE(baked.find("polygons = [PackedInt32Array("), std::string::npos);
    // Nothing else changed: without the two new lines the file is what it was.
    const size_t vertices_line = baked.find("vertices = PackedVector3Array(");
    // Searching for the line end from the start of the polygons value and adding 1 gives the first
    // character of the line after it.
    const size_t after_polygons = baked.find('\n', baked.find("polygons = [PackedInt32Array(")) + 1;
    // The cut runs from the start of the vertices line to the end of the polygons line, so the
    // comparison relies on vertices being written first.
    EXPECT_EQ(baked.substr(0, vertices_line) + baked.substr(after_polygons), std::string(WALLED_FLOOR));

    // The second run starts from a file that already holds both properties, so it has to replace
    // them with the same bytes.
    ASSERT_EQ(HostProcess::run({"--bake-navigation", project.file("Levels/walled.tscn")}).status, 0);
    EXPECT_EQ(HostProcess::read(project.file("Levels/walled.tscn")), baked);

    engine::RuntimeOptions options;
    options.project_root = project.root();
    engine::Runtime runtime(options);
    runtime.set_echo(false);
    const godot::Ref<godot::PackedScene> scene =
        godot::ResourceLoader::get_singleton()->load("res://Levels/walled.tscn", "PackedScene");
    ASSERT_TRUE(scene.is_valid());
    godot::Node *level = scene->instantiate();
    auto *region = godot::Object::cast_to<godot::NavigationRegion3D>(level->get_node_or_null("Region"));
    ASSERT_NE(region, nullptr);
    const godot::Ref<godot::NavigationMesh> stored = region->get_navigation_mesh();
    // Count and vertices are read before the second bake, so they remain the file's values even if
    // that bake fills the same mesh object.
    const int32_t stored_polygons = stored->get_polygon_count();
    const godot::PackedVector3Array stored_vertices = stored->get_vertices();
    EXPECT_GT(stored_polygons, 0);
    // Passing false bakes on the calling thread, so the result is there when the call returns.
    region->bake_navigation_mesh(false);
    EXPECT_EQ(region->get_navigation_mesh()->get_vertices(), stored_vertices);
    EXPECT_EQ(region->get_navigation_mesh()->get_polygon_count(), stored_polygons);
    // The level was never added to a tree, so the test frees it, and the region goes with it.
    memdelete(level);
}

// Writes past 512 bytes fail, as on a full disk: the scene stays as it was, and no temporary file is left beside it.
TEST(BakeNavigation, AFailedWriteLeavesTheSceneAsItWas) {
    TempProject project;
    project.write("project.godot", "config_version=5\n");
    project.write("Levels/walled.tscn", WALLED_FLOOR);
    HostLimits full_disk;
    // One block is 512 bytes, less than the scene's text, so the bake cannot write it in full. The
    // limit also covers the files that take the process's output, so the error message has to fit
    // in it too.
    full_disk.file_size_blocks = 1;
    const HostProcess bake = HostProcess::run({"--bake-navigation", project.file("Levels/walled.tscn")}, full_disk);
    // A process ended by a signal has status -1, which passes here as well; the message below
    // shows that the command itself noticed the failed write.
    EXPECT_NE(bake.status, 0);
    EXPECT_NE(bake.err.find("cannot write the file"), std::string::npos) << bake.err;
    EXPECT_EQ(HostProcess::read(project.file("Levels/walled.tscn")), WALLED_FLOOR);
    EXPECT_FALSE(std::filesystem::exists(project.file("Levels/walled.tscn.writing")));
}

TEST(BakeNavigation, RefusesWhatItCannotBake) {
    TempProject project;
    project.write("project.godot", "config_version=5\n");
    project.write("plain.tscn", "[gd_scene format=3]\n\n[node name=\"Root\" type=\"Node3D\"]\n");
    project.write("mesh.tres", "[gd_resource type=\"NavigationMesh\" format=3]\n\n[resource]\n");
    project.write("shared.tscn", R"([gd_scene load_steps=2 format=3]

[ext_resource type="NavigationMesh" path="res://mesh.tres" id="1"]

[node name="Region" type="NavigationRegion3D"]
navigation_mesh = ExtResource("1")
)");
    // A second temporary folder, so that its scene path lies outside the first project.
    TempProject elsewhere;
    struct Case {
        std::string scene;
        const char *expected;
    };
    // The last two scenes are never written: one is absent from the project, the other is refused
    // for where it lies.
    for (const Case &c :
         {Case{project.file("plain.tscn"), "no NavigationRegion3D"}, Case{project.file("shared.tscn"), "another file"},
          Case{project.file("missing.tscn"), "cannot read"},
          Case{elsewhere.file("outside.tscn"), "not inside the project folder"}}) {
        // Reading a file that does not exist gives an empty string, so the comparison after the
        // run works for the absent scenes too.
        const std::string before = HostProcess::read(c.scene);
        const HostProcess bake = HostProcess::run({"--bake-navigation", c.scene});
        EXPECT_NE(bake.status, 0) << c.scene;
        // Each case has its own message, so a refusal for a different reason fails the test.
        EXPECT_NE(bake.err.find(c.expected), std::string::npos) << bake.err;
        EXPECT_EQ(HostProcess::read(c.scene), before);
    }
}

} // namespace
