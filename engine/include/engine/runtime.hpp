#pragma once

#include <gdextension_interface.h>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/variant/node_path.hpp>
#include <godot_cpp/variant/string_name.hpp>
#include <godot_cpp/variant/vector2.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace godot {
class InputEvent;
class Node;
class SceneTree;
class Window;
} // namespace godot

namespace engine {

struct RuntimeOptions {
    std::string project_root;     // folder that res:// names; empty: none
    std::optional<uint64_t> seed; // default seed source for new generators
    int physics_ticks_per_second = 60;
    bool editor_hint = false;
};

struct LogLine {
    enum class Kind { Print, Warning, Error } kind;
    std::string text;
    uint64_t ticks_msec;
    // Where an error or warning was raised, "function (file:line)"; empty for prints.
    std::string location;
};

// A problem a check of files found: "path:line: message".
struct FileProblem {
    enum class Kind { Warning, Error } kind;
    std::string text;
};

// What the checked files use that the headless runtime does not play.
struct CheckSummary {
    // A class kept inert (or, when simulated, a class some of whose properties are kept without effect): the
    // objects the files make of it and how often they set each property kept inert.
    struct ClassUse {
        bool simulated = false;
        int objects = 0;
        std::map<std::string, int> properties;
    };
    std::map<std::string, ClassUse> kept_inert;
    // What no class takes ("Class.property"), and classes the layer cannot make.
    std::map<std::string, int> unknown_properties;
    std::map<std::string, int> unknown_classes;
    // Scripts, none of which run, with the number of objects that use each.
    std::map<std::string, int> scripts;
    // Imported models, each instanced as one placeholder node, with the number of instances.
    std::map<std::string, int> models;
    // Resources that did not load, with the places ("path:line") that refer to each.
    std::map<std::string, std::vector<std::string>> not_loaded;
};

struct CheckReport {
    // Whether every file read, with no error.
    bool ok = true;
    int files = 0;
    std::vector<FileProblem> problems;
    CheckSummary summary;
};

// The headless engine for hosts and tests: one alive at a time; owns the tree, servers, clock and log.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime &) = delete;
    Runtime &operator=(const Runtime &) = delete;

    // The runtime currently alive, or null.
    static Runtime *current();

    bool load_extension(const std::string &library_path,
                        const std::string &entry_symbol = "rovanel_library_init"); // dlopen + entry symbol
    bool load_extension(GDExtensionInitializationFunction entry);                  // statically linked
    // Loads the extension of each .gdextension file in the project folder, as the engine does at start-up: the
    // library its [libraries] picks by the engine's rule (every tag of the key a feature, the most tags winning,
    // the first on a tie) for the runtime's features: its platform and architecture, debug or release as it was
    // built, template, single and its own tag "headless_layer", which the engine never has. A project with no
    // such file has none to load. False, reported, when one is malformed, names no library for the runtime, or
    // its library does not load.
    bool load_project_extensions();
    // The classes the loaded extensions registered, in registration order.
    std::vector<std::string> extension_classes() const;

    godot::SceneTree *tree();
    godot::Window *root();

    // Reads <project_root>/project.godot: its settings, the input map of its [input] and its physics tick
    // rate, which wins over RuntimeOptions::physics_ticks_per_second. False, reported, when there is no
    // project folder or its project.godot is missing, malformed or of a newer config_version.
    bool load_project();
    bool project_loaded() const;
    // The scene application/run/main_scene names, instantiated and added to the root; the project is loaded
    // first when it is not yet. Null, reported, when it is unset, missing or malformed.
    godot::Node *instance_main_scene();
    // Reads the named project.godot, scene and resource files (each such file of a named folder) without
    // running anything, and reports each problem. Paths are files of the machine inside the project folder,
    // or res:// paths.
    CheckReport check_files(const std::vector<std::string> &paths);

    void iterate(int frames = 1); // physics frame + idle frame, clock advances
    void physics_frame();
    void idle_frame();

    // Whether the game called SceneTree::quit, and the exit code it gave.
    bool quit_requested() const;
    int exit_code() const;

    // Frames finished so far, and whether a physics frame is running: the frames input counts in.
    uint64_t physics_frames() const;
    uint64_t process_frames() const;
    bool in_physics_frame() const;

    // A player's input, dispatched to the tree at once, before the call returns.
    void press_action(const godot::StringName &action);
    void release_action(const godot::StringName &action);
    void mouse_motion(godot::Vector2 relative);
    void input_event(const godot::Ref<godot::InputEvent> &event);
    // A click on the button at the path: button_down, then pressed and button_up, and true. A path that
    // names no node, no BaseButton, or a button hidden in the tree, disabled or paused gives one error
    // line with the path and the reason, emits nothing and gives false.
    bool press_button(const godot::NodePath &absolute_path);

    uint64_t ticks_msec() const;
    uint64_t ticks_usec() const;
    void advance_clock_msec(uint64_t msec);
    int physics_ticks_per_second() const;

    void set_editor_hint(bool value);
    bool editor_hint() const;

    // Seed for the next new random generator: drawn from the fixed seed when one is set.
    uint64_t next_generator_seed();

    // Times the calls into extension code (the engine callbacks of extension objects, the bound methods and
    // callables of extension classes), nested calls once; off by default. Turning it on starts a new total.
    void set_profiling(bool enabled);
    bool profiling() const;
    // Microseconds spent in extension code since profiling was last turned on.
    double extension_time_usec() const;

    const std::vector<LogLine> &log() const;
    void clear_log();
    // Whether log lines are echoed to the process's output as they arrive (on by default).
    void set_echo(bool value);

private:
    struct State;
    std::unique_ptr<State> state;
};

// A new uid as the editor makes one: a random non-negative 63-bit id, written "uid://" and base 34 with the digits
// a-y then 0-8. Needs no runtime.
std::string new_uid();

} // namespace engine
