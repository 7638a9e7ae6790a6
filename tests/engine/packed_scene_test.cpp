/*
 * Exercises packing a node tree into a PackedScene and building fresh trees from it, checking both
 * the recorded SceneState and the resulting nodes. Most tests build a small tree, pack it, then
 * inspect the state or instantiate it and compare paths, owners, properties and logged errors; the
 * tests of broken scenes instead write nodes straight into the state through SceneStateAccess. The
 * fixture's runtime collects the log that the error checks read. Trees are plain heap objects that
 * each test frees with memdelete, while scenes, meshes, shapes and materials are reference
 * counted.
 */
#include "scene/resources/scene_state_access.h"
#include "support/log_matchers.h"
#include "support/register_once.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/area3d.hpp>
#include <godot_cpp/classes/capsule_mesh.hpp>
#include <godot_cpp/classes/capsule_shape3d.hpp>
#include <godot_cpp/classes/collision_shape3d.hpp>
#include <godot_cpp/classes/mesh_instance3d.hpp>
#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/scene_state.hpp>
#include <godot_cpp/classes/standard_material3d.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/object.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

using namespace godot;

namespace {

// A scene root of the extension's own class that notes the notifications it gets.
class LevelRoot : public Node3D {
    GDCLASS(LevelRoot, Node3D)

public:
    // Kept in order of arrival, so a test can count how often one notification was received.
    std::vector<int> notifications;

protected:
    static void _bind_methods() {}
    void _notification(int p_what) { notifications.push_back(p_what); }
};

// The std::string copies the bytes before the temporary UTF-8 buffer dies at the end of the return
// statement, so the result is independent of p_string.
std::string text(const String &p_string) {
    return p_string.utf8().get_data();
}

// The owner is set only after the node is in the tree, because Godot accepts as owner only an
// ancestor of the node. A null owner leaves the node unowned, which keeps it out of a packed
// scene. The parent takes over the node, so the returned pointer is valid until that parent is
// freed.
template <class T> T *add_node(Node *p_parent, const char *p_name, Node *p_owner) {
    T *node = memnew(T);
    node->set_name(p_name);
    p_parent->add_child(node);
    node->set_owner(p_owner);
    return node;
}

Transform3D moved_to(real_t p_x, real_t p_y, real_t p_z) {
    return Transform3D().translated(Vector3(p_x, p_y, p_z));
}

Ref<PackedScene> pack(Node *p_root) {
    Ref<PackedScene> scene;
    scene.instantiate();
    // A failure is recorded without stopping, since gtest's ASSERT macros can't be used in a
    // function that returns a value.
    EXPECT_EQ(scene->pack(p_root), OK);
    return scene;
}

class PackedSceneTest : public ::testing::Test {
protected:
    // gtest makes a new fixture for each test, so every test starts with its own runtime.
    engine::Runtime runtime;

    void SetUp() override {
        runtime.set_echo(false);
        // The state stores a node's class by name, so LevelRoot has to be registered before a
        // scene holding one is instantiated.
        register_once<LevelRoot>();
    }
};

// Level (LevelRoot) / Track / Car (Node3D), Level / Sky, and a Helper the root does not own.
Node *build_level() {
    LevelRoot *level = memnew(LevelRoot);
    level->set_name("Level");
    level->set_transform(moved_to(0, 1, 0));
    Node *track = add_node<Node>(level, "Track", level);
    add_node<Node3D>(track, "Car", level)->set_transform(moved_to(5, 0, 2));
    Node *helper = add_node<Node>(track, "Helper", nullptr);
    // HelperChild is owned by the root although its parent is not. It is still expected to be left
    // out, because a node below an unrecorded parent has no place in the scene.
    add_node<Node>(helper, "HelperChild", nullptr)->set_owner(level);
    add_node<Node3D>(level, "Sky", level);
    return level;
}

} // namespace

