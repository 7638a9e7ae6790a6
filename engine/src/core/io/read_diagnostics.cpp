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

ReadDiagnostics::Collector::Collector() : outer(innermost_collector) {
    innermost_collector = this;
}

ReadDiagnostics::Collector::~Collector() {
    innermost_collector = outer;
}

godot::String ReadDiagnostics::format(const godot::String &p_path, int p_line, const godot::String &p_message) {
    return p_path + ":" + godot::String::num_int64(p_line) + ": " + p_message;
}

void ReadDiagnostics::error(const godot::String &p_path, int p_line, const godot::String &p_message) {
    report(true, format(p_path, p_line, p_message));
}

void ReadDiagnostics::warning(const godot::String &p_path, int p_line, const godot::String &p_message) {
    report(false, format(p_path, p_line, p_message));
}

void ReadDiagnostics::warning_once(const godot::String &p_key, const godot::String &p_text) {
    if (warned_keys().insert(p_key).second) {
        report(false, p_text);
    }
}

void ReadDiagnostics::forget_warnings() {
    warned_keys().clear();
}

// The line itself says where: no "at:" location follows it.
void ReadDiagnostics::report(bool p_is_error, const godot::String &p_text) {
    const std::string text = p_text.utf8().get_data();
    output::emit(p_is_error ? output::Kind::Error : output::Kind::Warning, text);
    if (innermost_collector != nullptr) {
        innermost_collector->collected.push_back(Problem{p_is_error, text});
    }
}

} // namespace engine
