/*
 * Runs text scenes and resources through the whole loading path: a test writes files into a
 * temporary project, loads them by ResourceLoader, and checks the scene state or the instantiated
 * nodes along with the logged errors and warnings. The fixture owns the project folder and the
 * runtime, and registers two helper classes that take signals and properties. Files that name each
 * other by uid must be written before the uid scan, and the scan must come before the load. A file
 * with broken structure loads as null, whereas a wrong property value or an unknown class still
 * leaves a usable scene. Instantiated trees belong to the test, which deletes their root.
 */
#include "core/io/resource_uid_table.h"
#include "scene/resources/scene_state_access.h"
#include "support/log_matchers.h"
#include "support/register_once.h"
#include "support/temp_project.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/animation.hpp>
#include <godot_cpp/classes/animation_library.hpp>
#include <godot_cpp/classes/animation_player.hpp>
#include <godot_cpp/classes/box_shape3d.hpp>
#include <godot_cpp/classes/button.hpp>
#include <godot_cpp/classes/capsule_shape3d.hpp>
#include <godot_cpp/classes/collision_shape3d.hpp>
#include <godot_cpp/classes/curve.hpp>
#include <godot_cpp/classes/label.hpp>
#include <godot_cpp/classes/mesh.hpp>
#include <godot_cpp/classes/mesh_instance3d.hpp>
#include <godot_cpp/classes/navigation_mesh.hpp>
#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/resource_loader.hpp>
#include <godot_cpp/classes/rigid_body3d.hpp>
#include <godot_cpp/classes/scene_state.hpp>
#include <godot_cpp/classes/sphere_shape3d.hpp>
#include <godot_cpp/classes/standard_material3d.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/typed_array.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace godot;

namespace {

// The bytes are copied into the std::string before the temporary buffer goes away at the end of
// the statement.
std::string text(const String &p_string) {
    return p_string.utf8().get_data();
}

// Emits hit(amount) when asked.
class SignalSource : public Node3D {
    GDCLASS(SignalSource, Node3D)

protected:
    // The [connection] lines of the level scene find this signal by its name, so the two must stay
    // in step. Its integer becomes the first argument of the connected methods.
    static void _bind_methods() { ADD_SIGNAL(MethodInfo("hit", PropertyInfo(Variant::INT, "amount"))); }
};

// Notes what its connected methods receive; takes "volume" as a bound property and "channel/N" through its _set.
class Listener : public Node {
    GDCLASS(Listener, Node)

public:
    // One entry for each call received, in the order of the calls.
    std::vector<std::string> heard;
    // Starts at a value other than the 0.25 of the level scene, so a property that was not applied
    // would show.
    double volume = 1.0;
    // Holds the values only; the channel number in the property name is not kept.
    std::vector<String> channels;
    // Points to a node elsewhere in the same tree and does not own it.
    Node3D *target = nullptr;
    Array watched;

    // Bound arguments come after the emitted ones: hit(7) on a connection with binds ["tag"] calls
    // record(7, "tag") and notes "7 tag".
    void record(int64_t p_amount, const String &p_tag) {
        heard.push_back(std::to_string(p_amount) + " " + text(p_tag));
    }
    void record_plain(int64_t p_amount) { heard.push_back(std::to_string(p_amount)); }
    void set_volume(double p_volume) { volume = p_volume; }
    double get_volume() const { return volume; }
    void set_target(Node3D *p_target) { target = p_target; }
    Node3D *get_target() const { return target; }
    void set_watched(const Array &p_watched) { watched = p_watched; }
    Array get_watched() const { return watched; }

protected:
    // Setters and getters are bound before the properties that name them, because ADD_PROPERTY
    // looks them up by name. The methods used by the connections must be bound too, or the scene
    // could not connect to them.
    static void _bind_methods() {
        ClassDB::bind_method(D_METHOD("record", "amount", "tag"), &Listener::record);
        ClassDB::bind_method(D_METHOD("record_plain", "amount"), &Listener::record_plain);
        ClassDB::bind_method(D_METHOD("set_volume", "volume"), &Listener::set_volume);
        ClassDB::bind_method(D_METHOD("get_volume"), &Listener::get_volume);
        ClassDB::bind_method(D_METHOD("set_target", "target"), &Listener::set_target);
        ClassDB::bind_method(D_METHOD("get_target"), &Listener::get_target);
        ClassDB::bind_method(D_METHOD("set_watched", "watched"), &Listener::set_watched);
        ClassDB::bind_method(D_METHOD("get_watched"), &Listener::get_watched);
        ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "volume"), "set_volume", "get_volume");
        // The node type hint marks this as a property holding a node. The scene file stores a path
        // for it and lists it under node_paths, and the listener receives the node itself.
        ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "target", PROPERTY_HINT_NODE_TYPE, "Node3D"), "set_target",
                     "get_target");
        ADD_PROPERTY(PropertyInfo(Variant::ARRAY, "watched"), "set_watched", "get_watched");
    }
    // Returning false tells the engine that the name is not handled here. That is how "unheard/1"
    // comes to be warned about as an unknown property while "channel/1" is accepted.
    bool _set(const StringName &p_name, const Variant &p_value) {
        if (!String(p_name).begins_with("channel/")) {
            return false;
        }
        channels.push_back(p_value);
        return true;
    }
};

// The base that other scenes instance or inherit. Tests refer to its uid, its mass of 2.0, the
// size of its box and its Body/Wheel chain, so a change here has to be carried over to their
// expectations.
const char *const CAR_SCENE = R"([gd_scene load_steps=2 format=3 uid="uid://bcar0000001"]

[sub_resource type="BoxShape3D" id="BoxShape3D_body"]
size = Vector3(2, 1, 4)

[node name="Car" type="RigidBody3D"]
mass = 2.0

