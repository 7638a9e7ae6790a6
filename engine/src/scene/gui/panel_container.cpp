/*
 * Sizes a panel to its largest child plus the theme's panel margins, and on a sort gives each
 * sortable child the same rectangle inside them, so several children overlap.
 */
#include <godot_cpp/classes/panel_container.hpp>

#include "scene/gui/container_children.h"
#include "scene/gui/default_theme.h"

namespace godot {

PanelContainer::PanelContainer() = default;

PanelContainer::~PanelContainer() = default;

Vector2 PanelContainer::_get_minimum_size() const {
    const Vector2 largest = engine::largest_child_minimum_size(*this);
    return largest + engine::DefaultTheme::style_minimum_size(*this, "panel");
}

void PanelContainer::_notification(int p_what) {
    if (p_what != NOTIFICATION_SORT_CHILDREN) {
        return;
    }
    // The default theme's panel has the same margin on each side.
    const Vector2 margins = engine::DefaultTheme::style_minimum_size(*this, "panel");
    // A 100 by 60 panel with margins totalling 8 by 8 yields position (4, 4) and size 92 by 52.
    const Rect2 rect(margins / 2.0f, get_size() - margins);
    for (Control *child : engine::sortable_children(*this)) {
        fit_child_in_rect(child, rect);
    }
}

} // namespace godot
