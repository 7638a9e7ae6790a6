#pragma once

#include <godot_cpp/variant/string.hpp>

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

    class Collector {
    public:
        Collector();
        virtual ~Collector();
        Collector(const Collector &) = delete;
        Collector &operator=(const Collector &) = delete;
        const std::vector<Problem> &problems() const { return collected; }

        // What the files use that the layer does not play; a collector that sums it up takes these.
        // A class kept inert, made.
        virtual void inert_object(const godot::String &) {}
        // A property kept without effect, of an inert class or of a simulated one.
        virtual void inert_property(const godot::String &, const godot::String &, bool) {}
        virtual void unknown_property(const godot::String &, const godot::String &) {}
        virtual void unknown_class(const godot::String &) {}
        // A script given to an object, which does not run.
        virtual void script_used(const godot::String &) {}
        // An imported model instanced as its placeholder.
        virtual void model_instanced(const godot::String &) {}
        // A resource that did not load, and where ("path:line") it is referred to.
        virtual void not_loaded(const godot::String &, const godot::String &) {}

    private:
        friend class ReadDiagnostics;
        std::vector<Problem> collected;
        Collector *outer = nullptr;
    };

    static void error(const godot::String &p_path, int p_line, const godot::String &p_message);
    static void warning(const godot::String &p_path, int p_line, const godot::String &p_message);
    // A warning of p_text (a whole line) unless one with p_key has been given in this runtime.
    static void warning_once(const godot::String &p_key, const godot::String &p_text);
    // Each runtime warns afresh.
    static void forget_warnings();
    // A message longer than this loses its middle, so that no input, however long, fills the log.
    static constexpr int64_t MAX_MESSAGE_LENGTH = 400;
    static godot::String format(const godot::String &p_path, int p_line, const godot::String &p_message);
    // Text of the file as a message quotes it: its first characters, with "..." when it is longer.
    static constexpr int64_t MAX_QUOTED_LENGTH = 64;
    static godot::String excerpt(const godot::String &p_input);

    // Whether a Collector lives, so that what only it takes need not be worked out otherwise.
    static bool is_collecting();
    // Handed to the innermost Collector; nothing when there is none.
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