// The expected list follows depth-first order: Level, Track, Car, Sky. Sky has no properties
// because its transform still equals the class default, while Level and Car were moved.
TEST_F(PackedSceneTest, PackRecordsOwnedNodesWithTheirChangedStoredProperties) {
    Node *level = build_level();
    const Ref<PackedScene> scene = pack(level);
    // The tree is freed before the state is read, so the checks below depend only on what the
    // scene recorded.
    memdelete(level);
    const Ref<SceneState> state = scene->get_state();

    struct Record {
        const char *type;
        const char *name;
        const char *path;
        const char *parent_path;
        std::vector<std::string> properties;
    };
    const Record expected[] = {
        {"LevelRoot", "Level", ".", "", {"transform"}},
        {"Node", "Track", "Track", ".", {}},
        {"Node3D", "Car", "Track/Car", "Track", {"transform"}},
        {"Node3D", "Sky", "Sky", ".", {}},
    };
    // Stops the test on a mismatch, because the loop uses the same index for the expected array.
    ASSERT_EQ(state->get_node_count(), int32_t(std::size(expected)));
    for (int32_t i = 0; i < state->get_node_count(); i++) {
        const Record &record = expected[i];
        EXPECT_EQ(state->get_node_type(i), StringName(record.type)) << record.name;
        EXPECT_EQ(state->get_node_name(i), StringName(record.name));
        EXPECT_EQ(text(String(state->get_node_path(i))), record.path);
        // With true as second argument the path of the parent is returned, so Car at Track/Car
        // gives Track.
        EXPECT_EQ(text(String(state->get_node_path(i, true))), record.parent_path) << record.name;
        EXPECT_TRUE(state->get_node_instance(i).is_null()) << record.name;
        std::vector<std::string> properties;
        for (int32_t p = 0; p < state->get_node_property_count(i); p++) {
            properties.push_back(text(String(state->get_node_property_name(i, p))));
        }
        EXPECT_EQ(properties, record.properties) << record.name;
    }
    // Node 2 is Car, and its only recorded property is the transform.
    EXPECT_EQ(Transform3D(state->get_node_property_value(2, 0)), moved_to(5, 0, 2));
    EXPECT_TRUE(error_texts(runtime).empty());
}

// The packed tree is kept alive until the end, so that the pointer comparisons are made between
// objects that exist at the same time and a reused address can't confuse them.
TEST_F(PackedSceneTest, InstantiateBuildsAFreshTreeOwnedByItsRoot) {
    Node *level = build_level();
    const Ref<PackedScene> scene = pack(level);
    // The path is set before instantiating because the new root takes its scene file path from the
    // scene.
    scene->set_path("res://scenes/level.scene_test");

    Node *copy = scene->instantiate();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, level);
    EXPECT_EQ(text(copy->get_class()), "LevelRoot");
    EXPECT_EQ(copy->get_owner(), nullptr);
    EXPECT_EQ(text(copy->get_scene_file_path()), "res://scenes/level.scene_test");
    const std::vector<int> &notifications = Object::cast_to<LevelRoot>(copy)->notifications;
    EXPECT_EQ(std::count(notifications.begin(), notifications.end(), int(Node::NOTIFICATION_SCENE_INSTANTIATED)), 1);

    struct Expected {
        const char *path;
        const char *type;
        const char *parent;
    };
    const Expected nodes[] = {
        {"Track", "Node", "."},
        {"Track/Car", "Node3D", "Track"},
        {"Sky", "Node3D", "."},
    };
    for (const Expected &e : nodes) {
        const Node *node = copy->get_node_or_null(e.path);
        ASSERT_NE(node, nullptr) << e.path;
        EXPECT_NE(node, level->get_node_or_null(e.path)) << e.path;
        EXPECT_EQ(text(node->get_class()), e.type) << e.path;
        EXPECT_EQ(node->get_parent(), copy->get_node_or_null(e.parent)) << e.path;
        EXPECT_EQ(node->get_owner(), copy) << e.path;
    }
    EXPECT_EQ(copy->get_child(0)->get_name(), StringName("Track"));
    EXPECT_EQ(copy->get_node_or_null("Track/Helper"), nullptr);
    EXPECT_EQ(copy->get_node<Node3D>("Track/Car")->get_transform(), moved_to(5, 0, 2));
    EXPECT_EQ(Object::cast_to<Node3D>(copy)->get_transform(), moved_to(0, 1, 0));

    // A second instance, made while the first still exists, must share no nodes with it.
    Node *second = scene->instantiate();
    EXPECT_NE(second->get_node_or_null("Track/Car"), copy->get_node_or_null("Track/Car"));
    memdelete(second);
    memdelete(copy);
    memdelete(level);
}

