/*
 * Loads the extension into fresh engine runtimes and checks which classes it registers, in what
 * order, and for how long. The order test walks game_classes beside the runtime's own list, and
 * the editor test compares the sizes. Each test creates its own Runtime, and the registrations end
 * with it, so nothing but the constant table is shared.
 */
#include "extension_entry.h"

#include <engine/runtime.hpp>
#include <godot_cpp/core/class_db.hpp>

#include <gtest/gtest.h>

using namespace godot;

namespace {

struct ClassAndParent {
    const char *name;
    const char *parent;
};

// Every class the extension registers, with its parent, in registration order.
const ClassAndParent game_classes[] = {
    {"GameMode", "Resource"},      {"GameRoot3D", "Node"},      {"GameState", "Resource"},
    {"Level3D", "Node3D"},         {"PlayerInput", "Node"},     {"SpawnPoint3D", "Node3D"},
    {"CarPhysics", "RigidBody3D"}, {"CarPlayer", "CarPhysics"}, {"KeyHuntGameMode", "GameMode"},
    {"KeyPickup", "Area3D"},       {"GameUI", "CanvasLayer"},   {"MenuUI", "CanvasLayer"},
    {"EndScreen", "CanvasLayer"},  {"ExitDoor", "Node3D"},      {"ExitTrigger", "Area3D"},
};

TEST(Registration, OnlyTheSceneLevelRegisters) {
    engine::Runtime runtime;
    for (ModuleInitializationLevel level :
         {MODULE_INITIALIZATION_LEVEL_CORE, MODULE_INITIALIZATION_LEVEL_SERVERS, MODULE_INITIALIZATION_LEVEL_EDITOR}) {
        // Called directly rather than through load_extension, so each level is tried by itself.
        initialize_module(level);
        EXPECT_TRUE(runtime.extension_classes().empty()) << "level " << level;
    }
}

TEST(Registration, ClassesAndParentsInOrder) {
    engine::Runtime runtime;
    ASSERT_TRUE(runtime.load_extension(&rovanel_library_init));
    const std::vector<std::string> registered = runtime.extension_classes();
    // Must stop the test on a mismatch: the loop indexes game_classes by the registered count and
    // would read past its end.
    ASSERT_EQ(registered.size(), std::size(game_classes));
    for (size_t i = 0; i < registered.size(); i++) {
        EXPECT_EQ(registered[i], game_classes[i].name);
        EXPECT_EQ(ClassDB::get_parent_class(game_classes[i].name), StringName(game_classes[i].parent));
        // The Variant holds a reference to a new resource; a new node is the caller's to free.
        const Variant instance = ClassDB::instantiate(game_classes[i].name);
        Object *object = instance;
        ASSERT_NE(object, nullptr) << game_classes[i].name;
        EXPECT_EQ(object->get_class(), String(game_classes[i].name));
        // Resources are RefCounted and go with the Variant, so deleting one here would free it
        // twice. Plain nodes would leak without this.
        if (Object::cast_to<RefCounted>(object) == nullptr) {
            memdelete(object);
        }
    }
}

TEST(Registration, EditorStartRegistersTheSameClassesOnce) {
    engine::RuntimeOptions options;
    options.editor_hint = true;
    engine::Runtime runtime(options);
    runtime.set_echo(false);
    ASSERT_TRUE(runtime.load_extension(&rovanel_library_init));
    EXPECT_EQ(runtime.extension_classes().size(), std::size(game_classes));
    EXPECT_TRUE(runtime.log().empty()) << "the editor level must not register anything twice";
}

// The inner block ends the runtime's life before the last two checks, which ask ClassDB after its
// destructor has run.
TEST(Registration, ClassesLeaveWithTheRuntime) {
    {
        engine::Runtime runtime;
        ASSERT_TRUE(runtime.load_extension(&rovanel_library_init));
        EXPECT_TRUE(ClassDB::class_exists("Level3D"));
    }
    EXPECT_FALSE(ClassDB::class_exists("Level3D"));
    EXPECT_FALSE(ClassDB::class_exists("GameMode"));
}

} // namespace
