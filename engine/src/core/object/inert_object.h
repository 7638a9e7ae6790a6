#pragma once

#include "core/object/class_db_access.h"
#include "core/object/inert_property_store.h"
#include "core/object/object_access.h"

#include <godot_cpp/core/memory.hpp>

#include <initializer_list>

namespace engine {

// An object of an inert engine class: the nearest class the layer models (Base) does the work, the class's
// own name answers get_class and is_class, and every property Base does not bind is kept in the store.
template <class Base> class InertObject : public Base, public InertPropertyStore {
public:
    explicit InertObject(const godot::StringName &p_class) : class_name(p_class) {}

    // The constructor the class database keeps for each inert class with this base.
    static godot::Object *create(const godot::StringName &p_class) { return memnew(InertObject<Base>(p_class)); }

protected:
    godot::StringName _get_class_namev() const override { return class_name; }

    bool _setv(const godot::StringName &p_name, const godot::Variant &p_value) override {
        if (Base::_setv(p_name, p_value)) {
            return true;
        }
        // Bound properties go to their setters, metadata to the object's metadata.
        if (ClassDBAccess::get_property(Base::get_class_static(), p_name) != nullptr ||
            godot::String(p_name).begins_with(ObjectAccess::METADATA_PREFIX)) {
            return false;
        }
        store(p_name, p_value);
        return true;
    }

    bool _getv(const godot::StringName &p_name, godot::Variant &r_value) const override {
        return Base::_getv(p_name, r_value) || fetch(p_name, r_value);
    }

private:
    godot::StringName class_name;
};

} // namespace engine

namespace engine {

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
