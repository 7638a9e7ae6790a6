/*
 * Formats problems found in files, sends them to the log and hands them to the innermost living
 * Collector. error and warning build their line with format and warning_once takes a finished one;
 * all three end in report. The note_ methods skip the log and only call the matching virtual
 * method of that Collector. Two pieces of process-wide state lie behind this: the pointer to the
 * innermost Collector and the set of warning keys already used.
 */
#include "core/io/read_diagnostics.h"

#include "core/string/print_output.h"

#include <set>

namespace engine {

namespace {

ReadDiagnostics::Collector *innermost_collector = nullptr;

std::set<godot::String> &warned_keys() {
    static std::set<godot::String> keys;
    return keys;
}

} // namespace

// Each Collector remembers the one it displaces, which makes a stack linked through outer.
ReadDiagnostics::Collector::Collector() : outer(innermost_collector) {
    innermost_collector = this;
}

ReadDiagnostics::Collector::~Collector() {
    // Puts back the displaced Collector, so Collectors must be destroyed in the reverse order of
    // their making; otherwise the pointer could name a dead one.
    innermost_collector = outer;
}

godot::String ReadDiagnostics::format(const godot::String &p_path, int p_line, const godot::String &p_message) {
    const godot::String place = p_path + ":" + godot::String::num_int64(p_line) + ": ";
    if (p_message.length() <= MAX_MESSAGE_LENGTH) {
        return place + p_message;
    }
    // A message of 1000 characters keeps its first 200 and last 200 with " ... " between, 405 in
    // all; one of exactly 400 stays whole. The path in front is not counted.
    const int64_t kept = MAX_MESSAGE_LENGTH / 2;
    return place + p_message.substr(0, kept) + " ... " + p_message.substr(p_message.length() - kept);
}

godot::String ReadDiagnostics::excerpt(const godot::String &p_input) {
    // A text of 65 characters becomes its first 64 and "...".
    return p_input.length() <= MAX_QUOTED_LENGTH ? p_input : p_input.substr(0, MAX_QUOTED_LENGTH) + "...";
}

void ReadDiagnostics::error(const godot::String &p_path, int p_line, const godot::String &p_message) {
    report(true, format(p_path, p_line, p_message));
}

void ReadDiagnostics::warning(const godot::String &p_path, int p_line, const godot::String &p_message) {
    report(false, format(p_path, p_line, p_message));
}

void ReadDiagnostics::warning_once(const godot::String &p_key, const godot::String &p_text) {
    // insert tells whether the key was new, so one lookup both tests and records it. A repeated
    // key reaches neither the log nor a Collector, even one made since, until forget_warnings is
    // called.
    if (warned_keys().insert(p_key).second) {
        report(false, p_text);
    }
}

void ReadDiagnostics::forget_warnings() {
    warned_keys().clear();
}

bool ReadDiagnostics::is_collecting() {
    return innermost_collector != nullptr;
}

void ReadDiagnostics::note_inert_object(const godot::String &p_class) {
    // With no Collector the note is lost, and with several only the innermost hears of it; the
    // other note_ methods work the same way.
    if (innermost_collector != nullptr) {
        innermost_collector->inert_object(p_class);
    }
}

void ReadDiagnostics::note_inert_property(const godot::String &p_class, const godot::String &p_property,
                                          bool p_simulated) {
    if (innermost_collector != nullptr) {
        innermost_collector->inert_property(p_class, p_property, p_simulated);
    }
}

void ReadDiagnostics::note_unknown_property(const godot::String &p_class, const godot::String &p_property) {
    if (innermost_collector != nullptr) {
        innermost_collector->unknown_property(p_class, p_property);
    }
}

void ReadDiagnostics::note_unknown_class(const godot::String &p_class) {
    if (innermost_collector != nullptr) {
        innermost_collector->unknown_class(p_class);
    }
}

void ReadDiagnostics::note_script(const godot::String &p_path) {
    if (innermost_collector != nullptr) {
        innermost_collector->script_used(p_path);
    }
}

void ReadDiagnostics::note_model(const godot::String &p_path) {
    if (innermost_collector != nullptr) {
        innermost_collector->model_instanced(p_path);
    }
}

void ReadDiagnostics::note_not_loaded(const godot::String &p_path, const godot::String &p_where) {
    if (innermost_collector != nullptr) {
        innermost_collector->not_loaded(p_path, p_where);
    }
}

// The line itself says where: no "at:" location follows it.
void ReadDiagnostics::report(bool p_is_error, const godot::String &p_text) {
    const std::string text = p_text.utf8().get_data();
    output::emit(p_is_error ? output::Kind::Error : output::Kind::Warning, text);
    // The log gets the line whether or not a Collector lives. An inner Collector does not pass its
    // problems on to the outer one when it ends.
    if (innermost_collector != nullptr) {
        innermost_collector->collected.push_back(Problem{p_is_error, text});
    }
}

} // namespace engine
