#pragma once

#include <godot_cpp/variant/string_name.hpp>

namespace godot {
class ClassDB;
}

// Declares a class to the class database: its name, its base, its own bind step.
#define GDCLASS(m_class, m_inherits)                                                                                   \
private:                                                                                                               \
    friend class ::godot::ClassDB;                                                                                     \
                                                                                                                       \
public:                                                                                                                \
    typedef m_class self_type;                                                                                         \
    typedef m_inherits parent_type;                                                                                    \
    static ::godot::StringName get_class_static() {                                                                    \
        static const ::godot::StringName class_name(#m_class);                                                         \
        return class_name;                                                                                             \
    }                                                                                                                  \
    static ::godot::StringName get_parent_class_static() {                                                             \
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
                                                                                                                       \
private:
