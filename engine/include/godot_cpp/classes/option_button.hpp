#pragma once

#include <godot_cpp/classes/button.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/string.hpp>

#include <vector>

namespace godot {

class Resource;

// A button that shows the selected one of its items. The items are what the editor stores (item_count, then
// popup/item_N/text, id, icon, disabled, separator); the layer has no popup, so items are chosen with select().
// As wide as its longest item (fit_to_longest_item), with the arrow icon beside the text.
class OptionButton : public Button {
    GDCLASS(OptionButton, Button)

public:
    OptionButton();
    ~OptionButton() override;

    Vector2 _get_minimum_size() const override;

    void add_item(const String &p_label, int32_t p_id = -1);
    void set_item_text(int32_t p_idx, const String &p_text);
    String get_item_text(int32_t p_idx) const;
    void set_item_id(int32_t p_idx, int32_t p_id);
    int32_t get_item_id(int32_t p_idx) const;
    int32_t get_item_index(int32_t p_id) const;
    void set_item_disabled(int32_t p_idx, bool p_disabled);
    bool is_item_disabled(int32_t p_idx) const;
    void set_item_count(int32_t p_count);
    int32_t get_item_count() const;
    void remove_item(int32_t p_idx);
    void clear();
    // -1 selects nothing and empties the text. The engine's popup tells item_selected; select() does not.
    void select(int32_t p_idx);
    int32_t get_selected() const;
    int32_t get_selected_id() const;
    void set_fit_to_longest_item(bool p_fit);
    bool is_fit_to_longest_item() const;
    void set_allow_reselect(bool p_allow);
    bool get_allow_reselect() const;

protected:
    static void _bind_methods();
    bool _set(const StringName &p_name, const Variant &p_value);
    bool _get(const StringName &p_name, Variant &r_ret) const;

private:
    struct Item {
        String text;
        int32_t id = 0;
        bool disabled = false;
        bool separator = false;
        Ref<Resource> icon;
    };

    std::vector<Item> items;
    int32_t selected = -1;
    bool fit_to_longest_item = true;
    bool allow_reselect = false;

    // The items as the editor stores them, for packing and duplicating.
    static void _list_items(const Object &p_object, std::vector<PropertyInfo> &r_list);
    // The item a popup/item_N/<field> property names, or null; r_field is set to the field.
    const Item *_item_property(const StringName &p_name, int32_t &r_index, String &r_field) const;
    // What the editor stores: a selection outside the items is ignored.
    void _select_int(int32_t p_idx);
    void _show_selected();
};

} // namespace godot
