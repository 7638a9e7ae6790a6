#pragma once

namespace engine {

// The runtime's side of the ResourceLoader, beyond the binding's API.
struct ResourceLoaderAccess {
    // Drops every registered loader, before the code that defines them goes away.
    static void remove_all_format_loaders();
};

} // namespace engine
