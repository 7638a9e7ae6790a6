/*
 * Loads GDExtension libraries or in-process entry functions, brings them up level by level and
 * takes them down in reverse. load_library and load_entry both end in start, which calls the entry
 * function, keeps the record in extensions and runs initialize from the core level upward. unload
 * undoes exactly the levels recorded as done and then closes the library, both after a failed
 * start and from unload_all.
 */
#include "main/extension_loader.h"

#include <godot_cpp/core/error_macros.hpp>

#include "core/version.h"

#include <cstring>
#include <dlfcn.h>

namespace engine {

namespace {
void report_godot_version(GDExtensionGodotVersion *r_godot_version) {
    r_godot_version->major = version::MAJOR;
    r_godot_version->minor = version::MINOR;
    r_godot_version->patch = version::PATCH;
    // The string is a constant with static lifetime, so the extension may keep the pointer and
    // must not free it.
    r_godot_version->string = version::STRING;
}

std::string entry_failed_text(const std::string &p_entry_name) {
    // load_entry has no symbol name and passes an empty one.
    if (p_entry_name.empty()) {
        return "GDExtension initialization function returned an error.";
    }
    return "GDExtension initialization function '" + p_entry_name + "' returned an error.";
}

std::string last_dl_error() {
    // dlerror clears the error it returns, so it is called once and its result kept; a second call
    // could give null.
    const char *error = dlerror();
    return error != nullptr ? error : "unknown error";
}
} // namespace

ExtensionLoader::~ExtensionLoader() {
    unload_all();
}

GDExtensionInterfaceFunctionPtr ExtensionLoader::get_proc_address(const char *p_function_name) {
    if (p_function_name != nullptr && std::strcmp(p_function_name, "get_godot_version") == 0) {
        return reinterpret_cast<GDExtensionInterfaceFunctionPtr>(&report_godot_version);
    }
    // An extension sees null for every other name, so one that needs more has to be loaded with
    // its own p_get_proc_address.
    return nullptr;
}

bool ExtensionLoader::load_library(const std::string &p_path, const std::string &p_entry_symbol, bool p_editor_hint) {
    // RTLD_NOW makes a missing symbol fail here and not at its first call. RTLD_LOCAL keeps the
    // library's symbols from resolving those of libraries loaded later.
    void *handle = dlopen(p_path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        ERR_PRINT((std::string("Can't open dynamic library: ") + p_path + ". Error: " + last_dl_error()).c_str());
        return false;
    }
    const auto entry = reinterpret_cast<GDExtensionInitializationFunction>(dlsym(handle, p_entry_symbol.c_str()));
    if (entry == nullptr) {
        ERR_PRINT(("GDExtension entry point '" + p_entry_symbol + "' not found in library " + p_path + ".").c_str());
        // No record owns the handle yet, so it has to be closed by hand.
        dlclose(handle);
        return false;
    }
    auto extension = std::make_unique<Extension>();
    extension->library_handle = handle;
    return start(std::move(extension), entry, &ExtensionLoader::get_proc_address, p_editor_hint, p_entry_symbol);
}

bool ExtensionLoader::load_entry(GDExtensionInitializationFunction p_entry, bool p_editor_hint) {
    return load_entry(p_entry, p_editor_hint, &ExtensionLoader::get_proc_address);
}

bool ExtensionLoader::load_entry(GDExtensionInitializationFunction p_entry, bool p_editor_hint,
                                 GDExtensionInterfaceGetProcAddress p_get_proc_address) {
    return start(std::make_unique<Extension>(), p_entry, p_get_proc_address, p_editor_hint, "");
}

bool ExtensionLoader::start(std::unique_ptr<Extension> p_extension, GDExtensionInitializationFunction p_entry,
                            GDExtensionInterfaceGetProcAddress p_get_proc_address, bool p_editor_hint,
                            const std::string &p_entry_name) {
    // The library pointer is only the extension's identity towards the engine; its record's address serves.
    const bool entered = p_entry(p_get_proc_address, p_extension.get(), &p_extension->initialization);
    if (!entered || p_extension->initialization.initialize == nullptr) {
        ERR_PRINT(entry_failed_text(p_entry_name).c_str());
        // The record never joins extensions, so unload_all would not reach it and the library
        // would stay open.
        unload(*p_extension);
        return false;
    }
    // Without the editor hint the core, servers and scene levels run; with it the editor level
    // follows.
    const int top_level = p_editor_hint ? GDEXTENSION_INITIALIZATION_EDITOR : GDEXTENSION_INITIALIZATION_SCENE;
    Extension &extension = *extensions.emplace_back(std::move(p_extension));
    for (int level = GDEXTENSION_INITIALIZATION_CORE; level <= top_level; level++) {
        extension.initialization.initialize(extension.initialization.userdata, GDExtensionInitializationLevel(level));
        // Counted after each level, so once scene, level 2, is done the value is 3 and unload
        // starts at 2.
        extension.initialized_levels = level + 1;
    }
    return true;
}

void ExtensionLoader::unload_all() {
    while (!extensions.empty()) {
        // The last extension loaded goes first, while those loaded before it are still up.
        unload(*extensions.back());
        extensions.pop_back();
    }
}

void ExtensionLoader::unload(Extension &p_extension) {
    for (int level = p_extension.initialized_levels - 1; level >= GDEXTENSION_INITIALIZATION_CORE; level--) {
        if (p_extension.initialization.deinitialize != nullptr) {
            p_extension.initialization.deinitialize(p_extension.initialization.userdata,
                                                    GDExtensionInitializationLevel(level));
        }
    }
    p_extension.initialized_levels = 0;
    if (p_extension.library_handle != nullptr) {
        // The deinitialize code lies in the library, so closing comes last. Clearing the count and
        // the handle makes a second unload do nothing.
        dlclose(p_extension.library_handle);
        p_extension.library_handle = nullptr;
    }
}

} // namespace engine
