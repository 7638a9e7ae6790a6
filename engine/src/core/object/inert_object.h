#pragma once

#include "core/object/class_db_access.h"

#include <godot_cpp/core/memory.hpp>
#include <godot_cpp/variant/string_name.hpp>

#include <initializer_list>

namespace engine {

// An object of an inert engine class: the nearest class the layer models (Base) does the work, and the class's
// own name answers get_class and is_class, so the class database gives it the properties of its own class.
template <class Base> class InertObject : public Base {
public:
    explicit InertObject(const godot::StringName &p_class) : class_name(p_class) {}

    static godot::Object *create(const godot::StringName &p_class) { return memnew(InertObject<Base>(p_class)); }

protected:
    godot::StringName _get_class_namev() const override { return class_name; }

private:
    godot::StringName class_name;
};

struct InertClassName {
    const char *name;
    const char *parent;
    // The engine makes no object of an abstract class.
    bool is_abstract = false;
};

// Bases before the classes that derive from them.
template <class Base> void register_inert_classes(std::initializer_list<InertClassName> p_classes) {
    for (const InertClassName &inert : p_classes) {
        ClassDBAccess::register_inert_class(inert.name, inert.parent,
                                            inert.is_abstract ? nullptr : &InertObject<Base>::create);
    }
}

} // namespace engine
