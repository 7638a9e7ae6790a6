#pragma once

namespace engine {

// The CSG nodes, after the 3D nodes they derive from.
void register_csg_types();

} // namespace engine
