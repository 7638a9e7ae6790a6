#pragma once

#include <godot_cpp/core/property_info.hpp>
#include <godot_cpp/variant/string_name.hpp>
#include <godot_cpp/variant/variant.hpp>

#include <utility>
#include <vector>

namespace engine {

// The properties of an engine class that only draws or configures rendering, which the layer does not
// model: whatever it is given is kept, read back and listed as stored, so scenes from the editor load and
// their values survive duplication and packing.
class InertPropertyStore {
public:
    virtual ~InertPropertyStore() = default;

    void store(const godot::StringName &p_name, const godot::Variant &p_value);
    bool fetch(const godot::StringName &p_name, godot::Variant &r_value) const;
    // In the order the properties were first given.
    void append_property_list(std::vector<godot::PropertyInfo> &r_list) const;

private:
    std::vector<std::pair<godot::StringName, godot::Variant>> values;
};

} // namespace engine
