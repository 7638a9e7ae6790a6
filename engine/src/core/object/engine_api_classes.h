#pragma once

namespace engine {

// After every modelled class: registers each class of the engine's tables the layer does not model as an inert
// class below its parent, and gives every class the tables' properties it does not bind (stored, with their
// types and defaults) and the families of indexed properties editor files hold. Inert classes the tables do
// not describe keep whatever they are given.
void register_engine_api_classes();

} // namespace engine