[node name="Body" type="CollisionShape3D" parent="."]
shape = SubResource("BoxShape3D_body")

[node name="Wheel" type="Node3D" parent="Body"]
)";

// Two points with five entries each in _data, matching point_count. The maximum of 2.0 differs
// from the engine's default of 1.0, so reading it back shows that the file was applied.
const char *const GRIP_CURVE = R"([gd_resource type="Curve" format=3 uid="uid://bgrip000001"]

[resource]
max_value = 2.0
_data = [Vector2(0, 0), 0.0, 1.0, 0, 0, Vector2(1, 1), 1.0, 0.0, 0, 0]
point_count = 2
)";

// As the editor writes it: instanced car with overrides and an editable child, an added node inside the
// instance, groups, metadata, sibling indices and connections with flags and binds.
const char *const LEVEL_SCENE = R"([gd_scene load_steps=5 format=3 uid="uid://blevel000001"]

[ext_resource type="PackedScene" uid="uid://bcar0000001" path="res://Scenes/car.tscn" id="1_car"]
[ext_resource type="Curve" path="res://Data/grip.tres" id="2_grip"]

[sub_resource type="SphereShape3D" id="SphereShape3D_a"]
radius = 0.75

[node name="Level" type="Node3D" groups=["levels"]]
metadata/grip = ExtResource("2_grip")
metadata/note = "multi
line"

[node name="Source" type="SignalSource" parent="."]
transform = Transform3D(1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 2, 3)

[node name="Shape" type="CollisionShape3D" parent="Source"]
shape = SubResource("SphereShape3D_a")

[node name="Listener" type="Listener" parent="." groups=["listeners", "ears"] node_paths=PackedStringArray("target", "watched")]
volume = 0.25
channel/0 = "left"
target = NodePath("../Source")
watched = [NodePath("../Car/Body/Wheel"), NodePath("../Nowhere")]

[node name="Car" parent="." instance=ExtResource("1_car")]
transform = Transform3D(1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 10)
mass = 5.0

[node name="Body" parent="Car"]
disabled = true

[node name="Spoiler" type="Node3D" parent="Car/Body/Wheel"]

[node name="First" type="Node" parent="." index="0"]

[connection signal="hit" from="Source" to="Listener" method="record" binds=["tag"]]
[connection signal="hit" from="Source" to="Listener" method="record_plain" flags=1]

[editable path="Car"]
)";

class TextSceneTest : public ::testing::Test {
protected:
    // Must stay declared before the runtime: members are constructed in this order, and the
    // runtime's options read the project's root.
    TempProject project;
    engine::Runtime runtime;

    // The body runs once the runtime exists, and only then are the classes registered. A new
    // fixture is constructed for each test, while a class may be registered only once in a
    // process, hence register_once. Setting the environment variable ECHO to any value turns the
    // echo on.
    TextSceneTest() : runtime(options(project)) {
        runtime.set_echo(getenv("ECHO") != nullptr);
        register_once<SignalSource>();
        register_once<Listener>();
    }

    // Static because it is called from the initialiser list, before the runtime member exists.
    static engine::RuntimeOptions options(const TempProject &p_project) {
        engine::RuntimeOptions options;
        options.project_root = p_project.root();
        return options;
    }

    // The uid scan comes last because it reads the files just written. The level names its car by
    // uid as well as by path; without the scan the path would still lead to the car, but with a
    // warning that the tests do not expect.
    void write_game() const {
        project.write("Scenes/car.tscn", CAR_SCENE);
        project.write("Data/grip.tres", GRIP_CURVE);
        project.write("Levels/level.tscn", LEVEL_SCENE);
        learn_uids();
    }

    // The engine knows a project's uids from the start; the layer learns them from the files written so far.
    static void learn_uids() { engine::ResourceUidTable::scan_project(); }

    // Reuses a cached resource by default, so loading the same path twice gives the same object as
    // long as it stays cached. The empty string gives no type hint.
    static Ref<Resource> load(const char *p_path, ResourceLoader::CacheMode p_mode = ResourceLoader::CACHE_MODE_REUSE) {
        return ResourceLoader::get_singleton()->load(p_path, "", p_mode);
    }

    std::vector<std::string> warnings() const { return log_texts(runtime, engine::LogLine::Kind::Warning); }
};

