#pragma once

namespace engine {

// The runtime's side of the ResourceLoader, beyond the binding's API.
struct ResourceLoaderAccess {
    // Drops every registered loader, before the code that defines them goes away.
    static void remove_all_format_loaders();
    // Whether a file that refers to a resource that does not load fails to load, as the engine's do when a game
    // runs (true, each runtime's start), or gets null there and goes on, as in the editor.
    static void set_abort_on_missing_resources(bool p_abort);
    static bool is_abort_on_missing_resources();
};

} // namespace engine
