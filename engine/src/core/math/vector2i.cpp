/*
 * Formats an integer vector as text, passing each component through as an exact integer.
 */
#include <godot_cpp/variant/vector2i.hpp>

#include <godot_cpp/variant/string.hpp>

#include "core/math/component_text.h"

namespace godot {

Vector2i::operator String() const {
    return engine::component_text({String::num_int64(x), String::num_int64(y)});
}

} // namespace godot
