#pragma once

#include <godot_cpp/core/defs.hpp>

#include <new>
#include <type_traits>

namespace godot {

class Object;

// Objects get a post-initialise step once fully constructed and a pre-delete step while still
// fully alive (notifications, leaving the tree); plain types pass straight through.
void _post_initialize_object(Object *p_object);
bool _predelete_object(Object *p_object);

inline void _post_initialize_object(void *) {}
inline bool _predelete_object(void *) {
    return true;
}

template <class T> T *_post_initialize(T *p_pointer) {
    _post_initialize_object(p_pointer);
    return p_pointer;
}

template <class T> void memdelete(T *p_pointer) {
    if (p_pointer == nullptr) {
        return;
    }
    if (!_predelete_object(p_pointer)) {
        return;
    }
    delete p_pointer;
}

} // namespace godot

#define memnew(m_class) (::godot::_post_initialize(new m_class))
