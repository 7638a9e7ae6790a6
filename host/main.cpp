// rovanel-play: the headless player. Loads the game extension through the engine runtime.

#include <engine/runtime.hpp>
#include <godot_cpp/core/class_db.hpp>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct Options {
    std::string library = ROVANEL_DEFAULT_LIBRARY;
};

void print_usage() {
    std::fprintf(stderr, "usage: rovanel-play [--library PATH] [--list-classes]\n");
}

// Returns false on bad arguments, after saying what was wrong.
bool parse_options(int argc, char **argv, Options &options) {
    for (int i = 1; i < argc; i++) {
        const char *argument = argv[i];
        if (std::strcmp(argument, "--list-classes") == 0) {
            continue;
        }
        if (std::strcmp(argument, "--library") == 0 && i + 1 < argc) {
            options.library = argv[++i];
        } else {
            std::fprintf(stderr, "rovanel-play: unknown argument '%s'\n", argument);
            print_usage();
            return false;
        }
    }
    return true;
}

void list_classes(const engine::Runtime &runtime) {
    for (const std::string &name : runtime.extension_classes()) {
        const godot::String parent = godot::ClassDB::get_parent_class(godot::StringName(name.c_str()));
        std::printf("%s %s\n", name.c_str(), parent.utf8().get_data());
    }
}

} // namespace

int main(int argc, char **argv) {
    Options options;
    if (!parse_options(argc, argv, options)) {
        return 2;
    }
    engine::Runtime runtime;
    if (!runtime.load_extension(options.library)) {
        return 1; // the runtime has reported why
    }
    // Playing the game comes with the game's levels; until then the host shows what it loaded.
    list_classes(runtime);
    return 0;
}
