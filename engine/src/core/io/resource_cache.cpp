/*
 * Keeps a path-to-pointer table that the resource loader asks before it reads a file. Entries are
 * raw pointers that hold no reference, so whoever frees a resource or changes its path has to call
 * erase with the old path first.
 */
#include "core/io/resource_cache.h"

#include "core/string/std_hash.h"

#include <godot_cpp/classes/resource.hpp>

#include <unordered_map>

namespace engine {

namespace {

using ResourceTable = std::unordered_map<godot::String, godot::Resource *>;

// Never destroyed: resources held by other static objects may still leave it during exit.
ResourceTable &living_resources() {
    static ResourceTable *table = new ResourceTable();
    return *table;
}

} // namespace

godot::Resource *ResourceCache::get(const godot::String &p_path) {
    const ResourceTable &table = living_resources();
    const auto entry = table.find(p_path);
    return entry != table.end() ? entry->second : nullptr;
}

// Overwrites an entry already under this path; the displaced resource's later erase then finds a
// different pointer and changes nothing.
void ResourceCache::insert(const godot::String &p_path, godot::Resource *p_resource) {
    living_resources()[p_path] = p_resource;
}

void ResourceCache::erase(const godot::String &p_path, const godot::Resource *p_resource) {
    ResourceTable &table = living_resources();
    const auto entry = table.find(p_path);
    if (entry != table.end() && entry->second == p_resource) {
        table.erase(entry);
    }
}

} // namespace engine
