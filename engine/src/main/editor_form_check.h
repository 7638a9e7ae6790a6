#pragma once

#include <godot_cpp/variant/string.hpp>

namespace engine {

// What the editor would have written otherwise in a text scene or resource, though the engine reads it: uids in
// another form than the editor's (a 'z' or '9', or another text of the same id) and a header's load_steps other
// than the one the editor writes. Each is a warning "path:line: message" through ReadDiagnostics.
class EditorFormCheck {
public:
    static void check(const godot::String &p_text, const godot::String &p_path);
};

} // namespace engine
