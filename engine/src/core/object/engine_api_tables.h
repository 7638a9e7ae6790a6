#pragma once

namespace engine {

// One table of engine/data as text: its path below engine/data and its tab-separated rows, the first of which
// names the columns. The build generates the list from the files.
struct EngineApiTable {
    const char *name;
    const char *text;
};

// Ends with an entry whose name is null.
extern const EngineApiTable ENGINE_API_TABLES[];

} // namespace engine