// Wheel is packed first, then placed twice in Car. The inner Hub nodes belong to their own wheel,
// while the wheel roots and the added Sticker belong to the car.
TEST_F(PackedSceneTest, AnInstancedSubSceneKeepsItsOwnOwners) {
    Node3D *wheel = memnew(Node3D);
    wheel->set_name("Wheel");
    wheel->set_transform(moved_to(1, 0, 0));
    add_node<Node3D>(wheel, "Hub", wheel);
    const Ref<PackedScene> wheel_scene = pack(wheel);
    memdelete(wheel);
    wheel_scene->set_path("res://scenes/wheel.scene_test");

    Node3D *car = memnew(Node3D);
    car->set_name("Car");
    Node *body = add_node<Node>(car, "Body", car);
    for (const char *name : {"FrontWheel", "RearWheel"}) {
        Node *instance = wheel_scene->instantiate();
        instance->set_name(name);
        body->add_child(instance);
        // Only the root of the instance gets a new owner; Hub keeps the wheel as its owner and is
        // therefore not recorded again by the car's scene.
        instance->set_owner(car);
    }
    // Overrides the packed position (1, 0, 0) on one wheel only, so that the other one shows the
    // case without changes.
    car->get_node<Node3D>("Body/FrontWheel")->set_transform(moved_to(2, 0, 0));
    add_node<Node>(car->get_node_or_null("Body/RearWheel"), "Sticker", car);
    const Ref<PackedScene> car_scene = pack(car);
    memdelete(car);

    const Ref<SceneState> state = car_scene->get_state();
    // The five are Car, Body, FrontWheel, RearWheel and Sticker, in that order; the two Hub nodes
    // come from the wheel scene.
    ASSERT_EQ(state->get_node_count(), 5);
    // An instanced node has no type of its own, since its class comes from the scene it refers to.
    EXPECT_EQ(state->get_node_type(2), StringName());
    EXPECT_EQ(state->get_node_instance(2), wheel_scene);
    ASSERT_EQ(state->get_node_property_count(2), 1);
    EXPECT_EQ(state->get_node_property_name(2, 0), StringName("transform"));
    // RearWheel sits at (1, 0, 0), which differs from the class default but equals the wheel
    // scene's value. Properties of an instance are compared with its scene, so nothing is
    // recorded.
    EXPECT_EQ(state->get_node_property_count(3), 0);
    EXPECT_EQ(text(String(state->get_node_path(4))), "Body/RearWheel/Sticker");

    Node *copy = car_scene->instantiate();
    ASSERT_NE(copy, nullptr);
    struct Owned {
        const char *path;
        const char *owner;
    };
    const Owned owners[] = {
        {"Body", "."},
        {"Body/FrontWheel", "."},
        {"Body/FrontWheel/Hub", "Body/FrontWheel"},
        {"Body/RearWheel", "."},
        {"Body/RearWheel/Hub", "Body/RearWheel"},
        {"Body/RearWheel/Sticker", "."},
    };
    for (const Owned &o : owners) {
        const Node *node = copy->get_node_or_null(o.path);
        ASSERT_NE(node, nullptr) << o.path;
        EXPECT_EQ(node->get_owner(), copy->get_node_or_null(o.owner)) << o.path;
    }
    EXPECT_EQ(text(copy->get_node_or_null("Body/FrontWheel")->get_scene_file_path()), "res://scenes/wheel.scene_test");
    EXPECT_EQ(copy->get_node<Node3D>("Body/FrontWheel")->get_transform(), moved_to(2, 0, 0));
    // With no override recorded, the position comes from the wheel scene.
    EXPECT_EQ(copy->get_node<Node3D>("Body/RearWheel")->get_transform(), moved_to(1, 0, 0));
    memdelete(copy);
}

// The scene has a valid state with zero nodes. Asking can_instantiate logs nothing, so the single
// expected error comes from the instantiate call.
TEST_F(PackedSceneTest, AnEmptySceneCannotBeInstantiated) {
    Ref<PackedScene> scene;
    scene.instantiate();
    EXPECT_FALSE(scene->can_instantiate());
    ASSERT_TRUE(scene->get_state().is_valid());
    EXPECT_EQ(scene->get_state()->get_node_count(), 0);
    EXPECT_EQ(scene->instantiate(), nullptr);
    EXPECT_EQ(error_texts(runtime), std::vector<std::string>{"Cannot instantiate a scene that has no nodes."});
}