// Covers the level from file to live tree: which nodes exist and who owns them, which values win
// where the level overrides the car, and what the connections deliver.
TEST_F(TextSceneTest, ASceneAsTheEditorWritesItInstantiatesWithOwnersGroupsAndOverrides) {
    write_game();
    const Ref<PackedScene> scene = load("res://Levels/level.tscn");
    ASSERT_TRUE(scene.is_valid());
    EXPECT_EQ(text(scene->get_path()), "res://Levels/level.tscn");
    Node *level = scene->instantiate();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(error_texts(runtime).empty());
    EXPECT_TRUE(warnings().empty());

    struct Expected {
        const char *path;
        const char *type;
        const char *owner;
    };
    // Owners show which scene a node comes from. Body and Wheel belong to the instanced car, so
    // the Car node owns them. Spoiler hangs below Wheel but was added by the level, so the level's
    // root owns it.
    const Expected nodes[] = {
        {"First", "Node", "."},
        {"Source", "SignalSource", "."},
        {"Source/Shape", "CollisionShape3D", "."},
        {"Listener", "Listener", "."},
        {"Car", "RigidBody3D", "."},
        {"Car/Body", "CollisionShape3D", "Car"},
        {"Car/Body/Wheel", "Node3D", "Car"},
        {"Car/Body/Wheel/Spoiler", "Node3D", "."},
    };
    for (const Expected &e : nodes) {
        const Node *node = level->get_node_or_null(e.path);
        ASSERT_NE(node, nullptr) << e.path;
        EXPECT_EQ(text(node->get_class()), e.type) << e.path;
        // The path "." resolves to the level itself, so the table can name the root as owner.
        EXPECT_EQ(node->get_owner(), level->get_node_or_null(e.owner)) << e.path;
    }
    // First is the last node in the file; its index="0" moves it ahead of the others.
    EXPECT_EQ(level->get_child(0)->get_name(), StringName("First"));
    EXPECT_EQ(level->get_owner(), nullptr);

    const Ref<Curve> grip = level->get_meta("grip");
    ASSERT_TRUE(grip.is_valid());
    EXPECT_EQ(text(grip->get_path()), "res://Data/grip.tres");
    EXPECT_EQ(grip->get_point_count(), 2);
    EXPECT_DOUBLE_EQ(grip->get_max_value(), 2.0);
    // The quoted value runs over two lines of the file, and the line break is part of it.
    EXPECT_EQ(level->get_meta("note"), Variant("multi\nline"));

    EXPECT_EQ(Object::cast_to<Node3D>(level->get_node_or_null("Source"))->get_transform().origin, Vector3(1, 2, 3));
    const Ref<SphereShape3D> sphere =
        Object::cast_to<CollisionShape3D>(level->get_node_or_null("Source/Shape"))->get_shape();
    ASSERT_TRUE(sphere.is_valid());
    EXPECT_DOUBLE_EQ(sphere->get_radius(), 0.75);
    // A sub-resource has no file of its own; its path is that of the scene, then "::" and its id.
    EXPECT_EQ(text(sphere->get_path()), "res://Levels/level.tscn::SphereShape3D_a");

    const RigidBody3D *car = Object::cast_to<RigidBody3D>(level->get_node_or_null("Car"));
    // The level's 5.0 replaces the 2.0 written in car.tscn.
    EXPECT_DOUBLE_EQ(car->get_mass(), 5.0);
    EXPECT_EQ(car->get_transform().origin, Vector3(0, 0, 10));
    EXPECT_EQ(text(car->get_scene_file_path()), "res://Scenes/car.tscn");
    const CollisionShape3D *body = Object::cast_to<CollisionShape3D>(level->get_node_or_null("Car/Body"));
    // Body is disabled by the level, yet keeps the shape from car.tscn: an override touches only
    // the properties it names.
    EXPECT_TRUE(body->is_disabled());
    const Ref<BoxShape3D> box = body->get_shape();
    ASSERT_TRUE(box.is_valid());
    EXPECT_EQ(box->get_size(), Vector3(2, 1, 4));

    EXPECT_TRUE(level->is_in_group("levels"));
    Listener *listener = Object::cast_to<Listener>(level->get_node_or_null("Listener"));
    EXPECT_TRUE(listener->is_in_group("listeners"));
    EXPECT_TRUE(listener->is_in_group("ears"));
    EXPECT_DOUBLE_EQ(listener->volume, 0.25);
    EXPECT_EQ(listener->channels, std::vector<String>{"left"});
    // Paths in the file are relative to the node that holds them, so "../Source" from Listener
    // gives its sibling.
    EXPECT_EQ(listener->target, level->get_node_or_null("Source"));
    // The path to Nowhere resolves to null but keeps its slot, so the other entries do not shift.
    ASSERT_EQ(listener->watched.size(), 2);
    EXPECT_EQ(listener->watched[0].operator Object *(), level->get_node_or_null("Car/Body/Wheel"));
    EXPECT_EQ(listener->watched[1].operator Object *(), nullptr);

    Node *source = level->get_node_or_null("Source");
    const TypedArray<Dictionary> connections = source->get_signal_connection_list("hit");
    ASSERT_EQ(connections.size(), 2);
    // Instantiating adds the persist flag to what the file records. The first connection has no
    // flags written and ends with persist alone; the second has flags=1, deferred, and ends with
    // both.
    EXPECT_EQ(int64_t(Dictionary(connections[0])["flags"]), int64_t(Object::CONNECT_PERSIST));
    EXPECT_EQ(int64_t(Dictionary(connections[1])["flags"]),
              int64_t(Object::CONNECT_PERSIST | Object::CONNECT_DEFERRED));
    source->emit_signal("hit", 7);
    // The direct connection has run by the time emit_signal returns. The deferred one waits for
    // the message queue, which is not flushed here, so record_plain has added nothing.
    EXPECT_EQ(listener->heard, std::vector<std::string>{"7 tag"});
    // Deleting the root deletes its children with it.
    memdelete(level);
}

TEST_F(TextSceneTest, TheSceneStateKeepsWhatTheFileRecords) {
    write_game();
    const Ref<PackedScene> scene = load("res://Levels/level.tscn");
    ASSERT_TRUE(scene.is_valid());
    const Ref<SceneState> state = scene->get_state();
    // Nodes are numbered in file order: Level 0, Source 1, Shape 2, Listener 3, Car 4, Body 5,
    // Spoiler 6, First 7. Wheel is not counted, because it is written only in car.tscn.
    ASSERT_EQ(state->get_node_count(), 8);
    EXPECT_EQ(state->get_node_type(0), StringName("Node3D"));
    // An instanced node carries no type of its own; its class comes from the instanced scene,
    // checked on the next line.
    EXPECT_EQ(state->get_node_type(4), StringName());
    EXPECT_EQ(state->get_node_instance(4), load("res://Scenes/car.tscn"));
    // Body is written without a type below an instance, which marks it as an edit of a node that
    // the instance brings along.
    EXPECT_TRUE(engine::SceneStateAccess::node_edits_instanced(*state.ptr(), 5));
    EXPECT_EQ(text(String(state->get_node_path(6))), "Car/Body/Wheel/Spoiler");
    const PackedStringArray groups = state->get_node_groups(3);
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(text(groups[0]), "listeners");
    EXPECT_EQ(text(groups[1]), "ears");
    // The index is kept as recorded; it takes effect when the scene is instantiated.
    EXPECT_EQ(state->get_node_index(7), 0);
    ASSERT_EQ(state->get_connection_count(), 2);
    EXPECT_EQ(state->get_connection_source(0), NodePath("Source"));
    EXPECT_EQ(state->get_connection_target(0), NodePath("Listener"));
    EXPECT_EQ(state->get_connection_signal(0), StringName("hit"));
    EXPECT_EQ(state->get_connection_method(0), StringName("record"));
    const Array binds = state->get_connection_binds(0);
    ASSERT_EQ(binds.size(), 1);
    EXPECT_EQ(binds[0], Variant("tag"));
    // The state holds the flags as written. The persist flag seen on live connections is added
    // later.
    EXPECT_EQ(state->get_connection_flags(1), 1);
    EXPECT_EQ(engine::SceneStateAccess::editable_instances(*state.ptr()), std::vector<NodePath>{NodePath("Car")});
}

