/*
 * Formats a three-component integer vector as text, without passing the components through
 * floating point.
 */
#include <godot_cpp/variant/vector3i.hpp>

#include <godot_cpp/variant/string.hpp>

#include "core/math/component_text.h"

namespace godot {

Vector3i::operator String() const {
    return engine::component_text({String::num_int64(x), String::num_int64(y), String::num_int64(z)});
}

} // namespace godot
