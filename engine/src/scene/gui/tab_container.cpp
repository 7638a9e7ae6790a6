/*
 * Lays out a container whose Control children are its tabs, showing one of them below a bar of
 * space kept free at the top. The tabs are not stored: each query rebuilds the list from the
 * children, so an index means the position among the Control children at that moment. A choice
 * made outside the tree waits in pending_current_tab and is applied on entering it. Changes of
 * choice and of child order both end in _show_current_tab, which sets the visibility and asks for
 * a new minimum size and a new sort.
 */
#include <godot_cpp/classes/tab_container.hpp>

#include "scene/gui/default_theme.h"
#include "scene/gui/text_metrics.h"

#include <godot_cpp/core/error_macros.hpp>

#include <algorithm>

namespace godot {

TabContainer::TabContainer() = default;

TabContainer::~TabContainer() = default;

// Children that are not Controls are skipped, so a tab index can differ from the child index: with
// a Control, a plain Node and a Control, the second Control is tab 1 but child 2.
std::vector<Control *> TabContainer::_tabs() const {
    std::vector<Control *> tabs;
    for (int32_t i = 0; i < get_child_count(); i++) {
        if (Control *child = Object::cast_to<Control>(get_child(i))) {
            tabs.push_back(child);
        }
    }
    return tabs;
}

// Zero without tabs, which lets the sort give the current tab the whole height. At font size 16
// the bar is 23 pixels plus the style's vertical margins.
real_t TabContainer::_tab_bar_height() const {
    if (!tabs_visible) {
        return 0;
    }
    return real_t(engine::TextMetrics::line_height(get_theme_font_size("font_size"))) +
           engine::DefaultTheme::style_minimum_size(*this, "tab_selected").y;
}

void TabContainer::_notification(int p_what) {
    switch (p_what) {
    case NOTIFICATION_ENTER_TREE:
        // Cleared before the call because get_current_tab prefers a pending value: signal handlers
        // would otherwise read the old request, and a refused index would stay pending.
        if (pending_current_tab >= 0) {
            const int32_t tab = pending_current_tab;
            pending_current_tab = -1;
            set_current_tab(tab);
        }
        // Still needed when nothing was pending or the pending index was refused; otherwise it
        // just repeats the same state.
        _show_current_tab();
        break;
    case NOTIFICATION_CHILD_ORDER_CHANGED:
        // The inner max keeps the upper bound at 0 when there are no tabs, as clamp needs its low
        // bound not above its high one. Removing the last of three tabs while it is current moves
        // current_tab from 2 to 1, without a signal.
        current_tab = std::clamp(current_tab, 0, std::max(0, get_tab_count() - 1));
        _show_current_tab();
        break;
    case NOTIFICATION_SORT_CHILDREN: {
        Control *tab = get_current_tab_control();
        if (tab != nullptr) {
            const real_t bar = _tab_bar_height();
            fit_child_in_rect(tab, Rect2(0, bar, get_size().x, get_size().y - bar));
        }
        break;
    }
    default:
        break;
    }
}

// The current tab's minimum below the bar; the bar itself is as wide as its widest tab title.
Vector2 TabContainer::_get_minimum_size() const {
    Vector2 size;
    if (const Control *tab = get_current_tab_control()) {
        size = tab->get_combined_minimum_size();
    }
    if (tabs_visible) {
        const int32_t font_size = get_theme_font_size("font_size");
        const real_t margins = engine::DefaultTheme::style_minimum_size(*this, "tab_selected").x;
        for (const Control *tab : _tabs()) {
            const String title = tab->get_name();
            // A five-character title at font size 16 needs 5 * 9 = 45 pixels plus the margins.
            // This widens the container only where the current tab is narrower.
            size.x = std::max(size.x, real_t(engine::TextMetrics::line_width(title, font_size)) + margins);
        }
        size.y += _tab_bar_height();
    }
    return size;
}

void TabContainer::_show_current_tab() {
    const std::vector<Control *> tabs = _tabs();
    for (size_t i = 0; i < tabs.size(); i++) {
        // Visibility set on a tab from elsewhere lasts only until the next call, since both the
        // shown and the hidden tabs are written.
        tabs[i]->set_visible(int32_t(i) == current_tab);
    }
    update_minimum_size();
    queue_sort();
}

int32_t TabContainer::get_tab_count() const {
    return int32_t(_tabs().size());
}

void TabContainer::set_current_tab(int32_t p_tab_idx) {
    // Kept without a range check, as the tabs may be added later; the check happens when entering
    // the tree replays the call.
    if (!is_inside_tree()) {
        pending_current_tab = p_tab_idx;
        return;
    }
    ERR_FAIL_INDEX(p_tab_idx, get_tab_count());
    const bool changed = p_tab_idx != current_tab;
    current_tab = p_tab_idx;
    _show_current_tab();
    // A tab_selected handler may free this container, so the id is taken first and no member is
    // read again until the lookup succeeds. Choosing the current tab again emits tab_selected but
    // not tab_changed.
    const uint64_t id = get_instance_id();
    emit_signal("tab_selected", current_tab);
    if (changed && ObjectDB::get_instance(id) != nullptr) {
        emit_signal("tab_changed", current_tab);
    }
}

// A pending choice is reported first, so a value set outside the tree reads back at once.
// get_current_tab_control does not look at it and uses current_tab.
int32_t TabContainer::get_current_tab() const {
    return pending_current_tab >= 0 ? pending_current_tab : current_tab;
}

Control *TabContainer::get_current_tab_control() const {
    return get_tab_control(current_tab);
}

Control *TabContainer::get_tab_control(int32_t p_tab_idx) const {
    const std::vector<Control *> tabs = _tabs();
    return p_tab_idx >= 0 && p_tab_idx < int32_t(tabs.size()) ? tabs[size_t(p_tab_idx)] : nullptr;
}

String TabContainer::get_tab_title(int32_t p_tab_idx) const {
    const Control *tab = get_tab_control(p_tab_idx);
    ERR_FAIL_NULL_V(tab, String());
    return tab->get_name();
}

void TabContainer::set_tabs_visible(bool p_visible) {
    if (tabs_visible == p_visible) {
        return;
    }
    tabs_visible = p_visible;
    update_minimum_size();
    queue_sort();
}

bool TabContainer::are_tabs_visible() const {
    return tabs_visible;
}

void TabContainer::_bind_methods() {
    ClassDB::bind_method(D_METHOD("get_tab_count"), &TabContainer::get_tab_count);
    ClassDB::bind_method(D_METHOD("set_current_tab", "tab_idx"), &TabContainer::set_current_tab);
    ClassDB::bind_method(D_METHOD("get_current_tab"), &TabContainer::get_current_tab);
    ClassDB::bind_method(D_METHOD("get_current_tab_control"), &TabContainer::get_current_tab_control);
    ClassDB::bind_method(D_METHOD("get_tab_control", "tab_idx"), &TabContainer::get_tab_control);
    ClassDB::bind_method(D_METHOD("get_tab_title", "tab_idx"), &TabContainer::get_tab_title);
    ClassDB::bind_method(D_METHOD("set_tabs_visible", "visible"), &TabContainer::set_tabs_visible);
    ClassDB::bind_method(D_METHOD("are_tabs_visible"), &TabContainer::are_tabs_visible);

    // The range is a hint for editing; set_current_tab does its own check against the real number
    // of tabs.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "current_tab", PROPERTY_HINT_RANGE, "-1,4096,1"), "set_current_tab",
                 "get_current_tab");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "tabs_visible"), "set_tabs_visible", "are_tabs_visible");

    ADD_SIGNAL(MethodInfo("tab_changed", PropertyInfo(Variant::INT, "tab")));
    ADD_SIGNAL(MethodInfo("tab_selected", PropertyInfo(Variant::INT, "tab")));
}

} // namespace godot