TEST_F(TextSceneTest, LoadsAreCachedByTheirNormalisedPath) {
    write_game();
    const Ref<Resource> first = load("res://Levels/level.tscn");
    ASSERT_TRUE(first.is_valid());
    EXPECT_EQ(load("res://Levels/../Levels/level.tscn"), first);
    EXPECT_EQ(load("Levels/./level.tscn"), first);
    // Loading the level also puts the car scene it refers to into the cache.
    EXPECT_TRUE(ResourceLoader::get_singleton()->has_cached("res://Scenes/car.tscn"));
    const Ref<Resource> fresh = load("res://Levels/level.tscn", ResourceLoader::CACHE_MODE_IGNORE);
    ASSERT_TRUE(fresh.is_valid());
    // Ignoring the cache builds a second object with the same path. It does not take over the
    // cache entry, as the last load shows by returning the first object.
    EXPECT_NE(fresh, first);
    EXPECT_EQ(text(fresh->get_path()), "res://Levels/level.tscn");
    EXPECT_EQ(load("res://Levels/level.tscn"), first);
}

// A known uid wins over the written path, as the engine's uid cache does, whatever text spells its id; an unknown
// one falls back to the path with the engine's warning.
TEST_F(TextSceneTest, ExtResourcesFollowAKnownUidBeforeTheirWrittenPath) {
    project.write("Scenes/new_car.tscn", CAR_SCENE);
    // Loading the car is enough to make its uid known, so no scan is needed here. The reference
    // also lets the test check that later lookups give this same object.
    const Ref<Resource> car = load("res://Scenes/new_car.tscn");
    ASSERT_TRUE(car.is_valid());
    // The uid in this file differs from the one the level gives for it, so the level can reach it
    // only by its written path.
    project.write("Scenes/spare.tscn", "[gd_scene format=3 uid=\"uid://bspare000001\"]\n\n[node name=\"Spare\" "
                                       "type=\"Node3D\"]\n");
    // 'z' reads as '0' does: the same id as the car's uid://bcar0000001.
    project.write("Levels/moved.tscn", R"([gd_scene load_steps=4 format=3]

[ext_resource type="PackedScene" uid="uid://bcar0000001" path="res://Scenes/old_car.tscn" id="1"]
[ext_resource type="PackedScene" uid="uid://bunknown0001" path="../Scenes/spare.tscn" id="2"]
[ext_resource type="PackedScene" uid="uid://bcarz000001" path="res://Scenes/older_car.tscn" id="3"]

[node name="Level" type="Node3D"]

[node name="Car" parent="." instance=ExtResource("1")]

[node name="Spare" parent="." instance=ExtResource("2")]

[node name="OtherCar" parent="." instance=ExtResource("3")]
)");
    const Ref<PackedScene> level = load("res://Levels/moved.tscn");
    ASSERT_TRUE(level.is_valid());
    // Nodes 1 and 3 name car files that were never written, old_car.tscn and older_car.tscn. Only
    // the uid can lead them to the loaded car.
    EXPECT_EQ(level->get_state()->get_node_instance(1), car);
    EXPECT_EQ(text(level->get_state()->get_node_instance(2)->get_path()), "res://Scenes/spare.tscn");
    EXPECT_EQ(level->get_state()->get_node_instance(3), car);
    EXPECT_TRUE(error_texts(runtime).empty());
    EXPECT_EQ(warnings(), std::vector<std::string>{"res://Levels/moved.tscn:4: ext_resource, invalid UID: "
                                                   "uid://bunknown0001 - using text path instead: "
                                                   "res://Scenes/spare.tscn"});
}

