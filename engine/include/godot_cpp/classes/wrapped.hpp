#pragma once

#include <godot_cpp/variant/string_name.hpp>

#include <type_traits>

namespace godot {
class ClassDB;
}

// Declares a class to the class database: its name, its base, its own bind step, and the dispatch of its
// own _notification(int) (the base's first, the class's own last; the other way round when reversed).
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
    ::godot::StringName _get_class_namev() const override {                                                            \
        return m_class::get_class_static();                                                                            \
    }                                                                                                                  \
                                                                                                                       \
protected:                                                                                                             \
    static void (*_get_bind_methods())() {                                                                             \
        return &m_class::_bind_methods;                                                                                \
    }                                                                                                                  \
    static constexpr auto _get_notification() {                                                                        \
        return &m_class::_notification;                                                                                \
    }                                                                                                                  \
    void _notificationv(int p_what, bool p_reversed) override {                                                        \
        constexpr bool declares_own = !std::is_same_v<decltype(m_class::_get_notification()),                          \
                                                      decltype(m_inherits::_get_notification())>;                      \
        if (!p_reversed) {                                                                                             \
            m_inherits::_notificationv(p_what, p_reversed);                                                            \
        }                                                                                                              \
        if constexpr (declares_own) {                                                                                  \
            m_class::_notification(p_what);                                                                            \
        }                                                                                                              \
        if (p_reversed) {                                                                                              \
            m_inherits::_notificationv(p_what, p_reversed);                                                            \
        }                                                                                                              \
    }                                                                                                                  \
                                                                                                                       \
private:
