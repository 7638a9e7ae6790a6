#pragma once

namespace engine {

// The resources that only configure drawing (environments, skies, materials, themes, fonts, styles) as
// inert classes.
void register_inert_resource_classes();

} // namespace engine
