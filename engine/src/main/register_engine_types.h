#pragma once

namespace engine {

// Registers every class of the layer with the class database, bases before derived; later calls do nothing.
void register_engine_types();

} // namespace engine
