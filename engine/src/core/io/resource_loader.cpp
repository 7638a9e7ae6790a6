/*
 * Resolves a requested path, takes the resource from the cache or asks the registered format
 * loaders for it, checks its class and then gives it its path. The list of loaders is shared by
 * loading, existence checks, registration and the runtime's own access functions at the end. Its
 * order matters, because loaders are tried from front to back. Loading translates a uid first,
 * then localizes the path, and uses the localized form for the cache, the loaders and the
 * messages.
 */
#include <godot_cpp/classes/resource_loader.hpp>

#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

#include "core/io/project_folder.h"
#include "core/io/resource_access.h"
#include "core/io/resource_cache.h"
#include "core/io/resource_loader_access.h"
#include "core/io/resource_uid_table.h"

#include <algorithm>
#include <vector>

namespace godot {

namespace {

using FormatLoaders = std::vector<Ref<ResourceFormatLoader>>;

// Built on the first call, so registration does not depend on the order of static initialisation.
// The engine namespace below reaches the same list, which is why its functions sit in this source
// file.
FormatLoaders &format_loaders() {
    static FormatLoaders loaders;
    return loaders;
}

// An empty hint skips the type question, so recognising the path is then enough.
bool answers_for(const ResourceFormatLoader &p_loader, const String &p_path, const String &p_type_hint) {
    const StringName type(p_type_hint);
    return p_loader._recognize_path(p_path, type) && (p_type_hint.is_empty() || p_loader._handles_type(type));
}

// A base class of the resource satisfies the hint: a Shader passes for "Resource", but a Resource
// does not pass for "Shader". A mismatch is reported here, so the caller returns without a message
// of its own.
bool satisfies_type_hint(const Ref<Resource> &p_resource, const String &p_path, const String &p_type_hint) {
    if (p_type_hint.is_empty() || ClassDB::is_parent_class(p_resource->get_class(), p_type_hint)) {
        return true;
    }
    ERR_PRINT("Resource '" + p_path + "' is of type '" + p_resource->get_class() + "', not the expected type '" +
              p_type_hint + "'.");
    return false;
}

// The first loader that answers for the path and gives a resource wins, as the engine tries them in order.
// A loader that answers with an error code has reported the failure itself.
Ref<Resource> read_with_format_loaders(const String &p_path, const String &p_type_hint, int32_t p_cache_mode) {
    bool recognised = false;
    bool reported = false;
    // The list must not change while this loop runs, since inserting into or erasing from the
    // vector would invalidate its iterators.
    for (const Ref<ResourceFormatLoader> &loader : format_loaders()) {
        if (!answers_for(*loader.ptr(), p_path, p_type_hint)) {
            continue;
        }
        recognised = true;
        const Variant loaded = loader->_load(p_path, p_path, false, p_cache_mode);
        // An error code leaves this reference empty, so the loop goes on and a later loader can
        // still succeed.
        Ref<Resource> resource = loaded;
        if (resource.is_valid()) {
            return resource;
        }
        // An INT marks a failure the loader has reported. If one loader gives nil and the next an
        // error code, the function ends silently; if they give nil alone, the import hint below is
        // printed.
        reported = reported || loaded.get_type() == Variant::INT;
    }
    if (reported) {
        return Ref<Resource>();
    }
    if (recognised) {
        ERR_FAIL_V_MSG(Ref<Resource>(), "Failed loading resource: " + p_path +
                                            ". Make sure resources have been imported by opening the project in "
                                            "the editor at least once.");
    }
    ERR_FAIL_V_MSG(Ref<Resource>(), "Resource file not found: " + p_path + " (expected type: " + p_type_hint + ")");
}

// REUSE sets the path in the plain way, while the REPLACE modes take it over from a resource that
// already holds it. The IGNORE modes call neither of these setters on the resource.
void assign_loaded_path(Resource &p_resource, const String &p_path, ResourceLoader::CacheMode p_cache_mode) {
    switch (p_cache_mode) {
    case ResourceLoader::CACHE_MODE_REUSE:
        p_resource.set_path(p_path);
        break;
    case ResourceLoader::CACHE_MODE_REPLACE:
    case ResourceLoader::CACHE_MODE_REPLACE_DEEP:
        p_resource.take_over_path(p_path);
        break;
    case ResourceLoader::CACHE_MODE_IGNORE:
    case ResourceLoader::CACHE_MODE_IGNORE_DEEP:
        engine::ResourceAccess::set_path_cache(p_resource, p_path);
        break;
    }
}

} // namespace

ResourceLoader *ResourceLoader::get_singleton() {
    // Lives as long as the process, like the engine's own singletons.
    static ResourceLoader *singleton = memnew(ResourceLoader);
    return singleton;
}

// Paths are taken as res:// paths (a relative one from res://) and never leave the project folder.
Ref<Resource> ResourceLoader::load(const String &p_path, const String &p_type_hint, CacheMode p_cache_mode) {
    String path;
    String error;
    // The uid is translated before localize, which then checks the recorded path like one written
    // by hand. An unknown or malformed uid gives an empty string and stops here.
    const String by_uid = p_path.begins_with("uid://") ? engine::ResourceUidTable::path_of(p_path) : p_path;
    ERR_FAIL_COND_V_MSG(by_uid.is_empty(), Ref<Resource>(), "Unrecognized UID: \"" + p_path + "\".");
    ERR_FAIL_COND_V_MSG(!engine::ProjectFolder::localize(by_uid, path, error), Ref<Resource>(),
                        "Cannot load resource: " + error);
    Ref<Resource> resource;
    // The other modes go straight to the loaders, even if the path is cached.
    if (p_cache_mode == CACHE_MODE_REUSE) {
        resource = Ref<Resource>(engine::ResourceCache::get(path));
    }
    if (resource.is_null()) {
        resource = read_with_format_loaders(path, p_type_hint, p_cache_mode);
        if (resource.is_null()) {
            return resource;
        }
    }
    // Cached resources are checked too, as they may have been loaded under another hint. The check
    // precedes the path assignment, so a freshly read resource of the wrong class is dropped
    // before it gets the path.
    if (!satisfies_type_hint(resource, path, p_type_hint)) {
        return Ref<Resource>();
    }
    assign_loaded_path(*resource.ptr(), path, p_cache_mode);
    return resource;
}

bool ResourceLoader::exists(const String &p_path, const String &p_type_hint) {
    String path;
    String error;
    if (!engine::ProjectFolder::localize(p_path, path, error)) {
        return false;
    }
    const FormatLoaders &loaders = format_loaders();
    // One loader must both answer for the path and find the file; the two answers are not combined
    // across loaders.
    return std::any_of(loaders.begin(), loaders.end(), [&](const Ref<ResourceFormatLoader> &p_loader) {
        return answers_for(*p_loader.ptr(), path, p_type_hint) && p_loader->_exists(path);
    });
}

bool ResourceLoader::has_cached(const String &p_path) {
    String path;
    String error;
    return engine::ProjectFolder::localize(p_path, path, error) && engine::ResourceCache::get(path) != nullptr;
}

void ResourceLoader::add_resource_format_loader(const Ref<ResourceFormatLoader> &p_format_loader, bool p_at_front) {
    ERR_FAIL_COND(p_format_loader.is_null());
    FormatLoaders &loaders = format_loaders();
    // A loader put at the front is asked before those already registered, so it can take over
    // their extensions.
    loaders.insert(p_at_front ? loaders.begin() : loaders.end(), p_format_loader);
}

void ResourceLoader::remove_resource_format_loader(const Ref<ResourceFormatLoader> &p_format_loader) {
    FormatLoaders &loaders = format_loaders();
    // Removes each entry that refers to this loader, so one registered twice is gone after one
    // call. An unregistered loader leaves the list as it was.
    loaders.erase(std::remove(loaders.begin(), loaders.end(), p_format_loader), loaders.end());
}

void ResourceLoader::_bind_methods() {
    ClassDB::bind_method(D_METHOD("load", "path", "type_hint", "cache_mode"), &ResourceLoader::load, DEFVAL(""),
                         DEFVAL(CACHE_MODE_REUSE));
    ClassDB::bind_method(D_METHOD("exists", "path", "type_hint"), &ResourceLoader::exists, DEFVAL(""));
    ClassDB::bind_method(D_METHOD("has_cached", "path"), &ResourceLoader::has_cached);
    ClassDB::bind_method(D_METHOD("add_resource_format_loader", "format_loader", "at_front"),
                         &ResourceLoader::add_resource_format_loader, DEFVAL(false));
    ClassDB::bind_method(D_METHOD("remove_resource_format_loader", "format_loader"),
                         &ResourceLoader::remove_resource_format_loader);

    BIND_ENUM_CONSTANT(CACHE_MODE_IGNORE);
    BIND_ENUM_CONSTANT(CACHE_MODE_REUSE);
    BIND_ENUM_CONSTANT(CACHE_MODE_REPLACE);
    BIND_ENUM_CONSTANT(CACHE_MODE_IGNORE_DEEP);
    BIND_ENUM_CONSTANT(CACHE_MODE_REPLACE_DEEP);
}

} // namespace godot

namespace engine {

namespace {

// Process-wide and kept between runtimes, so a runtime that needs the default has to set it again.
bool abort_on_missing_resources = true;

} // namespace

void ResourceLoaderAccess::remove_all_format_loaders() {
    godot::format_loaders().clear();
}

void ResourceLoaderAccess::set_abort_on_missing_resources(bool p_abort) {
    abort_on_missing_resources = p_abort;
}

bool ResourceLoaderAccess::is_abort_on_missing_resources() {
    return abort_on_missing_resources;
}

} // namespace engine