TEST_F(TextSceneTest, ResourcesAsTheEditorWritesThemKeepTheirStoredForm) {
    project.write("Data/floor_nav.tres", R"([gd_resource type="NavigationMesh" format=3 uid="uid://bnavfloor0001"]

[resource]
vertices = PackedVector3Array(-4.5, 0.5, -4.5, -4.5, 0.5, 4.5, 4.5, 0.5, 4.5, 4.5, 0.5, -4.5)
polygons = [PackedInt32Array(3, 0, 1), PackedInt32Array(3, 1, 2)]
agent_radius = 0.75
)");
    project.write("Levels/nav.tscn", R"([gd_scene load_steps=3 format=3]

[ext_resource type="NavigationMesh" uid="uid://bnavfloor0001" path="res://Data/floor_nav.tres" id="1_nav"]

[sub_resource type="CapsuleShape3D" id="CapsuleShape3D_c"]
radius = 0.4
height = 1.8

[node name="Level" type="Node3D"]

[node name="Region" type="NavigationRegion3D" parent="."]
navigation_mesh = ExtResource("1_nav")

[node name="Body" type="CollisionShape3D" parent="."]
shape = SubResource("CapsuleShape3D_c")
)");
    // Runs after both files are written, since the level refers to the mesh by uid and no warning
    // is expected below.
    learn_uids();
    const Ref<PackedScene> scene = load("res://Levels/nav.tscn");
    ASSERT_TRUE(scene.is_valid());
    Node *level = scene->instantiate();
    ASSERT_NE(level, nullptr);
    const Ref<NavigationMesh> mesh = level->get_node_or_null("Region")->get("navigation_mesh");
    ASSERT_TRUE(mesh.is_valid());
    EXPECT_EQ(text(mesh->get_path()), "res://Data/floor_nav.tres");
    ASSERT_EQ(mesh->get_vertices().size(), 4);
    // Twelve numbers make four vertices of three each, so vertex 2 is built from the seventh to
    // ninth numbers: 4.5, 0.5, 4.5.
    EXPECT_EQ(mesh->get_vertices()[2], Vector3(4.5, 0.5, 4.5));
    ASSERT_EQ(mesh->get_polygon_count(), 2);
    // The second polygon is (3, 1, 2), and its last entry is vertex 2.
    EXPECT_EQ(mesh->get_polygon(1)[2], 2);
    EXPECT_DOUBLE_EQ(mesh->get_agent_radius(), 0.75);
    const Ref<CapsuleShape3D> capsule = Object::cast_to<CollisionShape3D>(level->get_node_or_null("Body"))->get_shape();
    ASSERT_TRUE(capsule.is_valid());
    // 0.4 and 1.8 have no exact binary form, so they are compared with a tolerance. The 0.75 above
    // is exact and needs none.
    EXPECT_NEAR(capsule->get_radius(), 0.4, 1e-6);
    EXPECT_NEAR(capsule->get_height(), 1.8, 1e-6);
    EXPECT_TRUE(error_texts(runtime).empty());
    EXPECT_TRUE(warnings().empty());
    memdelete(level);
}

// A scene whose root instances another inherits it: the base's nodes, changed and added to.
TEST_F(TextSceneTest, AnInheritedSceneBuildsOnItsBase) {
    project.write("Scenes/car.tscn", CAR_SCENE);
    project.write("Scenes/race_car.tscn", R"([gd_scene load_steps=2 format=3]

[ext_resource type="PackedScene" uid="uid://bcar0000001" path="res://Scenes/car.tscn" id="1_base"]

[node name="RaceCar" instance=ExtResource("1_base")]
mass = 900.0

[node name="Wheel" parent="Body"]
visible = false

[node name="Wing" type="Node3D" parent="Body"]
)");
    // The scan makes the base's uid known, so the inherited scene finds it without the fallback
    // warning.
    learn_uids();
    const Ref<PackedScene> scene = load("res://Scenes/race_car.tscn");
    ASSERT_TRUE(scene.is_valid());
    Node *car = scene->instantiate();
    ASSERT_NE(car, nullptr);
    // The name comes from the inheriting file, the class from the base, because the root is
    // written with an instance and no type.
    EXPECT_EQ(car->get_name(), StringName("RaceCar"));
    EXPECT_EQ(text(car->get_class()), "RigidBody3D");
    // The inheriting scene's 900 wins over the base's 2.0.
    EXPECT_DOUBLE_EQ(Object::cast_to<RigidBody3D>(car)->get_mass(), 900.0);
    // Wheel is written without a type, so it changes the base's node rather than adding a new one.
    EXPECT_FALSE(Object::cast_to<Node3D>(car->get_node_or_null("Body/Wheel"))->is_visible());
    ASSERT_NE(car->get_node_or_null("Body/Wing"), nullptr);
    // Wing is added by the inheriting scene, so the root owns it.
    EXPECT_EQ(car->get_node_or_null("Body/Wing")->get_owner(), car);
    // The root reports the inheriting file as its scene, not the base it was built from.
    EXPECT_EQ(text(car->get_scene_file_path()), "res://Scenes/race_car.tscn");
    EXPECT_TRUE(error_texts(runtime).empty());
    EXPECT_TRUE(warnings().empty());
    memdelete(car);
}

