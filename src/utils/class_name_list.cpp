/*
 * Copies an array of class names into a typed list of the same length and order, with a rejected
 * entry left as a blank in its place.
 */
#include "utils/class_name_list.h"

namespace godot {

void ClassNameList::set_from(const Array &value) {
    names.clear();
    for (int64_t i = 0; i < value.size(); i++) {
        const Variant &element = value[i];
        const bool new_name = element.get_type() == Variant::STRING_NAME && !names.has(StringName(element));
        names.push_back(new_name ? StringName(element) : StringName());
    }
}

Array ClassNameList::to_array() const {
    Array result;
    for (int i = 0; i < names.size(); i++) {
        result.push_back(names[i]);
    }
    return result;
}

bool ClassNameList::matches(const Object *object) const {
    const StringName class_name(object->get_class());
    // Blank entries stay in the list, so an empty class name would match one without this test.
    return !class_name.is_empty() && names.has(class_name);
}

} // namespace godot
