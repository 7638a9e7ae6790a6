#pragma once

namespace engine {

// The UI classes the layer lays out or plays beyond Control, Label and Button: containers, the common controls
// and ButtonGroup. After Button, before the inert UI classes that derive from them.
void register_gui_types();

} // namespace engine
