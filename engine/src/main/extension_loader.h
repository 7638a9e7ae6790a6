#pragma once

#include <gdextension_interface.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Loads extensions as the engine does at startup: the entry function fills an initialisation
// record, then every level is initialised in rising order; unloading goes the other way.
class ExtensionLoader {
public:
    ExtensionLoader() = default;
    ~ExtensionLoader();
    ExtensionLoader(const ExtensionLoader &) = delete;
    ExtensionLoader &operator=(const ExtensionLoader &) = delete;

    bool load_library(const std::string &p_path, const std::string &p_entry_symbol, bool p_editor_hint);
    bool load_entry(GDExtensionInitializationFunction p_entry, bool p_editor_hint);
    // The lookup the extension is given; tests pass their own to play another engine version.
    bool load_entry(GDExtensionInitializationFunction p_entry, bool p_editor_hint,
                    GDExtensionInterfaceGetProcAddress p_get_proc_address);
    // Latest loaded first, each from its highest level down to core, then its library is closed.
    void unload_all();

    // The engine's interface lookup: the functions the layer offers, null for any other name.
    static GDExtensionInterfaceFunctionPtr get_proc_address(const char *p_function_name);

private:
    struct Extension {
        void *library_handle = nullptr;
        GDExtensionInitialization initialization{};
        int initialized_levels = 0;
    };

    std::vector<std::unique_ptr<Extension>> extensions;

    bool start(std::unique_ptr<Extension> p_extension, GDExtensionInitializationFunction p_entry,
               GDExtensionInterfaceGetProcAddress p_get_proc_address, bool p_editor_hint,
               const std::string &p_entry_name);
    static void unload(Extension &p_extension);
};

} // namespace engine
