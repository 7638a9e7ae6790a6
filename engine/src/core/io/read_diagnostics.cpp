#include "core/io/read_diagnostics.h"

#include "core/string/print_output.h"

namespace engine {

namespace {

ReadDiagnostics::Collector *innermost_collector = nullptr;

} // namespace

ReadDiagnostics::Collector::Collector() : outer(innermost_collector) {
    innermost_collector = this;
}

ReadDiagnostics::Collector::~Collector() {
    innermost_collector = outer;
}

godot::String ReadDiagnostics::format(const godot::String &p_path, int p_line, const godot::String &p_message) {
    const godot::String place = p_path + ":" + godot::String::num_int64(p_line) + ": ";
    if (p_message.length() <= MAX_MESSAGE_LENGTH) {
        return place + p_message;
    }
    const int64_t kept = MAX_MESSAGE_LENGTH / 2;
    return place + p_message.substr(0, kept) + " ... " + p_message.substr(p_message.length() - kept);
}

godot::String ReadDiagnostics::excerpt(const godot::String &p_input) {
    return p_input.length() <= MAX_QUOTED_LENGTH ? p_input : p_input.substr(0, MAX_QUOTED_LENGTH) + "...";
}

void ReadDiagnostics::error(const godot::String &p_path, int p_line, const godot::String &p_message) {
    report(true, format(p_path, p_line, p_message));
}

void ReadDiagnostics::warning(const godot::String &p_path, int p_line, const godot::String &p_message) {
    report(false, format(p_path, p_line, p_message));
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
