/*
 * Keeps name and value pairs in a list searched from the front. Storing a known name overwrites
 * its value in place, so names stay unique and keep their position; a pointer from find() may
 * dangle once a new name is stored.
 */
#include "core/object/stored_values.h"

#include <algorithm>

namespace engine {

void StoredValues::store(const godot::StringName &p_name, const godot::Variant &p_value) {
    const auto found =
        std::find_if(values.begin(), values.end(), [&](const auto &p_entry) { return p_entry.first == p_name; });
    if (found != values.end()) {
        found->second = p_value;
    } else {
        values.emplace_back(p_name, p_value);
    }
}

const godot::Variant *StoredValues::find(const godot::StringName &p_name) const {
    const auto found =
        std::find_if(values.begin(), values.end(), [&](const auto &p_entry) { return p_entry.first == p_name; });
    return found != values.end() ? &found->second : nullptr;
}

} // namespace engine
