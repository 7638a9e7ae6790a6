#pragma once

namespace engine {

// The controls that only draw (panels, rectangles, texture buttons) as inert classes on the control or button
// they behave as.
void register_inert_gui_classes();

} // namespace engine