TEST_F(TextSceneTest, MalformedFilesReportOneLineAndLoadNothing) {
    const std::string header = "[gd_scene load_steps=2 format=3 uid=\"uid://bbad00000001\"]\n\n";
    const std::string root = header + "[node name=\"A\" type=\"Node3D\"]\n";
    struct Case {
        const char *what;
        std::string text;
        int line;
        const char *message;
    };
    const Case cases[] = {
        {"truncated section", header + "[node name=\"A\" type=\"Node3D\"", 3,
         "Expected ']' at the end of the [node] line."},
        {"missing ]", header + "[node name=\"A\" type=\"Node3D\"\nvisible = false\n", 3,
         "Expected ']' at the end of the [node] line."},
        {"unknown ext_resource id", root + "metadata/x = ExtResource(\"9_nope\")\n", 4,
         "ExtResource(\"9_nope\") names no resource defined before it."},
        {"unknown sub_resource id", root + "metadata/x = [1,\nSubResource(\"Box_1\")]\n", 5,
         "SubResource(\"Box_1\") names no resource defined before it."},
        {"bad number", root + "visible = 1.2.3\n", 4, "Invalid number '1.2.3'."},
        {"unterminated string", root + "metadata/x = \"open\n\n", 4, "Unterminated string."},
        {"property before any section", "visible = true\n" + header, 1,
         "Expected a [gd_scene] or [gd_resource] header first."},
        {"property before any node", header + "visible = true\n" + root, 3,
         "Property 'visible' comes before any section it could belong to."},
        {"newer format", "[gd_scene format=4]\n[node name=\"A\" type=\"Node\"]\n", 1,
         "The file is of format 4, newer than the reader knows (3)."},
        {"instance placeholder", root + "[node name=\"B\" parent=\".\" instance_placeholder=\"res://b.tscn\"]\n", 4,
         "Node 'B' is an instance placeholder, which the layer does not load."},
        {"second root", root + "\n[node name=\"B\" type=\"Node\"]\n", 5,
         "Node 'B' has no parent, but the scene has its root already."},
        {"missing parent", root + "[node name=\"B\" type=\"Node\" parent=\"Nowhere/Deeper\"]\n", 4,
         "The parent 'Nowhere/Deeper' of node 'B' is not in the scene."},
        {"path as a name", root + "[node name=\"..\" type=\"Node\" parent=\".\"]\n", 4, "'..' is no valid node name."},
        {"node without type", root + "[node name=\"B\" parent=\".\"]\n", 4, "Node 'B' has no type."},
        {"twice the same node",
         root + "[node name=\"B\" type=\"Node\" parent=\".\"]\n[node name=\"B\" "
                "type=\"Node\" parent=\".\"]\n",
         5, "Node 'B' appears twice."},
        {"unknown section", root + "[spaceship name=\"B\"]\n", 4, "Unexpected section [spaceship]."},
        {"no nodes", header, 1, "The scene has no nodes."},
        {"empty", "", 1, "The file is empty."},
        {"duplicate sub_resource",
         header + "[sub_resource type=\"BoxShape3D\" id=\"1\"]\n[sub_resource "
                  "type=\"BoxShape3D\" id=\"1\"]\n",
         4, "Two [sub_resource] sections have the id '1'."},
        {"missing ext path", header + "[ext_resource type=\"Curve\" id=\"1\"]\n", 3,
         "The [ext_resource] '1' needs a path."},
        {"nul byte", "", 0, ""},
    };
    for (const Case &c : cases) {
        // Cleared for each row, so that the final check sees only the messages of this load.
        runtime.clear_log();
        std::string contents = c.text;
        std::string expected = "res://bad.tscn:" + std::to_string(c.line) + ": " + c.message;
        // This row is a marker whose contents are built here. The NUL is added as a std::string of
        // length 1, because a plain literal would end at it. The whole file is refused before any
        // line is read as a scene, so the message has no line number.
        if (std::string(c.what) == "nul byte") {
            contents = root + std::string(1, '\0') + "visible = false\n";
            expected = "Cannot load resource 'res://bad.tscn': The file holds a NUL byte: it is not text.";
        }
        project.write("bad.tscn", contents);
        // Whatever was built before the fault was found must be released again, so the number of
        // live objects has to return to this value.
        const int objects_before = ObjectDB::get_object_count();
        EXPECT_TRUE(load("res://bad.tscn").is_null()) << c.what;
        // A failed load must leave no cache entry. The rows share one path, so an entry left
        // behind could also answer for the next row.
        EXPECT_FALSE(ResourceLoader::get_singleton()->has_cached("res://bad.tscn")) << c.what;
        EXPECT_EQ(ObjectDB::get_object_count(), objects_before) << c.what;
        // Exactly one message is allowed; a follow-up error caused by the first would fail here.
        EXPECT_EQ(error_texts(runtime), std::vector<std::string>{expected}) << c.what;
    }
}

TEST_F(TextSceneTest, AResourceFileNeedsItsTypeAndOneResourceSection) {
    struct Case {
        const char *text;
        const char *error;
    };
    // When the [resource] section is absent there is no better place to point to, so the error
    // names the header's line. A second section is reported at its own line, 3. Node is a known
    // class but not a resource, which is refused at the [resource] line.
    const Case cases[] = {
        {"[gd_resource format=3]\n[resource]\n", "res://bad.tres:1: A [gd_resource] header needs the resource's type."},
        {"[gd_resource type=\"Curve\" format=3]\n", "res://bad.tres:1: The resource has no [resource] section."},
        {"[gd_resource type=\"Curve\" format=3]\n[resource]\n[resource]\n",
         "res://bad.tres:3: The file has a second [resource] section."},
        {"[gd_resource type=\"Curve\" format=3]\n[node name=\"A\" type=\"Node\"]\n",
         "res://bad.tres:2: A resource file has no [node] sections."},
        {"[gd_resource type=\"Node\" format=3]\n[resource]\n",
         "res://bad.tres:2: The resource is of class 'Node', which is no resource that can be made."},
    };
    for (const Case &c : cases) {
        runtime.clear_log();
        project.write("bad.tres", c.text);
        EXPECT_TRUE(load("res://bad.tres").is_null()) << c.text;
        EXPECT_EQ(error_texts(runtime), std::vector<std::string>{c.error}) << c.text;
    }
}

TEST_F(TextSceneTest, PathsOutsideTheProjectFolderAreRefused) {
    project.write("inside.tres", GRIP_CURVE);
    // Placed beside the project folder and named after it, so that runs with different project
    // folders do not write the same file.
    const std::filesystem::path outside =
        std::filesystem::path(project.root()).parent_path() /
        ("outside-" + std::filesystem::path(project.root()).filename().string() + ".tres");
    // The unnamed stream closes at the end of this statement, so the contents are on disk before
    // anything loads them.
    std::ofstream(outside) << GRIP_CURVE;
    // The link's own path lies within the project and its target is a valid curve. Only following
    // the link shows that it leads outside, so a check of the path text alone would let it
    // through.
    std::filesystem::create_symlink(outside, project.file("link.tres"));
    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {"res://../x.tres", "Cannot load resource: 'res://../x.tres' climbs out of the project folder."},
        {"res://a/../../x.tres", "Cannot load resource: 'res://a/../../x.tres' climbs out of the project folder."},
        {"../x.tres", "Cannot load resource: '../x.tres' climbs out of the project folder."},
        {"/etc/x.tres", "Cannot load resource: '/etc/x.tres' is an absolute path; res:// paths stay inside the "
                        "project folder."},
        {"res:///etc/x.tres", "Cannot load resource: 'res:///etc/x.tres' is an absolute path; res:// paths stay "
                              "inside the project folder."},
        {outside.string(), "Cannot load resource: '" + outside.string() +
                               "' is an absolute path; res:// paths stay inside the project folder."},
        {"user://save.tres", "Cannot load resource: 'user://save.tres': user:// paths are not supported."},
        {"http://example.com/x.tres", "Cannot load resource: 'http://example.com/x.tres': only res:// paths are read."},
        {"res://link.tres", "Cannot load resource: 'res://link.tres' leads outside the project folder."},
    };
    for (const Case &c : cases) {
        runtime.clear_log();
        EXPECT_TRUE(load(c.path.c_str()).is_null()) << c.path;
        EXPECT_EQ(error_texts(runtime), std::vector<std::string>{c.error}) << c.path;
    }
    // The same contents load from within the project, so the refusals above are due to the paths
    // and not to the data.
    EXPECT_TRUE(load("res://inside.tres").is_valid());
    // The file lies outside the project folder, so the test removes it itself.
    std::filesystem::remove(outside);
}

