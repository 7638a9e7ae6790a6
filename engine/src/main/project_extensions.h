#pragma once

namespace engine {
class ExtensionLoader;
}

namespace engine::project {

// Loads the extension of each .gdextension file under the project folder (in path order, hidden folders skipped),
// as the engine loads the ones its editor found there: the library [libraries] picks for the runtime's features,
// through [configuration]'s entry_symbol. A project without such a file has none to load. False, reported, when one
// cannot be loaded.
bool load_extensions(ExtensionLoader &p_loader, bool p_editor_hint);

} // namespace engine::project
