#pragma once

#include <godot_cpp/variant/string.hpp>

#include <map>
#include <string>
#include <vector>

namespace engine {

// The problems found while reading text files, each one line "path:line: message". They go to the log as
// errors or warnings; while a Collector lives, they are also handed to it (a check of files reads them), with
// what the files use that the layer does not play.
class ReadDiagnostics {
public:
    struct Problem {
        bool is_error = false;
        std::string text;
    };

    struct Usage {
        // A class kept inert, or a simulated class some of whose properties are kept without effect: the objects
        // made of it and how often each such property is set.
        struct ClassUse {
            bool simulated = false;
            int objects = 0;
            std::map<std::string, int> properties;
        };
        std::map<std::string, ClassUse> kept_inert;
        // "Class.property".
        std::map<std::string, int> unknown_properties;
        std::map<std::string, int> unknown_classes;
        // Scripts that do not run, and how many objects use each.
        std::map<std::string, int> scripts;
        // Imported models, which a placeholder node stands in for, and how many times each is instanced.
        std::map<std::string, int> models;
        // Resources that did not load, and where each is referred to.
        std::map<std::string, std::vector<std::string>> not_loaded;
    };

    class Collector {
    public:
        Collector();
        ~Collector();
        Collector(const Collector &) = delete;
        Collector &operator=(const Collector &) = delete;
        const std::vector<Problem> &problems() const { return collected; }
        const Usage &usage() const { return used; }

    private:
        friend class ReadDiagnostics;
        std::vector<Problem> collected;
        Usage used;
        Collector *outer = nullptr;
    };

    static void error(const godot::String &p_path, int p_line, const godot::String &p_message);
    static void warning(const godot::String &p_path, int p_line, const godot::String &p_message);
    // A warning of p_text (a whole line) unless one with p_key has been given in this runtime.
    static void warning_once(const godot::String &p_key, const godot::String &p_text);
    // Each runtime warns afresh.
    static void forget_warnings();
    static godot::String format(const godot::String &p_path, int p_line, const godot::String &p_message);

    // What the innermost Collector sums up; nothing when there is none.
    static void note_inert_object(const godot::String &p_class);
    static void note_inert_property(const godot::String &p_class, const godot::String &p_property, bool p_simulated);
    static void note_unknown_property(const godot::String &p_class, const godot::String &p_property);
    static void note_unknown_class(const godot::String &p_class);
    static void note_script(const godot::String &p_path);
    static void note_model(const godot::String &p_path);
    static void note_not_loaded(const godot::String &p_path, const godot::String &p_where);

private:
    static void report(bool p_is_error, const godot::String &p_text);
};

} // namespace engine
