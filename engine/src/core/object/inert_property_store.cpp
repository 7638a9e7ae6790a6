/*
 * Keeps property values in a flat list of name and value pairs, searched from the front by name.
 * Storing under a known name overwrites the value where it stands, so a name has one entry and
 * keeps its place in the listing.
 */
#include "core/object/inert_property_store.h"

#include <algorithm>

namespace engine {

void InertPropertyStore::store(const godot::StringName &p_name, const godot::Variant &p_value) {
    const auto found =
        std::find_if(values.begin(), values.end(), [&](const auto &p_entry) { return p_entry.first == p_name; });
    if (found != values.end()) {
        found->second = p_value;
    } else {
        values.emplace_back(p_name, p_value);
    }
}

bool InertPropertyStore::fetch(const godot::StringName &p_name, godot::Variant &r_value) const {
    const auto found =
        std::find_if(values.begin(), values.end(), [&](const auto &p_entry) { return p_entry.first == p_name; });
    if (found == values.end()) {
        return false;
    }
    r_value = found->second;
    return true;
}

void InertPropertyStore::append_property_list(std::vector<godot::PropertyInfo> &r_list) const {
    for (const auto &[name, value] : values) {
        // The listed type is that of the value held now, so storing another value can change it.
        r_list.emplace_back(value.get_type(), name, godot::PROPERTY_HINT_NONE, "",
                            godot::PROPERTY_USAGE_DEFAULT | godot::PROPERTY_USAGE_NIL_IS_VARIANT);
    }
}

} // namespace engine