// As the engine: the node becomes a placeholder of its parent's kind and the rest of the scene is built.
TEST_F(PackedSceneTest, ANodeThatCannotBeCreatedBecomesAPlaceholderOfItsParentsKind) {
    struct Case {
        const char *type;
        const char *parent_type;
        const char *placeholder;
        std::vector<std::string> errors;
    };
    // The second row has a Node3D root but a plain Node parent and expects Node, which shows that
    // the direct parent decides. Resource is an existing class that is no node, so it gives only
    // the warning and no class error.
    const Case cases[] = {
        {"NoSuchClass", "Node3D", "Node3D", {"Cannot get class 'NoSuchClass'."}},
        {"NoSuchClass", "Node", "Node", {"Cannot get class 'NoSuchClass'."}},
        {"Resource", "Node3D", "Node3D", {}},
    };
    for (const Case &c : cases) {
        // All cases share one runtime, so messages of the previous case must be dropped before the
        // exact comparisons below.
        runtime.clear_log();
        Ref<PackedScene> scene;
        scene.instantiate();
        const Ref<SceneState> state = scene->get_state();
        // Each call returns the index of the new node, which its children pass as parent; the root
        // has no parent and passes -1. Parents therefore have to be added first. The state is the
        // scene's own, so these nodes are what instantiate builds.
        const int32_t root = engine::SceneStateAccess::add_node(*state.ptr(), "Node3D", "Root", -1);
        const int32_t parent = engine::SceneStateAccess::add_node(*state.ptr(), c.parent_type, "Parent", root);
        const int32_t broken = engine::SceneStateAccess::add_node(*state.ptr(), c.type, "Broken", parent);
        // A plain Node has no visible property, yet the second case expects no further error for
        // it.
        engine::SceneStateAccess::add_node_property(*state.ptr(), broken, "visible", false);
        engine::SceneStateAccess::add_node(*state.ptr(), "Node", "Fine", broken);

        Node *copy = scene->instantiate();
        ASSERT_NE(copy, nullptr) << c.type;
        Node *placeholder = copy->get_node_or_null("Parent/Broken");
        ASSERT_NE(placeholder, nullptr) << c.type;
        EXPECT_EQ(text(placeholder->get_class()), c.placeholder) << c.type;
        EXPECT_EQ(placeholder->get_owner(), copy);
        EXPECT_NE(copy->get_node_or_null("Parent/Broken/Fine"), nullptr) << c.type;
        // Building the placeholder leaves the recorded type as it was.
        EXPECT_EQ(state->get_node_type(broken), StringName(c.type));
        EXPECT_EQ(error_texts(runtime), c.errors) << c.type;
        EXPECT_EQ(log_texts(runtime, engine::LogLine::Kind::Warning),
                  std::vector<std::string>{"Node Broken of type " + std::string(c.type) +
                                           " cannot be created. A placeholder will be created instead."});
        memdelete(copy);
    }
}

// Unlike an unknown class, a failing sub-scene yields no placeholder: the result is null, and both
// the inner and the outer failure are logged, in that order.
TEST_F(PackedSceneTest, AnInstancedSceneThatCannotBeBuiltFailsTheWholeScene) {
    Ref<PackedScene> empty;
    empty.instantiate();
    Ref<PackedScene> scene;
    scene.instantiate();
    const Ref<SceneState> state = scene->get_state();
    const int32_t root = engine::SceneStateAccess::add_node(*state.ptr(), "Node3D", "Root", -1);
    engine::SceneStateAccess::add_node(*state.ptr(), "Node", "Fine", root);
    engine::SceneStateAccess::add_node(*state.ptr(), StringName(), "Broken", root, empty);
    // Taken after the scenes are set up, so the later comparison shows that a failed build leaves
    // no nodes behind.
    const int objects_before = ObjectDB::get_object_count();

    EXPECT_EQ(scene->instantiate(), nullptr);
    EXPECT_EQ(ObjectDB::get_object_count(), objects_before);
    EXPECT_EQ(error_texts(runtime), (std::vector<std::string>{"Cannot instantiate a scene that has no nodes.",
                                                              "Cannot instantiate the scene that node 'Broken' "
                                                              "instances."}));
}

