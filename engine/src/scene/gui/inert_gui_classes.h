#pragma once

namespace engine {

// The controls that only lay out or draw (containers, panels, rectangles) as inert classes.
void register_inert_gui_classes();

} // namespace engine
