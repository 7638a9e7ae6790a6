/*
 * Turns the error macros' reports into lines for the output layer. The plain overloads meet in one
 * helper, which picks the text and the kind, while index errors compose their own sentence first.
 * Source function, file and line are formatted into a location and emitted with the text. Of these
 * functions, only the crash report ends the process.
 */
#include <godot_cpp/core/error_macros.hpp>

#include <godot_cpp/variant/string.hpp>

#include "core/string/print_output.h"

#include <cstdlib>
#include <string>

namespace godot {

namespace {
using engine::output::Kind;

// The message, when the caller gave one, says more than the failed condition.
void report(const char *p_function, const char *p_file, int p_line, const char *p_error, const char *p_message,
            bool p_is_warning) {
    // An empty message counts as none, so the failed condition is printed instead; if that is null
    // as well, the text is empty.
    const bool has_message = p_message != nullptr && p_message[0] != '\0';
    const char *text = has_message ? p_message : (p_error != nullptr ? p_error : "");
    engine::output::emit(p_is_warning ? Kind::Warning : Kind::Error, text,
                         engine::output::format_location(p_function, p_file, p_line));
}
} // namespace

void _err_print_error(const char *p_function, const char *p_file, int p_line, const char *p_error, bool,
                      bool p_is_warning) {
    report(p_function, p_file, p_line, p_error, nullptr, p_is_warning);
}

// The temporary from utf8() lives until the end of the full expression, so the pointer stays valid
// throughout report(). Storing it in a variable first would leave it dangling.
void _err_print_error(const char *p_function, const char *p_file, int p_line, const String &p_error, bool,
                      bool p_is_warning) {
    report(p_function, p_file, p_line, p_error.utf8().get_data(), nullptr, p_is_warning);
}

void _err_print_error(const char *p_function, const char *p_file, int p_line, const char *p_error,
                      const char *p_message, bool, bool p_is_warning) {
    report(p_function, p_file, p_line, p_error, p_message, p_is_warning);
}

void _err_print_error(const char *p_function, const char *p_file, int p_line, const char *p_error,
                      const String &p_message, bool, bool p_is_warning) {
    report(p_function, p_file, p_line, p_error, p_message.utf8().get_data(), p_is_warning);
}

// The fatal flag only changes the text here, and the function still returns. Index 5 in size 3,
// with the expressions "i" and "count", reads "Index i = 5 is out of bounds (count = 3)."; a
// message follows after a space.
void _err_print_index_error(const char *p_function, const char *p_file, int p_line, int64_t p_index, int64_t p_size,
                            const char *p_index_str, const char *p_size_str, const char *p_message, bool,
                            bool p_fatal) {
    std::string text = p_fatal ? "FATAL: " : "";
    text += std::string("Index ") + p_index_str + " = " + std::to_string(p_index) + " is out of bounds (" + p_size_str +
            " = " + std::to_string(p_size) + ").";
    if (p_message != nullptr && p_message[0] != '\0') {
        text += std::string(" ") + p_message;
    }
    engine::output::emit(Kind::Error, text, engine::output::format_location(p_function, p_file, p_line));
}

void _err_print_index_error(const char *p_function, const char *p_file, int p_line, int64_t p_index, int64_t p_size,
                            const char *p_index_str, const char *p_size_str, const String &p_message,
                            bool p_editor_notify, bool p_fatal) {
    // Passing a const char * selects the overload above, so this does not call itself.
    _err_print_index_error(p_function, p_file, p_line, p_index, p_size, p_index_str, p_size_str,
                           p_message.utf8().get_data(), p_editor_notify, p_fatal);
}

void _err_crash(const char *p_function, const char *p_file, int p_line, const char *p_message) {
    engine::output::emit(Kind::Error, p_message, engine::output::format_location(p_function, p_file, p_line));
    // The message goes out first because abort() ends the process without unwinding the stack or
    // running static destructors.
    std::abort();
}

} // namespace godot
