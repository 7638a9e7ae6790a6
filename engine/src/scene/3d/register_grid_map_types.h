#pragma once

namespace engine {

// Grid maps, their mesh libraries, and the meshes they are built from, after the classes those derive from.
void register_grid_map_types();

} // namespace engine