TEST_F(PackedSceneTest, PackingFailsWhenAnInstancedSceneIsGone) {
    Node *root = memnew(Node);
    // The file path marks the child as an instance of another scene, which packing has to load to
    // find what the child changed.
    add_node<Node>(root, "Gone", root)->set_scene_file_path("res://nowhere/gone.missing");
    Ref<PackedScene> scene;
    scene.instantiate();

    // Calls pack directly, since the helper of that name expects success. After the failure the
    // scene holds nothing to instantiate.
    EXPECT_EQ(scene->pack(root), ERR_CANT_OPEN);
    EXPECT_FALSE(scene->can_instantiate());
    EXPECT_EQ(error_texts(runtime),
              (std::vector<std::string>{
                  "Resource file not found: res://nowhere/gone.missing (expected type: PackedScene)",
                  "Cannot pack node 'Gone': its scene 'res://nowhere/gone.missing' cannot be loaded."}));
    memdelete(root);
}

namespace {

// Counts, per class, the copies made for a scene instance being set up, and notes the scene each was made for.
class SetupWatchedMaterial : public StandardMaterial3D {
    GDCLASS(SetupWatchedMaterial, StandardMaterial3D)

public:
    // Shared by all objects of the class, the original included, so a test resets it just before
    // the step it measures.
    static inline int setups = 0;
    // A plain pointer that doesn't keep the scene alive; compare it only while that instance
    // exists.
    static inline Node *last_scene = nullptr;

    SetupWatchedMaterial() {
        // Connecting in the constructor means that a copy, being a newly constructed object,
        // listens to its own signal.
        connect("setup_local_to_scene_requested", callable_mp(this, &SetupWatchedMaterial::on_setup));
    }

protected:
    static void _bind_methods() {}

private:
    void on_setup() {
        setups++;
        last_scene = get_local_scene();
    }
};

// A beam: a capsule mesh shown twice (the second instance a glow around it) and a capsule collision shape.
struct BeamParts {
    Ref<CapsuleMesh> mesh;
    Ref<CapsuleShape3D> shape;
    Ref<StandardMaterial3D> material;
};

// Both mesh instances get the same mesh object, which lets the tests check that sharing inside the
// beam survives instantiation. The parts outlive the freed tree through their references.
Ref<PackedScene> pack_beam(const BeamParts &p_parts) {
    Area3D *beam = memnew(Area3D);
    beam->set_name("Beam");
    for (const char *name : {"MeshInstance3D", "Glow"}) {
        add_node<MeshInstance3D>(beam, name, beam)->set_mesh(p_parts.mesh);
    }
    add_node<CollisionShape3D>(beam, "CollisionShape3D", beam)->set_shape(p_parts.shape);
    const Ref<PackedScene> scene = pack(beam);
    memdelete(beam);
    return scene;
}

Ref<CapsuleMesh> mesh_of(Node *p_beam, const char *p_path) {
    return p_beam->get_node<MeshInstance3D>(p_path)->get_mesh();
}

Ref<CapsuleShape3D> shape_of(Node *p_beam) {
    return p_beam->get_node<CollisionShape3D>("CollisionShape3D")->get_shape();
}

// Reaches the material through the mesh, so it returns whichever material that instance's mesh
// uses, copied or shared.
Ref<StandardMaterial3D> material_of(Node *p_beam) {
    return mesh_of(p_beam, "MeshInstance3D")->get_material();
}

} // namespace

