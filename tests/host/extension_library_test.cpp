#include "core/extension/gdextension_file.h"
#include "support/host_process.h"
#include "support/temp_project.h"

#include <engine/runtime.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using engine::GDExtensionFile;
using godot::String;

namespace {

GDExtensionFile bundled_extension_file() {
    GDExtensionFile file;
    const std::string text = HostProcess::read(std::string(ROVANEL_GAME_DIR) + "/rovanel.gdextension");
    EXPECT_TRUE(file.read(String::utf8(text.c_str()), "res://rovanel.gdextension"));
    return file;
}

bool has_runtime_tag(const GDExtensionFile::Library &p_library) {
    for (const String &tag : p_library.tags) {
        if (tag == GDExtensionFile::RUNTIME_TAG) {
            return true;
        }
    }
    return false;
}

// The engine, whatever it runs on, never picks the headless library: opening game/ in the editor or running an
// export loads the library built against the real binding.
TEST(ExtensionLibrary, TheEngineNeverPicksTheHeadlessLibrary) {
    const GDExtensionFile file = bundled_extension_file();
    int picked = 0;
    for (const char *platform : {"linux", "windows", "macos", "android", "ios", "web"}) {
        for (const char *architecture : {"x86_64", "arm64", "x86_32", "arm32", "rv64", "wasm32"}) {
            for (const char *build : {"debug", "release"}) {
                for (const char *kind : {"editor", "template"}) {
                    for (const char *precision : {"single", "double"}) {
                        const GDExtensionFile::Library *library =
                            file.select({platform, architecture, build, kind, precision});
                        if (library != nullptr) {
                            EXPECT_FALSE(has_runtime_tag(*library)) << library->path.utf8().get_data();
                            picked++;
                        }
                    }
                }
            }
        }
    }
    // Linux, Windows and macOS on x86_64 and arm64, each debug and release, editor and template, in both
    // precisions.
    EXPECT_EQ(picked, 3 * 2 * 2 * 2 * 2);
    const GDExtensionFile::Library *editor = file.select({"linux", "x86_64", "debug", "editor", "single"});
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->path, String("res://bin/librovanel.linux.template_debug.x86_64.so"));
}

// The runtime picks the library this build wrote, by the same rule.
TEST(ExtensionLibrary, TheRuntimePicksTheLibraryThisBuildWrites) {
    const GDExtensionFile file = bundled_extension_file();
    const GDExtensionFile::Library *library = file.select(GDExtensionFile::runtime_features());
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(has_runtime_tag(*library));
    EXPECT_EQ(std::filesystem::path(library->path.utf8().get_data()).filename(),
              std::filesystem::path(ROVANEL_GAME_LIBRARY).filename());
}

// The runtime loads what a project's .gdextension picks for it; the key the engine would pick names no file here.
TEST(ExtensionLibrary, TheRuntimeLoadsTheProjectsExtension) {
    TempProject project;
    project.write("project.godot", "config_version=5\n");
    project.write("addons/game/game.gdextension",
                  "[configuration]\n\nentry_symbol = \"rovanel_library_init\"\ncompatibility_minimum = \"4.2\"\n\n"
                  "[libraries]\n\ndebug = \"missing.so\"\nrelease = \"missing.so\"\ntemplate.headless_layer = \"" +
                      std::string(ROVANEL_GAME_LIBRARY) + "\"\n");
    engine::RuntimeOptions options;
    options.project_root = project.root();
    {
        engine::Runtime runtime(options);
        runtime.set_echo(false);
        ASSERT_TRUE(runtime.load_project_extensions());
        EXPECT_EQ(runtime.extension_classes().size(), 24u);
    }

    project.write("addons/game/game.gdextension",
                  "[configuration]\n\nentry_symbol = \"rovanel_library_init\"\ncompatibility_minimum = \"4.2\"\n\n"
                  "[libraries]\n\nlinux.editor = \"" +
                      std::string(ROVANEL_GAME_LIBRARY) + "\"\n");
    engine::Runtime runtime(options);
    runtime.set_echo(false);
    EXPECT_FALSE(runtime.load_project_extensions());
    ASSERT_FALSE(runtime.log().empty());
    EXPECT_EQ(runtime.log().front().text.rfind("No GDExtension library found for the runtime's features (", 0), 0u)
        << runtime.log().front().text;
    EXPECT_TRUE(runtime.extension_classes().empty());
}

} // namespace
