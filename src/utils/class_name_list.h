#pragma once

#include <godot_cpp/classes/object.hpp>
#include <godot_cpp/templates/vector.hpp>
#include <godot_cpp/variant/array.hpp>
#include <godot_cpp/variant/string_name.hpp>

namespace godot {

// Engine class names matched against a body's own class, as the damage areas and turrets list them.
class ClassNameList {
public:
    // Element by element: a new StringName is kept; anything else, a repeated name or a String
    // included, becomes an empty name, which matches no class.
    void set_from(const Array &value);
    Array to_array() const;
    // Only the object's own class counts, not its bases.
    bool matches(const Object *object) const;

private:
    Vector<StringName> names;
};

} // namespace godot
