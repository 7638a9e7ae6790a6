#pragma once

namespace engine {

// The 3D nodes that only draw (lights, labels, sprites, particles, the environment) as inert classes.
void register_inert_3d_classes();

} // namespace engine
