// Inputs the fuzzers of fuzz/ found, reduced; each once made the readers misbehave.

#include "core/config/project_settings_access.h"
#include "support/log_matchers.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/animation.hpp>
#include <godot_cpp/classes/input_event_key.hpp>
#include <godot_cpp/classes/input_map.hpp>
#include <godot_cpp/classes/project_settings.hpp>
#include <godot_cpp/classes/resource_loader.hpp>
#include <godot_cpp/variant/typed_array.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace godot;

namespace {

const std::string FINDINGS = std::string(ROVANEL_TEST_DATA) + "/fuzz";

engine::RuntimeOptions findings_project() {
    engine::RuntimeOptions options;
    options.project_root = FINDINGS;
    return options;
}

class FuzzRegressionTest : public ::testing::Test {
protected:
    engine::Runtime runtime{findings_project()};

    FuzzRegressionTest() { runtime.set_echo(false); }

    bool read_project(const std::string &p_file) {
        std::ifstream stream(FINDINGS + "/" + p_file);
        const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        return engine::ProjectSettingsAccess::read(*ProjectSettings::get_singleton(), String::utf8(text.c_str()),
                                                   "res://project.godot");
    }
};

// An enum setter would have been handed a value its enum cannot hold.
TEST_F(FuzzRegressionTest, AnEnumPropertyRefusesAValueItDoesNotList) {
    const Ref<Animation> animation = ResourceLoader::get_singleton()->load("res://enum_out_of_range.tres");
    ASSERT_TRUE(animation.is_valid());
    EXPECT_EQ(animation->get_loop_mode(), Animation::LOOP_NONE);
    // One refused property does not cost the others: the resource is valid, the loop mode stays at
    // LOOP_NONE and the length is still set.
    EXPECT_DOUBLE_EQ(animation->get_length(), 0.5);
    // The whole log is compared, so the refusal has to be reported once, with file, line, allowed
    // names and value, and nothing else may be logged.
    EXPECT_EQ(error_texts(runtime),
              std::vector<std::string>{"res://enum_out_of_range.tres:5: Property 'loop_mode' of Animation takes one "
                                       "of None,Linear,Ping-Pong, not 5; the value is not applied."});
}

// Key codes come from devices and files: one the engine does not name is still a code.
TEST_F(FuzzRegressionTest, AKeyCodeOutsideTheNamedOnesIsKept) {
    ASSERT_TRUE(read_project("key_code_out_of_range.godot"));
    // The map is filled from the project settings, so the file has to be read before this call.
    InputMap::get_singleton()->load_from_project_settings();
    const TypedArray<InputEvent> events = InputMap::get_singleton()->action_get_events("accelerate");
    ASSERT_EQ(events.size(), 1);
    const Ref<InputEventKey> key = events[0];
    ASSERT_TRUE(key.is_valid());
    // Compared as integers, so that the check does not depend on Key having a name for the number.
    EXPECT_EQ(int64_t(key->get_keycode()), 9956859);
    EXPECT_EQ(int64_t(key->get_physical_keycode()), -1);
    EXPECT_TRUE(error_texts(runtime).empty());
}

} // namespace
