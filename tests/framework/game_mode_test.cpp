/*
 * Checks that a GameMode can serve as a level's prototype: its properties are exposed to the
 * editor, a copy is independent where it must be, and setters accept null. The fixture loads the
 * extension into a fresh runtime and then registers ScoredMode, a subclass with one bound property
 * and one plain member. Duplicating a filled ScoredMode shows which of the two travels with the
 * copy. The game state needs a duplicate of its own, because a shallow copy shares its
 * sub-resources.
 */
#include "core/object/class_db_access.h"
#include "extension_entry.h"
#include "utils/game_mode.h"
#include "utils/level.h"

#include <engine/runtime.hpp>
#include <godot_cpp/core/class_db.hpp>

#include <gtest/gtest.h>

using namespace godot;

namespace {

// A mode subclass with a stored property and a plain member, as a level author would write one.
class ScoredMode : public GameMode {
    GDCLASS(ScoredMode, GameMode)

public:
    int score = 0;       // per-game count: not a property, so never copied
    double target = 1.0; // stored property

    double get_target() const { return target; }
    void set_target(double value) { target = value; }

protected:
    // The accessors are bound first because ADD_PROPERTY refers to them by name. Being a property
    // is what makes target part of a duplicate.
    static void _bind_methods() {
        ClassDB::bind_method(D_METHOD("get_target"), &ScoredMode::get_target);
        ClassDB::bind_method(D_METHOD("set_target", "value"), &ScoredMode::set_target);
        ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "target"), "set_target", "get_target");
    }
};

class GameModeCopy : public ::testing::Test {
protected:
    engine::Runtime runtime;

    void SetUp() override {
        // Has to come before the registration below: ScoredMode derives from GameMode, and ClassDB
        // needs the parent class first.
        ASSERT_TRUE(runtime.load_extension(&rovanel_library_init));
        ClassDB::register_class<ScoredMode>();
    }
};

TEST_F(GameModeCopy, PropertiesAreBoundWithResourceHints) {
    struct Case {
        const char *cls;
        const char *property;
        const char *hint_string;
    };
    const Case cases[] = {
        {"GameMode", "game_state", "GameState"},
        {"GameMode", "player_scene", "PackedScene"},
        {"Level3D", "game_mode_prototype", "GameMode"},
    };
    for (const Case &c : cases) {
        const engine::ClassDBAccess::PropertySetGet *property = engine::ClassDBAccess::get_property(c.cls, c.property);
        ASSERT_NE(property, nullptr) << c.property;
        EXPECT_EQ(property->info.type, Variant::OBJECT);
        EXPECT_EQ(property->info.hint, uint32_t(PROPERTY_HINT_RESOURCE_TYPE));
        EXPECT_EQ(property->info.hint_string, String(c.hint_string));
        EXPECT_EQ(property->info.usage, uint32_t(PROPERTY_USAGE_DEFAULT));
        // Accessor names follow from the property name: game_state expects set_game_state and
        // get_game_state.
        EXPECT_EQ(property->setter, StringName(String("set_") + c.property));
        EXPECT_EQ(property->getter, StringName(String("get_") + c.property));
    }
    // The inspector order: game_state before player_scene.
    const std::vector<PropertyInfo> list = engine::ClassDBAccess::get_property_list("GameMode", true);
    // Asserted, not just expected, since the next lines index the list.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, StringName("game_state"));
    EXPECT_EQ(list[1].name, StringName("player_scene"));
}

TEST_F(GameModeCopy, DuplicateKeepsClassAndStoredValuesButNotState) {
    Ref<ScoredMode> prototype;
    prototype.instantiate();
    Ref<GameState> state;
    state.instantiate();
    state->set_name("initial");
    Ref<PackedScene> player_scene;
    player_scene.instantiate();
    prototype->set_game_state(state);
    prototype->set_player_scene(player_scene);
    // 3.5 and the score of 9 both differ from the constructor's 1.0 and 0, so a value that was
    // copied can be told from one that was not.
    prototype->set_target(3.5);
    prototype->score = 9;

    // What the root does when it makes the active mode from a prototype.
    Ref<GameMode> copy = prototype->duplicate(false);
    ASSERT_TRUE(copy.is_valid());
    // Without this second duplicate the copy would hold the prototype's own state, and the
    // renaming further down would reach back into the prototype.
    copy->set_game_state(prototype->get_game_state()->duplicate(false));

    // Assigning to a Ref of the subclass casts, and leaves it null if the copy were a plain
    // GameMode.
    Ref<ScoredMode> scored = copy;
    ASSERT_TRUE(scored.is_valid()) << "the copy keeps the prototype's class";
    EXPECT_NE(scored.ptr(), prototype.ptr());
    EXPECT_EQ(scored->get_target(), 3.5);
    EXPECT_EQ(scored->score, 0) << "plain members start from the constructor";
    EXPECT_EQ(scored->get_player_scene(), player_scene) << "sub-resources are shared";
    ASSERT_TRUE(scored->get_game_state().is_valid());
    EXPECT_NE(scored->get_game_state(), state) << "the state is the mode's own";
    EXPECT_EQ(scored->get_game_state()->get_name(), String("initial"));

    // Changes the copy and then looks at the originals, which proves independence by behaviour and
    // not just by differing pointers.
    scored->get_game_state()->set_name("changed");
    scored->set_target(8.0);
    EXPECT_EQ(state->get_name(), String("initial"));
    EXPECT_EQ(prototype->get_target(), 3.5);
}

TEST_F(GameModeCopy, SettersStoreWhatTheyAreGivenIncludingNull) {
    Level3D *level = memnew(Level3D);
    Ref<GameMode> mode;
    mode.instantiate();
    // Goes through the bound property by name, while the null below goes through the C++ setter.
    level->set("game_mode_prototype", mode);
    EXPECT_EQ(level->get_game_mode_prototype(), mode);
    level->set_game_mode_prototype(Ref<GameMode>());
    EXPECT_TRUE(level->get_game_mode_prototype().is_null());
    // The level never enters a tree, so nothing else frees it.
    memdelete(level);
}

} // namespace
