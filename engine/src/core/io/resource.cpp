/*
 * Implements the base resource: its name, its path and the copying of its stored properties. Path
 * changes made through the public setters meet in change_path, which keeps path_cache and the
 * shared ResourceCache in step. Duplication hands each value to a small set of rules that decide
 * between sharing and copying.
 */
#include <godot_cpp/classes/resource.hpp>

#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

#include "core/io/resource_access.h"
#include "core/io/resource_cache.h"

namespace godot {

namespace {

// The never flag wins even when the caller asks for sub-resources. The always flag copies even
// when the caller does not.
bool copies_subresource(uint32_t p_usage, bool p_subresources) {
    if (p_usage & PROPERTY_USAGE_NEVER_DUPLICATE) {
        return false;
    }
    return p_subresources || (p_usage & PROPERTY_USAGE_ALWAYS_DUPLICATE);
}

// Containers are always separated (deeply only with sub-resources); a sub-resource is shared
// unless the property or the caller asks for a copy.
Variant duplicate_stored_value(const Variant &p_value, uint32_t p_usage, bool p_subresources) {
    switch (p_value.get_type()) {
    case Variant::ARRAY:
    case Variant::DICTIONARY:
        // With false, just the outer container is new, and arrays nested in it stay shared.
        return p_value.duplicate(p_subresources);
    case Variant::OBJECT: {
        // A null object or one that is no Resource fails the cast and is passed on as it is.
        const Resource *subresource = Object::cast_to<Resource>(p_value.operator Object *());
        if (subresource != nullptr && copies_subresource(p_usage, p_subresources)) {
            return subresource->duplicate(p_subresources);
        }
        return p_value;
    }
    default:
        return p_value;
    }
}

} // namespace

// The cache deals in plain pointers, so an entry must not outlive its resource.
Resource::~Resource() {
    engine::ResourceCache::erase(path_cache, this);
}

void Resource::change_path(const String &p_path, bool p_take_over) {
    Resource *holder = p_path.is_empty() ? nullptr : engine::ResourceCache::get(p_path);
    if (holder != nullptr && holder != this) {
        ERR_FAIL_COND_MSG(!p_take_over, "Another resource is loaded from path '" + p_path +
                                            "' (possible cyclic resource inclusion).");
        holder->path_cache = String();
    }
    // Needs the old path, so it has to run before path_cache is overwritten.
    engine::ResourceCache::erase(path_cache, this);
    path_cache = p_path;
    if (!path_cache.is_empty()) {
        engine::ResourceCache::insert(path_cache, this);
    }
}

void Resource::set_path(const String &p_path) {
    change_path(p_path, false);
}

void Resource::take_over_path(const String &p_path) {
    change_path(p_path, true);
}

String Resource::get_path() const {
    return path_cache;
}

void Resource::set_name(const String &p_name) {
    name = p_name;
}

String Resource::get_name() const {
    return name;
}

void Resource::set_local_to_scene(bool p_enable) {
    local_to_scene = p_enable;
}

bool Resource::is_local_to_scene() const {
    return local_to_scene;
}

void Resource::emit_changed() {
    emit_signal("changed");
}

// The node may have been freed since it was stored, so its id is looked up first and the raw
// pointer is returned just when the id still resolves.
Node *Resource::get_local_scene() const {
    return ObjectDB::get_instance(local_scene_id) != nullptr ? local_scene : nullptr;
}

void Resource::setup_local_to_scene() {
    emit_signal("setup_local_to_scene_requested");
}

// The lambda chooses the value the copy receives for each property. The subresources flag is
// passed down, so nested resources follow the same rule.
Ref<Resource> Resource::duplicate(bool p_subresources) const {
    return engine::ResourceAccess::copy_stored_properties(
        *this, [&](const PropertyInfo &p_property, const Variant &p_value) {
            return duplicate_stored_value(p_value, p_property.usage, p_subresources);
        });
}

void Resource::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_path", "path"), &Resource::set_path);
    ClassDB::bind_method(D_METHOD("take_over_path", "path"), &Resource::take_over_path);
    ClassDB::bind_method(D_METHOD("get_path"), &Resource::get_path);
    ClassDB::bind_method(D_METHOD("set_name", "name"), &Resource::set_name);
    ClassDB::bind_method(D_METHOD("get_name"), &Resource::get_name);
    ClassDB::bind_method(D_METHOD("set_local_to_scene", "enable"), &Resource::set_local_to_scene);
    ClassDB::bind_method(D_METHOD("is_local_to_scene"), &Resource::is_local_to_scene);
    ClassDB::bind_method(D_METHOD("setup_local_to_scene"), &Resource::setup_local_to_scene);
    ClassDB::bind_method(D_METHOD("emit_changed"), &Resource::emit_changed);
    ClassDB::bind_method(D_METHOD("duplicate", "subresources"), &Resource::duplicate, DEFVAL(false));

    ADD_SIGNAL(MethodInfo("changed"));
    ADD_SIGNAL(MethodInfo("setup_local_to_scene_requested"));

    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "resource_local_to_scene"), "set_local_to_scene", "is_local_to_scene");
    // The usage leaves out the storage flag, so the path is not one of the stored properties.
    ADD_PROPERTY(PropertyInfo(Variant::STRING, "resource_path", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_EDITOR),
                 "set_path", "get_path");
    ADD_PROPERTY(PropertyInfo(Variant::STRING, "resource_name"), "set_name", "get_name");
}

} // namespace godot

namespace engine {

// Drops the entry under the old path but adds none for the new one, so the resource carries the
// path without being registered by this call. No check is made for another holder.
void ResourceAccess::set_path_cache(godot::Resource &p_resource, const godot::String &p_path) {
    ResourceCache::erase(p_resource.path_cache, &p_resource);
    p_resource.path_cache = p_path;
}

} // namespace engine
