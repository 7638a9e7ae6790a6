#pragma once

#include <godot_cpp/classes/container.hpp>
#include <godot_cpp/core/class_db.hpp>

#include <vector>

namespace godot {

// Each child control is a tab, titled with its name; only the current tab is shown, below the tab bar (a line
// of text in the tab style box, when tabs_visible). A current tab set before the tabs exist (as a scene sets
// it) is chosen when the container enters the tree.
class TabContainer : public Container {
    GDCLASS(TabContainer, Container)

public:
    TabContainer();
    ~TabContainer() override;

    Vector2 _get_minimum_size() const override;

    int32_t get_tab_count() const;
    void set_current_tab(int32_t p_tab_idx);
    int32_t get_current_tab() const;
    Control *get_current_tab_control() const;
    Control *get_tab_control(int32_t p_tab_idx) const;
    String get_tab_title(int32_t p_tab_idx) const;
    void set_tabs_visible(bool p_visible);
    bool are_tabs_visible() const;

protected:
    static void _bind_methods();
    void _notification(int p_what);

private:
    int32_t current_tab = 0;
    // What a scene asked for before the tabs were there.
    int32_t pending_current_tab = -1;
    bool tabs_visible = true;

    std::vector<Control *> _tabs() const;
    real_t _tab_bar_height() const;
    // Shows the current tab and hides the others.
    void _show_current_tab();
};

} // namespace godot
