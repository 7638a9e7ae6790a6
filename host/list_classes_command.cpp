/*
 * Loads the extension into an engine session for the project, then prints each class the extension
 * registered beside the parent that ClassDB reports for it.
 */
#include "list_classes_command.h"

#include "engine_session.h"

#include <godot_cpp/core/class_db.hpp>

#include <cstdio>

namespace host {

int run_list_classes(const HostOptions &options) {
    engine::RuntimeOptions runtime_options;
    runtime_options.project_root = options.project_dir;
    EngineSession session(runtime_options);
    std::string error;
    // A failed load ends the command with status 1 before any class is printed.
    if (!session.load_extension(options.library, error)) {
        std::fprintf(stderr, "rovanel-play: %s\n", error.c_str());
        return 1;
    }
    for (const std::string &name : session.runtime().extension_classes()) {
        const godot::String parent = godot::ClassDB::get_parent_class(godot::StringName(name.c_str()));
        std::printf("%s %s\n", name.c_str(), parent.utf8().get_data());
    }
    return 0;
}

} // namespace host
