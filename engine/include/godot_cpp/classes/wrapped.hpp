/*
 * Generates, for a class that names itself in GDCLASS, its identity and the virtual dispatch of
 * its hooks. Hooks such as _notification need not be virtual: GDCLASS overrides a matching virtual
 * whose name ends in v, and that override settles at compile time whether to run the class's own
 * hook, pass the call to the parent's override, or do both. A call thus enters at the object's
 * most-derived GDCLASS and travels up the parent chain one level at a time. The chain has to end
 * in a class that itself supplies the virtuals and static getters used here.
 */
#pragma once

#include <godot_cpp/variant/string_name.hpp>

#include <type_traits>

namespace godot {
// GDCLASS befriends ClassDB so that registration can reach the private _gde_parent_class and the
// protected _get_bind_methods. That getter returns a plain function pointer, whose type is the
// same for every class, so ClassDB compares addresses at run time where the other hooks compare
// types. GDCLASS ends in a private section, so members written after it stay private until the
// next access label. The class name is a function-local static, built on the first call, so it can
// be asked for before other statics are ready; callers share one mutable reference and must not
// assign to it.
class ClassDB;
// _to_stringv writes its text through a String reference and returns true once a class with its
// own _to_string is found; a class without one forwards to its parent and leaves r_text alone. The
// override is const, so _to_string must be const too, as must _get and _validate_property, or the
// expansion does not compile. Because a derived class takes the address of the hook it inherits, a
// hook must be at least protected in any class that others extend with GDCLASS. An overloaded hook
// would leave the getter's auto return type undeducible.
class String;
// _setv and _getv pass property values as Variant. The nearest class that declares _set or _get
// gives the final answer: its false is returned as it is, and the parent's hook is not tried
// afterwards. A class that wants its parent to handle the names it does not know must therefore
// call the parent's hook from its own. Declaring _set does not affect _get, since each is tested
// separately; a class with only _set answers writes itself and still forwards reads. Variant must
// be a complete type wherever a hook uses its value, as only a declaration is given here.
class Variant;
// _validate_propertyv hands one PropertyInfo up and back down by reference, so a derived hook sees
// the edits its bases made. Whether a class has its own hook is read from the type of the member
// pointer, which names the declaring class. Window declares no _notification, so its getter yields
// void (Viewport::*)(int), the same type as Viewport's getter, and Window only forwards.
// Viewport's differs from its parent's, so Viewport's hook runs there. Without the test, a Window
// would run Viewport's hook twice, once at each level.
struct PropertyInfo;
} // namespace godot

// Whether m_class declares the hook its static m_getter names, rather than inheriting it from m_inherits.
#define _GD_DECLARES_OWN(m_class, m_inherits, m_getter)                                                                \
    (!std::is_same_v<decltype(m_class::m_getter()), decltype(m_inherits::m_getter())>)

// Declares a class to the class database: its name, its base, its own bind step, and the dispatch of its own
// non-virtual hooks. _notification runs for every class that declares one (the base's first, the class's own
// last; the other way round when reversed), _validate_property likewise base first; _set, _get and _to_string
// only for the most-derived class that declares them.
#define GDCLASS(m_class, m_inherits)                                                                                   \
private:                                                                                                               \
    friend class ::godot::ClassDB;                                                                                     \
    typedef m_inherits _gde_parent_class;                                                                              \
                                                                                                                       \
public:                                                                                                                \
    typedef m_class self_type;                                                                                         \
    static ::godot::StringName &get_class_static() {                                                                   \
        static ::godot::StringName class_name(#m_class);                                                               \
        return class_name;                                                                                             \
    }                                                                                                                  \
    static ::godot::StringName &get_parent_class_static() {                                                            \
        return m_inherits::get_class_static();                                                                         \
    }                                                                                                                  \
                                                                                                                       \
protected:                                                                                                             \
    ::godot::StringName _get_class_namev() const override {                                                            \
        return m_class::get_class_static();                                                                            \
    }                                                                                                                  \
    static void (*_get_bind_methods())() {                                                                             \
        return &m_class::_bind_methods;                                                                                \
    }                                                                                                                  \
    static constexpr auto _get_notification() {                                                                        \
        return &m_class::_notification;                                                                                \
    }                                                                                                                  \
    static constexpr auto _get_set() {                                                                                 \
        return &m_class::_set;                                                                                         \
    }                                                                                                                  \
    static constexpr auto _get_get() {                                                                                 \
        return &m_class::_get;                                                                                         \
    }                                                                                                                  \
    static constexpr auto _get_validate_property() {                                                                   \
        return &m_class::_validate_property;                                                                           \
    }                                                                                                                  \
    static constexpr auto _get_to_string() {                                                                           \
        return &m_class::_to_string;                                                                                   \
    }                                                                                                                  \
    void _notificationv(int p_what, bool p_reversed) override {                                                        \
        if (!p_reversed) {                                                                                             \
            m_inherits::_notificationv(p_what, p_reversed);                                                            \
        }                                                                                                              \
        if constexpr (_GD_DECLARES_OWN(m_class, m_inherits, _get_notification)) {                                      \
            m_class::_notification(p_what);                                                                            \
        }                                                                                                              \
        if (p_reversed) {                                                                                              \
            m_inherits::_notificationv(p_what, p_reversed);                                                            \
        }                                                                                                              \
    }                                                                                                                  \
    bool _setv(const ::godot::StringName &p_name, const ::godot::Variant &p_value) override {                          \
        if constexpr (_GD_DECLARES_OWN(m_class, m_inherits, _get_set)) {                                               \
            return m_class::_set(p_name, p_value);                                                                     \
        } else {                                                                                                       \
            return m_inherits::_setv(p_name, p_value);                                                                 \
        }                                                                                                              \
    }                                                                                                                  \
    bool _getv(const ::godot::StringName &p_name, ::godot::Variant &r_value) const override {                          \
        if constexpr (_GD_DECLARES_OWN(m_class, m_inherits, _get_get)) {                                               \
            return m_class::_get(p_name, r_value);                                                                     \
        } else {                                                                                                       \
            return m_inherits::_getv(p_name, r_value);                                                                 \
        }                                                                                                              \
    }                                                                                                                  \
    void _validate_propertyv(::godot::PropertyInfo &p_property) const override {                                       \
        m_inherits::_validate_propertyv(p_property);                                                                   \
        if constexpr (_GD_DECLARES_OWN(m_class, m_inherits, _get_validate_property)) {                                 \
            m_class::_validate_property(p_property);                                                                   \
        }                                                                                                              \
    }                                                                                                                  \
    bool _to_stringv(::godot::String &r_text) const override {                                                         \
        if constexpr (_GD_DECLARES_OWN(m_class, m_inherits, _get_to_string)) {                                         \
            r_text = m_class::_to_string();                                                                            \
            return true;                                                                                               \
        } else {                                                                                                       \
            return m_inherits::_to_stringv(r_text);                                                                    \
        }                                                                                                              \
    }                                                                                                                  \
                                                                                                                       \
private:
