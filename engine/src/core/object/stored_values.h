#pragma once

#include <godot_cpp/variant/string_name.hpp>
#include <godot_cpp/variant/variant.hpp>

#include <utility>
#include <vector>

namespace engine {

// The values an object keeps for the properties the layer does not simulate: the stored properties of its
// classes, the ones that fit a pattern of them, its script and the script's properties. In the order they were
// first given, so that packing and duplication keep the file's order.
class StoredValues {
public:
    void store(const godot::StringName &p_name, const godot::Variant &p_value);
    // Null when the property has no value yet.
    const godot::Variant *find(const godot::StringName &p_name) const;
    const std::vector<std::pair<godot::StringName, godot::Variant>> &entries() const { return values; }

private:
    std::vector<std::pair<godot::StringName, godot::Variant>> values;
};

} // namespace engine
