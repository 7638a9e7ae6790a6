#pragma once

namespace engine {

// The shapes, materials and bodies a level's physics is made of beyond boxes and balls, and the ray cast node;
// after the classes they derive from.
void register_physics_types();

} // namespace engine
