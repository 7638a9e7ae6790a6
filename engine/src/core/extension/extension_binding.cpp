/*
 * Connects an extension's entry point to the engine. An InitObject gathers the callbacks and the
 * minimum level in a shared pending record, and its init() checks the engine version, copies that
 * record to permanent storage and fills in the engine's initialization structure. The engine later
 * calls back once for a level, passing the stored record as userdata, and the matching callback
 * runs. Setup must therefore go in order: construct, register, then init().
 */
#include <godot_cpp/godot.hpp>

#include "core/object/class_db_access.h"

#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

#include <deque>
#include <string>
#include <tuple>

namespace godot {

namespace {
constexpr uint32_t BUILT_FOR_MAJOR = 4;
constexpr uint32_t BUILT_FOR_MINOR = 2;
constexpr uint32_t BUILT_FOR_PATCH = 1;

struct ExtensionCallbacks {
    GDExtensionBinding::Callback initializer = nullptr;
    GDExtensionBinding::Callback terminator = nullptr;
    ModuleInitializationLevel minimum_level = MODULE_INITIALIZATION_LEVEL_CORE;
};

// Every extension shares this one binding, so each initialised one keeps its own callbacks
// (handed back by the engine as userdata); the InitObject being set up writes to `pending`.
ExtensionCallbacks pending;

// A deque, because its elements stay at their address when more are appended. The engine holds
// pointers to these records as userdata, which a growing vector would invalidate.
std::deque<ExtensionCallbacks> &initialized_extensions() {
    static std::deque<ExtensionCallbacks> records;
    return records;
}

std::string version_text(uint32_t p_major, uint32_t p_minor, uint32_t p_patch) {
    return std::to_string(p_major) + "." + std::to_string(p_minor) + "." + std::to_string(p_patch);
}

bool engine_version_supported(GDExtensionInterfaceGetProcAddress p_get_proc_address) {
    // The lookup returns a generic function pointer, so it must be cast to the real signature
    // before the call.
    const auto get_godot_version =
        reinterpret_cast<GDExtensionInterfaceGetGodotVersion>(p_get_proc_address("get_godot_version"));
    if (get_godot_version == nullptr) {
        ERR_PRINT("Unable to load GDExtension interface function get_godot_version()");
        return false;
    }
    GDExtensionGodotVersion version{};
    get_godot_version(&version);
    // Tested before the general comparison, which would also refuse 4.0 but with a different
    // message.
    if (version.major == 4 && version.minor == 0) {
        ERR_PRINT("Cannot load a GDExtension built for Godot 4.1+ in Godot 4.0.");
        return false;
    }
    // Tuples compare major first, then minor, then patch. Built for 4.2.1, this refuses 4.1.3 and
    // 4.2.0 and accepts 4.2.1 and 4.3.0.
    if (std::tie(version.major, version.minor, version.patch) <
        std::tie(BUILT_FOR_MAJOR, BUILT_FOR_MINOR, BUILT_FOR_PATCH)) {
        const std::string message = "Cannot load a GDExtension built for Godot " +
                                    version_text(BUILT_FOR_MAJOR, BUILT_FOR_MINOR, BUILT_FOR_PATCH) +
                                    " using an older version of Godot (" +
                                    version_text(version.major, version.minor, version.patch) + ").";
        ERR_PRINT(message.c_str());
        return false;
    }
    return true;
}
} // namespace

// Each early return comes before the first write to r_initialization, so a refused extension
// leaves the record untouched and stores no callbacks.
GDExtensionBool GDExtensionBinding::init(GDExtensionInterfaceGetProcAddress p_get_proc_address,
                                         GDExtensionClassLibraryPtr, GDExtensionInitialization *r_initialization) {
    ERR_FAIL_NULL_V_MSG(p_get_proc_address, false, "The engine gave no interface lookup to the extension.");
    ERR_FAIL_NULL_V_MSG(r_initialization, false, "The engine gave no initialization record to the extension.");
    if (!engine_version_supported(p_get_proc_address)) {
        return false;
    }
    r_initialization->minimum_initialization_level = GDExtensionInitializationLevel(pending.minimum_level);
    // Stores a copy, since the next InitObject resets pending while this extension still needs its
    // callbacks.
    r_initialization->userdata = &initialized_extensions().emplace_back(pending);
    r_initialization->initialize = &GDExtensionBinding::initialize_level;
    r_initialization->deinitialize = &GDExtensionBinding::deinitialize_level;
    return true;
}

void GDExtensionBinding::initialize_level(void *p_userdata, GDExtensionInitializationLevel p_level) {
    const auto *callbacks = static_cast<const ExtensionCallbacks *>(p_userdata);
    // The level is set before the callback so that the class database already knows it when the
    // initializer runs.
    engine::ClassDBAccess::set_current_level(p_level);
    if (callbacks->initializer != nullptr) {
        callbacks->initializer(ModuleInitializationLevel(p_level));
    }
}

void GDExtensionBinding::deinitialize_level(void *p_userdata, GDExtensionInitializationLevel p_level) {
    const auto *callbacks = static_cast<const ExtensionCallbacks *>(p_userdata);
    engine::ClassDBAccess::set_current_level(p_level);
    if (callbacks->terminator != nullptr) {
        callbacks->terminator(ModuleInitializationLevel(p_level));
    }
    // Comes after the terminator, so the extension's own cleanup runs before the class database
    // deinitializes the level.
    engine::ClassDBAccess::deinitialize(p_level);
}

GDExtensionBinding::InitObject::InitObject(GDExtensionInterfaceGetProcAddress p_get_proc_address,
                                           GDExtensionClassLibraryPtr p_library,
                                           GDExtensionInitialization *r_initialization)
    : get_proc_address(p_get_proc_address), library(p_library), initialization(r_initialization) {
    // Clears what an earlier extension registered. A second InitObject must not be constructed
    // before the first has finished init(), or the first loses its callbacks.
    pending = ExtensionCallbacks();
}

// Const although it registers something: the callback goes to the shared pending record, not to
// this object.
void GDExtensionBinding::InitObject::register_initializer(Callback p_init) const {
    pending.initializer = p_init;
}

void GDExtensionBinding::InitObject::register_terminator(Callback p_terminate) const {
    pending.terminator = p_terminate;
}

void GDExtensionBinding::InitObject::set_minimum_library_initialization_level(ModuleInitializationLevel p_level) const {
    pending.minimum_level = p_level;
}

GDExtensionBool GDExtensionBinding::InitObject::init() const {
    return GDExtensionBinding::init(get_proc_address, library, initialization);
}

} // namespace godot