TEST_F(TextSceneTest, WrongTypesAreReportedAndUnknownPropertiesWarnedOnce) {
    project.write("props.tscn", R"([gd_scene format=3]

[ext_resource type="Curve" path="res://grip.tres" id="curve"]

[sub_resource type="BoxShape3D" id="1"]
size = "big"
margin_of_error = 3

[node name="Root" type="Node3D"]
transform = 5
bogus = 1

[node name="Other" type="Node3D" parent="."]
bogus = 2

[node name="Shape" type="CollisionShape3D" parent="."]
shape = ExtResource("curve")

[node name="Listener" type="Listener" parent="."]
channel/1 = "right"
unheard/1 = "nothing"
process_mode = 9
)");
    // Written after the scene that refers to it, which does no harm: nothing is read before the
    // load below. The reference goes by path alone, so no uid scan is needed.
    project.write("grip.tres", GRIP_CURVE);
    const Ref<PackedScene> scene = load("res://props.tscn");
    ASSERT_TRUE(scene.is_valid());
    // Two rounds show that the messages are not repeated with each instance: the lists below hold
    // one entry per fault after both.
    for (int round = 0; round < 2; round++) {
        Node *root = scene->instantiate();
        ASSERT_NE(root, nullptr);
        // A value of the wrong type is dropped and the property keeps its default, here the
        // identity transform. The shape stays null for the same reason.
        EXPECT_EQ(Object::cast_to<Node3D>(root)->get_transform(), Transform3D());
        EXPECT_TRUE(Object::cast_to<CollisionShape3D>(root->get_node_or_null("Shape"))->get_shape().is_null());
        EXPECT_EQ(Object::cast_to<Listener>(root->get_node_or_null("Listener"))->channels,
                  std::vector<String>{"right"});
        memdelete(root);
    }
    // Each error names the line of the property itself. In the last one the type is right, but 9
    // is outside the five listed choices.
    EXPECT_EQ(
        error_texts(runtime),
        (std::vector<std::string>{
            "res://props.tscn:6: Property 'size' of BoxShape3D takes Vector3, not String; the value is not applied.",
            "res://props.tscn:10: Property 'transform' of Node3D takes Transform3D, not int; the value is not "
            "applied.",
            "res://props.tscn:17: Property 'shape' of CollisionShape3D takes Shape3D, not Curve; the value is not "
            "applied.",
            "res://props.tscn:22: Property 'process_mode' of Listener takes one of Inherit,Pausable,When "
            "Paused,Always,Disabled, not 9; the value is not applied."}));
    EXPECT_EQ(warnings(),
              (std::vector<std::string>{
                  "res://props.tscn:7: Class 'BoxShape3D' has no property 'margin_of_error'; it is skipped.",
                  "res://props.tscn:11: Class 'Node3D' has no property 'bogus'; it is skipped.",
                  "res://props.tscn:21: Class 'Listener' has no property 'unheard/1'; it is skipped."}));
}

