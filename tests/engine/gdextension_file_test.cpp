#include "core/extension/gdextension_file.h"
#include "core/io/read_diagnostics.h"

#include <engine/runtime.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::GDExtensionFile;
using godot::String;

namespace {

const std::string CONFIGURATION =
    "[configuration]\n\nentry_symbol = \"game_init\"\ncompatibility_minimum = \"4.2\"\n\n";

std::vector<String> features(std::initializer_list<const char *> p_tags) {
    return std::vector<String>(p_tags.begin(), p_tags.end());
}

// Turns the selection into text so that a case can be a plain string: "none" stands for the null
// that select returns when no key fits. The UTF-8 buffer lives until the std::string has been
// built from it.
std::string chosen(const GDExtensionFile &p_file, const std::vector<String> &p_features) {
    const GDExtensionFile::Library *library = p_file.select(p_features);
    return library != nullptr ? p_file.resolve(*library).utf8().get_data() : "none";
}

class GDExtensionFileTest : public ::testing::Test {
protected:
    engine::Runtime runtime;

    GDExtensionFileTest() { runtime.set_echo(false); }

    // What reading the text reports, one "path:line: message" a problem.
    static std::vector<std::string> problems(const std::string &p_text, bool &r_read) {
        // Must exist before the read, as it gathers the problems reported while it is alive.
        const engine::ReadDiagnostics::Collector collector;
        GDExtensionFile file;
        // The tags are checked only after a successful read, so malformed text yields its syntax
        // problem and none about tags. r_read is true when both steps pass.
        r_read = file.read(String::utf8(p_text.c_str()), "res://addons/game.gdextension") && file.check_tags();
        std::vector<std::string> texts;
        for (const engine::ReadDiagnostics::Problem &problem : collector.problems()) {
            texts.push_back(problem.text);
        }
        return texts;
    }
};

// All tags must be features, the most tags win, the first read wins a tie; relative paths start at the file's folder.
// A key with a tag nobody has reads, and is never picked.
TEST_F(GDExtensionFileTest, PicksTheLibraryByTheEnginesRule) {
    GDExtensionFile file;
    // Calls read alone, without check_tags, which would refuse the 'steam' key. The assertion
    // stops the test here on failure, since the selections below need a complete file.
    ASSERT_TRUE(file.read(String::utf8((CONFIGURATION + R"([libraries]

linux = "bin/any_linux.so"
linux.x86_64 = "res://bin/first.so"
x86_64.linux = "res://bin/second.so"
linux.x86_64.debug = "/opt/game/debug.so"
linux.x86_64.headless_layer = "res://bin/headless.so"
linux.x86_64.release.steam = "res://bin/steam.so"
windows.x86_64.debug.editor = "res://bin/editor.dll"
)")
                                           .c_str()),
                          "res://addons/game.gdextension"));
    EXPECT_EQ(file.get_entry_symbol(), String("game_init"));
    EXPECT_EQ(file.get_compatibility_minimum(), (GDExtensionFile::Version{4, 2, 0}));
    struct Case {
        std::vector<String> features;
        const char *library;
    };
    // With linux, x86_64, debug and headless_layer, two keys match on three tags, and
    // linux.x86_64.debug wins because it is read before linux.x86_64.headless_layer. With release
    // in place of debug, the headless key's three tags beat the two of linux.x86_64. The windows
    // key needs editor, so a template build gets nothing.
    const Case cases[] = {
        {features({"linux", "arm64"}), "res://addons/bin/any_linux.so"},
        {features({"linux", "x86_64", "release"}), "res://bin/first.so"},
        {features({"linux", "x86_64", "debug", "editor"}), "/opt/game/debug.so"},
        {features({"linux", "x86_64", "debug", "headless_layer"}), "/opt/game/debug.so"},
        {features({"linux", "x86_64", "release", "headless_layer"}), "res://bin/headless.so"},
        {features({"windows", "x86_64", "debug", "template"}), "none"},
        {features({"windows", "x86_64", "debug", "editor"}), "res://bin/editor.dll"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(chosen(file, c.features), c.library) << String(c.features.front()).utf8().get_data();
    }
}

// What the engine refuses, and keys with tags neither the engine nor the runtime has, each at its line.
TEST_F(GDExtensionFileTest, ReportsProblemsByLine) {
    struct Case {
        const char *what;
        std::string text;
        std::vector<std::string> problems;
    };
    const std::string libraries = "[libraries]\n\nlinux.x86_64 = \"res://bin/game.so\"\n";
    const std::string at = "res://addons/game.gdextension:";
    const Case cases[] = {
        {"complete", CONFIGURATION + libraries, {}},
        {"no entry symbol",
         "[configuration]\ncompatibility_minimum = \"4.2.1\"\n\n" + libraries,
         {at + "1: [configuration] needs entry_symbol, the library's initialization function."}},
        {"no configuration",
         libraries,
         {at + "1: [configuration] needs entry_symbol, the library's initialization function.",
          at + "1: [configuration] needs compatibility_minimum, the oldest engine version the extension runs on "
               "(\"4.2\" or \"4.2.1\")."}},
        {"a number for a version",
         "[configuration]\nentry_symbol = \"game_init\"\ncompatibility_minimum = 4.2\n" + libraries,
         {at + "3: compatibility_minimum must be a version in quotes, \"major.minor\" or \"major.minor.patch\" "
               "(\"4.2\", \"4.2.1\"), not 4.2."}},
        {"four parts",
         "[configuration]\nentry_symbol = \"game_init\"\ncompatibility_minimum = \"4.2.1.1\"\n" + libraries,
         {at + "3: compatibility_minimum must be a version in quotes, \"major.minor\" or \"major.minor.patch\" "
               "(\"4.2\", \"4.2.1\"), not 4.2.1.1."}},
        {"too old",
         "[configuration]\nentry_symbol = \"game_init\"\ncompatibility_minimum = \"4.0\"\n" + libraries,
         {at + "3: compatibility_minimum 4.0.0 is older than 4.1.0, the oldest extension interface the engine loads."}},
        {"too new",
         "[configuration]\nentry_symbol = \"game_init\"\ncompatibility_minimum = \"4.3\"\n" + libraries,
         {at + "3: GDExtension only compatible with Godot version 4.3.0 or later, but this engine is 4.2.1."}},
        {"unknown tag",
         CONFIGURATION +
             "[libraries]\n\nlinux.x86_64 = \"a.so\"\nlinux.x86_64.steam = \"b.so\"\nlinux..x86_64 = \"c.so\"\n",
         {at + "9: 'linux.x86_64.steam': 'steam' is no feature tag the engine knows, nor the headless runtime's "
               "(headless_layer).",
          at + "10: 'linux..x86_64': '' is no feature tag the engine knows, nor the headless runtime's "
               "(headless_layer)."}},
        {"no library path",
         CONFIGURATION + "[libraries]\n\nlinux = 3\n",
         {at + "8: 'linux' must name a library file, in quotes."}},
        {"no libraries", CONFIGURATION + "[libraries]\n", {at + "6: [libraries] names no library."}},
        {"malformed", CONFIGURATION + "[libraries\n", {at + "6: Expected ']' at the end of the [libraries] line."}},
    };
    for (const Case &c : cases) {
        bool read = false;
        EXPECT_EQ(problems(c.text, read), c.problems) << c.what;
        // The result and the report must agree: a refusal without a message fails here, and so
        // does a message for text that was accepted.
        EXPECT_EQ(read, c.problems.empty()) << c.what;
    }
}

} // namespace
