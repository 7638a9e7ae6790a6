/*
 * Implements a drop-down button as a list of items plus the index of the selected one, with -1 for
 * no selection. The button's own text is a copy of the selected item's text, so code that changes
 * the selection or that item's text must go through _show_selected. Items are also exposed as
 * properties named by index, such as "popup/item_0/text": _list_items lists them, and _set and
 * _get resolve the names through _item_property. Those properties reach existing items only, so
 * the item count has to be set before them.
 */
#include <godot_cpp/classes/option_button.hpp>

#include "core/object/object_access.h"
#include "core/string/string_split.h"
#include "scene/gui/button_sizes.h"
#include "scene/gui/default_theme.h"

#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/core/error_macros.hpp>

namespace godot {

namespace {

// Shared by the listing and the parsing of item properties, so the names written and the names
// read cannot drift apart.
const char *const ITEM_PREFIX = "popup/item_";

} // namespace

OptionButton::OptionButton() {
    set_toggle_mode(true);
    set_text_alignment(HORIZONTAL_ALIGNMENT_LEFT);
    // Makes the button act when it is pressed down instead of when it is released.
    set_action_mode(ACTION_MODE_BUTTON_PRESS);
}

OptionButton::~OptionButton() = default;

Vector2 OptionButton::_get_minimum_size() const {
    Vector2 content = engine::ButtonSizes::text_size(*this, get_text());
    // Measures every item instead of the shown one, so the button keeps its width when the
    // selection changes. With no items the content is zero and only what with_side_icon adds
    // remains.
    if (fit_to_longest_item) {
        content = Vector2();
        for (const Item &item : items) {
            content = content.max(engine::ButtonSizes::text_size(*this, item.text));
        }
    }
    // The arrow is 16 by 16 in the default theme.
    return engine::ButtonSizes::with_side_icon(*this, content, engine::DefaultTheme::icon_size(*this, "arrow"), true);
}

void OptionButton::add_item(const String &p_label, int32_t p_id) {
    Item item;
    item.text = p_label;
    // An id of -1 asks for the item's index. The size is read before the push, so the third item
    // gets id 2.
    item.id = p_id == -1 ? int32_t(items.size()) : p_id;
    items.push_back(item);
    // The first item is selected as it comes, as in the engine.
    if (items.size() == 1) {
        // Must follow the push, since select rejects an index that is not yet in the list.
        select(0);
    }
    update_minimum_size();
}

void OptionButton::set_item_text(int32_t p_idx, const String &p_text) {
    ERR_FAIL_INDEX(p_idx, get_item_count());
    items[size_t(p_idx)].text = p_text;
    // The button shows a copy of the text, which would otherwise stay at the old wording.
    if (p_idx == selected) {
        _show_selected();
    }
    update_minimum_size();
}

String OptionButton::get_item_text(int32_t p_idx) const {
    ERR_FAIL_INDEX_V(p_idx, get_item_count(), String());
    return items[size_t(p_idx)].text;
}

void OptionButton::set_item_id(int32_t p_idx, int32_t p_id) {
    ERR_FAIL_INDEX(p_idx, get_item_count());
    items[size_t(p_idx)].id = p_id;
}

int32_t OptionButton::get_item_id(int32_t p_idx) const {
    // A bad index is reported and gives 0, which can also be a real id, so callers should check
    // the index first.
    ERR_FAIL_INDEX_V(p_idx, get_item_count(), 0);
    return items[size_t(p_idx)].id;
}

// Ids may repeat, since nothing checks them for uniqueness; the lowest index with the id is
// returned, or -1 when there is none.
int32_t OptionButton::get_item_index(int32_t p_id) const {
    for (size_t i = 0; i < items.size(); i++) {
        if (items[i].id == p_id) {
            return int32_t(i);
        }
    }
    return -1;
}

void OptionButton::set_item_disabled(int32_t p_idx, bool p_disabled) {
    ERR_FAIL_INDEX(p_idx, get_item_count());
    items[size_t(p_idx)].disabled = p_disabled;
}

bool OptionButton::is_item_disabled(int32_t p_idx) const {
    ERR_FAIL_INDEX_V(p_idx, get_item_count(), false);
    return items[size_t(p_idx)].disabled;
}

// New items have no text and their index as their id.
void OptionButton::set_item_count(int32_t p_count) {
    ERR_FAIL_COND(p_count < 0);
    const int32_t old_count = get_item_count();
    // Shrinking drops items from the end, and growing keeps the existing ones with their ids and
    // texts.
    items.resize(size_t(p_count));
    for (int32_t i = old_count; i < p_count; i++) {
        items[size_t(i)].id = i;
    }
    // Shrinking to 3 items with item 4 selected leaves no valid selection, so it is cleared.
    // Without this, _show_selected and get_selected_id would read past the end of the list.
    if (selected >= p_count) {
        select(-1);
    }
    update_minimum_size();
}

int32_t OptionButton::get_item_count() const {
    return int32_t(items.size());
}

void OptionButton::remove_item(int32_t p_idx) {
    ERR_FAIL_INDEX(p_idx, get_item_count());
    items.erase(items.begin() + p_idx);
    // Removing the selected item clears the selection instead of moving it to a neighbour.
    if (selected == p_idx) {
        select(-1);
    } else if (selected > p_idx) {
        // Later items move down by one: with item 3 selected, removing item 1 makes it item 2. It
        // is still the same item, so the button's text needs no refresh.
        selected--;
    }
    update_minimum_size();
}

void OptionButton::clear() {
    items.clear();
    // Comes after the list is emptied; -1 is accepted whatever the item count, and it also blanks
    // the button's text.
    select(-1);
    update_minimum_size();
}

// Accepts -1 to deselect, or an existing index. Anything else is reported and leaves both the
// selection and the text alone. It does not emit item_selected itself.
void OptionButton::select(int32_t p_idx) {
    ERR_FAIL_COND(p_idx < -1);
    ERR_FAIL_COND_MSG(p_idx >= get_item_count(),
                      "Index p_idx = " + itos(p_idx) + " is out of bounds (" + itos(get_item_count()) + " items).");
    selected = p_idx;
    _show_selected();
}

// The setter behind the "selected" property. Unlike select, it ignores an index out of range
// without reporting an error, so a stored selection of 5 with only 2 items leaves the selection as
// it was.
void OptionButton::_select_int(int32_t p_idx) {
    if (p_idx >= -1 && p_idx < get_item_count()) {
        select(p_idx);
    }
}

void OptionButton::_show_selected() {
    // Relies on selected being -1 or a valid index; the methods that shorten the list restore this
    // before they return.
    set_text(selected >= 0 ? items[size_t(selected)].text : String());
}

int32_t OptionButton::get_selected() const {
    return selected;
}

int32_t OptionButton::get_selected_id() const {
    // The result -1 means nothing is selected, though an item can also be given a negative id.
    return selected >= 0 ? items[size_t(selected)].id : -1;
}

void OptionButton::set_fit_to_longest_item(bool p_fit) {
    if (fit_to_longest_item == p_fit) {
        // Only a real change switches between measuring the shown text and measuring all the
        // items, so only then is a new minimum requested.
        return;
    }
    fit_to_longest_item = p_fit;
    update_minimum_size();
}

bool OptionButton::is_fit_to_longest_item() const {
    return fit_to_longest_item;
}

void OptionButton::set_allow_reselect(bool p_allow) {
    allow_reselect = p_allow;
}

bool OptionButton::get_allow_reselect() const {
    return allow_reselect;
}

// A static function registered for this class in _bind_methods. The cast below is unchecked, so it
// must only be given an OptionButton or a class derived from it.
void OptionButton::_list_items(const Object &p_object, std::vector<PropertyInfo> &r_list) {
    const OptionButton &options = static_cast<const OptionButton &>(p_object);
    for (size_t i = 0; i < options.items.size(); i++) {
        const Item &item = options.items[i];
        // Item 2 gets the prefix "popup/item_2/", which is the form _item_property takes apart.
        String prefix = String(ITEM_PREFIX) + itos(int64_t(i)) + "/";
        r_list.emplace_back(Variant::STRING, StringName(prefix + "text"));
        // Text and id are listed for every item, while icon, disabled and separator appear only
        // when set, which keeps the list short. An unlisted field can still be read and written by
        // name.
        if (item.icon.is_valid()) {
            r_list.emplace_back(Variant::OBJECT, StringName(prefix + "icon"), PROPERTY_HINT_RESOURCE_TYPE, "Texture2D");
        }
        r_list.emplace_back(Variant::INT, StringName(prefix + "id"));
        if (item.disabled) {
            r_list.emplace_back(Variant::BOOL, StringName(prefix + "disabled"));
        }
        if (item.separator) {
            r_list.emplace_back(Variant::BOOL, StringName(prefix + "separator"));
        }
    }
}

// Resolves a name such as "popup/item_2/text" to item 2 and the field "text". Returns null both
// for a name that is not an item property and for an index outside the list; only the second
// reports an error. The field itself is not checked here, so callers must handle unknown ones. The
// pointer is into items and is valid only until the list changes.
const OptionButton::Item *OptionButton::_item_property(const StringName &p_name, int32_t &r_index,
                                                       String &r_field) const {
    const String name = p_name;
    if (!name.begins_with(ITEM_PREFIX)) {
        return nullptr;
    }
    const std::vector<String> parts = engine::split(name.substr(String(ITEM_PREFIX).length()), "/");
    // Exactly an index and a field are expected, so a name with a missing or extra part is treated
    // as not being an item property.
    if (parts.size() != 2) {
        return nullptr;
    }
    r_index = int32_t(parts[0].to_int());
    r_field = parts[1];
    ERR_FAIL_INDEX_V_MSG(r_index, get_item_count(), nullptr,
                         "OptionButton has no item " + parts[0] + " for '" + name + "'; item_count comes first.");
    return &items[size_t(r_index)];
}

bool OptionButton::_set(const StringName &p_name, const Variant &p_value) {
    int32_t index = 0;
    String field;
    const Item *found = _item_property(p_name, index, field);
    if (found == nullptr) {
        // Names that did not resolve to an item go on to Button, so inherited properties keep
        // working.
        return Button::_setv(p_name, p_value);
    }
    // Looked up again by index because _item_property is const and returns a pointer to a const
    // item.
    Item &item = items[size_t(index)];
    if (field == "text") {
        // Goes through the setter because text affects both the button's shown text and its
        // minimum size. The other fields are not used for either, so they are written directly.
        set_item_text(index, p_value);
    } else if (field == "id") {
        item.id = int32_t(int64_t(p_value));
    } else if (field == "disabled") {
        item.disabled = p_value;
    } else if (field == "separator") {
        item.separator = p_value;
    } else if (field == "icon") {
        item.icon = p_value;
    } else {
        // The item exists but has no such field, so the name counts as unhandled and Button is not
        // asked.
        return false;
    }
    return true;
}

bool OptionButton::_get(const StringName &p_name, Variant &r_ret) const {
    int32_t index = 0;
    String field;
    const Item *item = _item_property(p_name, index, field);
    // Mirrors _set: an unresolved name is passed to Button, and an unknown field of an existing
    // item returns false. A field added to one of them needs adding to the other, and to
    // _list_items if it is to be listed.
    if (item == nullptr) {
        return Button::_getv(p_name, r_ret);
    }
    if (field == "text") {
        r_ret = item->text;
    } else if (field == "id") {
        r_ret = item->id;
    } else if (field == "disabled") {
        r_ret = item->disabled;
    } else if (field == "separator") {
        r_ret = item->separator;
    } else if (field == "icon") {
        r_ret = item->icon;
    } else {
        return false;
    }
    return true;
}

void OptionButton::_bind_methods() {
    // Item properties depend on how many items an instance has, so they cannot be bound once for
    // the class like those below; this source lists them per object.
    engine::ObjectAccess::add_property_list_source(get_class_static(), &OptionButton::_list_items);

    ClassDB::bind_method(D_METHOD("add_item", "label", "id"), &OptionButton::add_item, DEFVAL(-1));
    ClassDB::bind_method(D_METHOD("set_item_text", "idx", "text"), &OptionButton::set_item_text);
    ClassDB::bind_method(D_METHOD("get_item_text", "idx"), &OptionButton::get_item_text);
    ClassDB::bind_method(D_METHOD("set_item_id", "idx", "id"), &OptionButton::set_item_id);
    ClassDB::bind_method(D_METHOD("get_item_id", "idx"), &OptionButton::get_item_id);
    ClassDB::bind_method(D_METHOD("get_item_index", "id"), &OptionButton::get_item_index);
    ClassDB::bind_method(D_METHOD("set_item_disabled", "idx", "disabled"), &OptionButton::set_item_disabled);
    ClassDB::bind_method(D_METHOD("is_item_disabled", "idx"), &OptionButton::is_item_disabled);
    ClassDB::bind_method(D_METHOD("set_item_count", "count"), &OptionButton::set_item_count);
    ClassDB::bind_method(D_METHOD("get_item_count"), &OptionButton::get_item_count);
    ClassDB::bind_method(D_METHOD("remove_item", "idx"), &OptionButton::remove_item);
    ClassDB::bind_method(D_METHOD("clear"), &OptionButton::clear);
    ClassDB::bind_method(D_METHOD("select", "idx"), &OptionButton::select);
    ClassDB::bind_method(D_METHOD("_select_int", "idx"), &OptionButton::_select_int);
    ClassDB::bind_method(D_METHOD("get_selected"), &OptionButton::get_selected);
    ClassDB::bind_method(D_METHOD("get_selected_id"), &OptionButton::get_selected_id);
    ClassDB::bind_method(D_METHOD("set_fit_to_longest_item", "fit"), &OptionButton::set_fit_to_longest_item);
    ClassDB::bind_method(D_METHOD("is_fit_to_longest_item"), &OptionButton::is_fit_to_longest_item);
    ClassDB::bind_method(D_METHOD("set_allow_reselect", "allow"), &OptionButton::set_allow_reselect);
    ClassDB::bind_method(D_METHOD("get_allow_reselect"), &OptionButton::get_allow_reselect);

    // The items first, as the editor writes them: a selection is kept only within them.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "item_count", PROPERTY_HINT_RANGE, "0,10,1,or_greater"), "set_item_count",
                 "get_item_count");
    // Uses the tolerant _select_int, not select, so loading a selection that no longer fits the
    // items raises no error.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "selected"), "_select_int", "get_selected");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "fit_to_longest_item"), "set_fit_to_longest_item",
                 "is_fit_to_longest_item");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "allow_reselect"), "set_allow_reselect", "get_allow_reselect");

    ADD_SIGNAL(MethodInfo("item_selected", PropertyInfo(Variant::INT, "index")));
    ADD_SIGNAL(MethodInfo("item_focused", PropertyInfo(Variant::INT, "index")));
}

} // namespace godot
