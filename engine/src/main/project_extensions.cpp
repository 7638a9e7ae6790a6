/*
 * Finds the .gdextension files under the project folder and gives the library chosen from each to
 * the ExtensionLoader. Each file is read and parsed, a library is selected by the runtime's
 * features, and its path is turned into one the machine can open. The first file that fails ends
 * the run, and the extensions loaded before it are not unloaded here.
 */
#include "main/project_extensions.h"

#include "core/extension/gdextension_file.h"
#include "core/io/project_folder.h"
#include "core/io/text_file.h"
#include "main/extension_loader.h"

#include <godot_cpp/core/error_macros.hpp>

namespace engine::project {

using godot::String;

namespace {

String joined(const std::vector<String> &p_words) {
    String text;
    for (const String &word : p_words) {
        // The comma goes in only once there is text before it, so a single word stands alone.
        text += (text.is_empty() ? String() : String(", ")) + word;
    }
    return text;
}

bool load_extension(const std::string &p_file, ExtensionLoader &p_loader, bool p_editor_hint) {
    String res_path;
    String text;
    String error;
    ERR_FAIL_COND_V_MSG(!ProjectFolder::from_file(p_file, res_path, error) || !TextFile::read(p_file, res_path, text, error),
                        false, "Cannot read the extension file: " + error);
    GDExtensionFile extension;
    if (!extension.read(text, res_path)) {
        return false;
    }
    const std::vector<String> features = GDExtensionFile::runtime_features();
    const GDExtensionFile::Library *library = extension.select(features);
    ERR_FAIL_NULL_V_MSG(library, false,
                        "No GDExtension library found for the runtime's features (" + joined(features) +
                            ") in configuration file: " + res_path);
    // A res:// path stays inside the project (other schemes are refused there); as in the engine, a path of the
    // machine may name a library anywhere.
    const String library_path = extension.resolve(*library);
    std::string library_file = library_path.utf8().get_data();
    ERR_FAIL_COND_V_MSG(library_path.find("://") >= 0 && !ProjectFolder::to_file(library_path, library_file, error),
                        false, "Cannot load the library of " + res_path + ": " + error);
    return p_loader.load_library(library_file, extension.get_entry_symbol().utf8().get_data(), p_editor_hint);
}

} // namespace

bool load_extensions(ExtensionLoader &p_loader, bool p_editor_hint) {
    const std::string &root = ProjectFolder::root();
    ERR_FAIL_COND_V_MSG(
        root.empty(), false,
        "Cannot load the project's extensions: no project folder is set (RuntimeOptions::project_root).");
    const auto is_extension_file = [](const std::filesystem::path &p_file) {
        return p_file.extension() == ".gdextension";
    };
    for (const std::string &file : ProjectFolder::find_files(root, is_extension_file)) {
        if (!load_extension(file, p_loader, p_editor_hint)) {
            return false;
        }
    }
    return true;
}

} // namespace engine::project