// What the editor writes for a laid-out menu and a see-through material: kept, not warned about, though nothing
// is laid out or drawn.
TEST_F(TextSceneTest, LayoutValuesFontSizesAndTransparencyAreStoredProperties) {
    project.write("menu.tscn", R"([gd_scene load_steps=3 format=3]

[sub_resource type="StandardMaterial3D" id="glass"]
transparency = 1
albedo_color = Color(0.4, 0.7, 1, 0.3)

[sub_resource type="SphereMesh" id="bubble"]
material = SubResource("glass")

[node name="Menu" type="Control"]
layout_mode = 3
anchors_preset = 15
offset_left = 48.0
offset_top = 40.0
offset_right = 600.0
offset_bottom = 120.0

[node name="Title" type="Label" parent="."]
layout_mode = 0
offset_right = 580.0
theme_override_font_sizes/font_size = 56
text = "ROVANEL"

[node name="Start" type="Button" parent="."]
offset_top = 160.0
theme_override_font_sizes/font_size = 24

[node name="Bubble" type="MeshInstance3D" parent="."]
mesh = SubResource("bubble")
)");
    const Ref<PackedScene> scene = load("res://menu.tscn");
    ASSERT_TRUE(scene.is_valid());
    Node *root = scene->instantiate();
    ASSERT_NE(root, nullptr);
    auto *menu = Object::cast_to<Control>(root);
    auto *title = Object::cast_to<Label>(root->get_node_or_null("Title"));
    auto *start = Object::cast_to<Button>(root->get_node_or_null("Start"));
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(start, nullptr);
    struct Offset {
        Control *control;
        Side side;
        const char *property;
        double expected;
    };
    // Each offset is read through the typed getter and by its property name, so the two ways must
    // agree. The left offset of the title is not in the file and has to be 0. Whole numbers like
    // these are exact in single precision too, so plain equality holds.
    for (const Offset &o :
         {Offset{menu, SIDE_LEFT, "offset_left", 48.0}, Offset{menu, SIDE_TOP, "offset_top", 40.0},
          Offset{menu, SIDE_RIGHT, "offset_right", 600.0}, Offset{menu, SIDE_BOTTOM, "offset_bottom", 120.0},
          Offset{title, SIDE_RIGHT, "offset_right", 580.0}, Offset{title, SIDE_LEFT, "offset_left", 0.0},
          Offset{start, SIDE_TOP, "offset_top", 160.0}}) {
        EXPECT_EQ(o.control->get_offset(o.side), o.expected) << o.property;
        EXPECT_EQ(double(o.control->get(o.property)), o.expected) << o.property;
    }
    // These two are read back by name to show that the written numbers are kept.
    EXPECT_EQ(int64_t(menu->get("layout_mode")), 3);
    EXPECT_EQ(int64_t(menu->get("anchors_preset")), 15);
    EXPECT_EQ(int64_t(title->get("layout_mode")), 0);
    EXPECT_TRUE(title->has_theme_font_size_override("font_size"));
    EXPECT_EQ(int64_t(title->get("theme_override_font_sizes/font_size")), 56);
    EXPECT_EQ(int64_t(start->get("theme_override_font_sizes/font_size")), 24);
    // The override belongs to the control that sets it; the parent menu has none.
    EXPECT_FALSE(menu->has_theme_font_size_override("font_size"));
    const Ref<Mesh> mesh = Object::cast_to<MeshInstance3D>(root->get_node_or_null("Bubble"))->get_mesh();
    const Ref<StandardMaterial3D> glass = mesh->get("material");
    ASSERT_TRUE(glass.is_valid());
    // The file's transparency = 1 is the enum's value for alpha blending, reached here through the
    // mesh that holds the material.
    EXPECT_EQ(glass->get_transparency(), BaseMaterial3D::TRANSPARENCY_ALPHA);
    EXPECT_EQ(warnings(), std::vector<std::string>());
    EXPECT_EQ(error_texts(runtime), std::vector<std::string>());

    // Set by name, the offsets reach their side alone; a nil override is taken away.
    start->set("offset_bottom", 210.0);
    EXPECT_EQ(start->get_offset(SIDE_BOTTOM), 210.0);
    // The top offset still has the 160 from the file after the bottom one was set.
    EXPECT_EQ(start->get_offset(SIDE_TOP), 160.0);
    // Assigning nil removes the override of 24 rather than storing an empty value.
    start->set("theme_override_font_sizes/font_size", Variant());
    EXPECT_FALSE(start->has_theme_font_size_override("font_size"));
    memdelete(root);
}

TEST_F(TextSceneTest, ANodeOfAnUnknownClassIsAPlaceholderAndTheSceneGoesOn) {
    project.write("unknown.tscn", R"([gd_scene format=3]

[sub_resource type="FancyShape3D" id="fancy"]
radius = 2.0

[node name="Root" type="Node3D"]

[node name="Turret" type="LaserTurret3D" parent="."]
transform = Transform3D(1, 0, 0, 0, 1, 0, 0, 0, 1, 4, 0, 0)
laser_power = 9000

[node name="Barrel" type="Node3D" parent="Turret"]

[node name="Plain" type="Node" parent="."]

[node name="Helper" type="Gizmo" parent="Plain"]

[node name="Shape" type="CollisionShape3D" parent="."]
shape = SubResource("fancy")
)");
    const Ref<PackedScene> scene = load("res://unknown.tscn");
    ASSERT_TRUE(scene.is_valid());
    EXPECT_EQ(scene->get_state()->get_node_type(1), StringName("LaserTurret3D"));
    // An unknown sub-resource class counts as an error, since whatever refers to it gets null. An
    // unknown node class only warns, because another node takes its place.
    EXPECT_EQ(error_texts(runtime),
              (std::vector<std::string>{"Cannot get class 'FancyShape3D'.",
                                        "res://unknown.tscn:3: The sub-resource 'fancy' is of unknown class "
                                        "'FancyShape3D'; what refers to it gets null."}));
    EXPECT_EQ(warnings(), (std::vector<std::string>{
                              "res://unknown.tscn:8: Node 'Turret' is of class 'LaserTurret3D', which cannot be "
                              "made; a Node3D takes its place.",
                              "res://unknown.tscn:16: Node 'Helper' is of class 'Gizmo', which cannot be made; "
                              "a Node takes its place."}));
    // Separates the messages of loading, checked above, from those of instantiating, checked
    // below.
    runtime.clear_log();
    Node *root = scene->instantiate();
    ASSERT_NE(root, nullptr);
    const Node3D *turret = Object::cast_to<Node3D>(root->get_node_or_null("Turret"));
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(text(turret->get_class()), "Node3D");
    EXPECT_EQ(turret->get_transform().origin, Vector3(4, 0, 0));
    EXPECT_NE(root->get_node_or_null("Turret/Barrel"), nullptr);
    EXPECT_EQ(text(root->get_node_or_null("Plain/Helper")->get_class()), "Node");
    // Each node of an unknown class gives one error and one warning when instantiated. The shape
    // that refers to the unknown sub-resource adds nothing here, as it was reported during the
    // load.
    EXPECT_EQ(error_texts(runtime),
              (std::vector<std::string>{"Cannot get class 'LaserTurret3D'.", "Cannot get class 'Gizmo'."}));
    EXPECT_EQ(warnings(),
              (std::vector<std::string>{
                  "Node Turret of type LaserTurret3D cannot be created. A placeholder will be created instead.",
                  "Node Helper of type Gizmo cannot be created. A placeholder will be created instead."}));
    memdelete(root);
}

} // namespace