TEST_F(PackedSceneTest, EachInstanceGetsItsOwnCopyOfWhatIsLocalToScene) {
    struct Case {
        bool mesh_local;
        bool shape_local;
        bool material_local;
        // A local-to-scene sub-resource is copied only inside a copy.
        bool material_copied;
    };
    // In the third row the material is local but its mesh is not. The mesh stays shared, so its
    // material is not copied either. In the second row the mesh is copied while both copies keep
    // using the one material.
    const Case cases[] = {
        {true, true, true, true},
        {true, true, false, false},
        {false, false, true, false},
        {false, true, false, false},
    };
    for (const Case &c : cases) {
        const std::string what = "mesh local " + std::to_string(c.mesh_local) + ", shape local " +
                                 std::to_string(c.shape_local) + ", material local " + std::to_string(c.material_local);
        BeamParts parts;
        parts.mesh.instantiate();
        parts.shape.instantiate();
        parts.material.instantiate();
        parts.mesh->set_material(parts.material);
        parts.mesh->set_local_to_scene(c.mesh_local);
        parts.shape->set_local_to_scene(c.shape_local);
        parts.material->set_local_to_scene(c.material_local);
        const Ref<PackedScene> scene = pack_beam(parts);
        // The scene holds the originals, so that each instance can copy them.
        EXPECT_EQ(scene->get_state()->get_node_property_value(1, 0), Variant(parts.mesh)) << what;

        Node *first = scene->instantiate();
        Node *second = scene->instantiate();
        // The changes go through the first instance only. Whether the second one sees them tells a
        // shared resource from a copied one.
        mesh_of(first, "MeshInstance3D")->set_height(8);
        shape_of(first)->set_height(8);
        material_of(first)->set_albedo(Color(1, 0, 0));

        // One copy is made per instance, not per use, so the glow follows its mesh.
        EXPECT_EQ(mesh_of(first, "Glow"), mesh_of(first, "MeshInstance3D")) << what;
        EXPECT_EQ(mesh_of(second, "MeshInstance3D") == parts.mesh, !c.mesh_local) << what;
        // The default height is 2. A copied mesh in the second instance keeps it, while a shared
        // one shows the 8 set through the first.
        EXPECT_EQ(mesh_of(second, "MeshInstance3D")->get_height(), c.mesh_local ? 2.0 : 8.0) << what;
        EXPECT_EQ(shape_of(second) == parts.shape, !c.shape_local) << what;
        EXPECT_EQ(shape_of(second)->get_height(), c.shape_local ? 2.0 : 8.0) << what;
        EXPECT_EQ(material_of(second) == parts.material, !c.material_copied) << what;
        EXPECT_EQ(material_of(second)->get_albedo(), c.material_copied ? Color(1, 1, 1) : Color(1, 0, 0)) << what;
        // The copies know their instance; the originals belong to no scene.
        EXPECT_EQ(mesh_of(second, "Glow")->get_local_scene(), c.mesh_local ? second : nullptr) << what;
        EXPECT_EQ(material_of(second)->get_local_scene(), c.material_copied ? second : nullptr) << what;
        EXPECT_EQ(parts.mesh->get_local_scene(), nullptr) << what;
        EXPECT_TRUE(mesh_of(first, "MeshInstance3D")->is_local_to_scene() == c.mesh_local) << what;
        memdelete(first);
        memdelete(second);
    }
    EXPECT_TRUE(error_texts(runtime).empty());
}

// The mesh is used by two nodes, yet its material is copied and set up once, and by then its local
// scene is already known.
TEST_F(PackedSceneTest, ACopyIsSetUpOnceItsInstanceIsBuiltAndForgetsItWhenItIsFreed) {
    register_once<SetupWatchedMaterial>();
    BeamParts parts;
    parts.mesh.instantiate();
    parts.shape.instantiate();
    parts.material = Ref<SetupWatchedMaterial>(memnew(SetupWatchedMaterial));
    parts.mesh->set_material(parts.material);
    parts.mesh->set_local_to_scene(true);
    parts.material->set_local_to_scene(true);
    const Ref<PackedScene> scene = pack_beam(parts);
    SetupWatchedMaterial::setups = 0;

    Node *beam = scene->instantiate();
    EXPECT_EQ(SetupWatchedMaterial::setups, 1);
    EXPECT_EQ(SetupWatchedMaterial::last_scene, beam);
    // This reference keeps the copy alive after the beam is freed, so the last check can show that
    // its scene pointer was cleared.
    const Ref<StandardMaterial3D> copy = material_of(beam);
    EXPECT_EQ(text(copy->get_class()), "SetupWatchedMaterial");
    memdelete(beam);
    EXPECT_EQ(copy->get_local_scene(), nullptr);
}
