#include "core/io/resource_uid_table.h"

#include "core/string/std_hash.h"

#include <unordered_map>

namespace engine {

namespace {

std::unordered_map<godot::String, godot::String> &paths_by_uid() {
    static std::unordered_map<godot::String, godot::String> table;
    return table;
}

} // namespace

void ResourceUidTable::add(const godot::String &p_uid, const godot::String &p_path) {
    if (p_uid.begins_with("uid://")) {
        paths_by_uid()[p_uid] = p_path;
    }
}

godot::String ResourceUidTable::path_of(const godot::String &p_uid) {
    const auto found = paths_by_uid().find(p_uid);
    return found != paths_by_uid().end() ? found->second : godot::String();
}

void ResourceUidTable::clear() {
    paths_by_uid().clear();
}

} // namespace engine
