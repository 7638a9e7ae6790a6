#pragma once

#include <godot_cpp/core/defs.hpp>
#include <godot_cpp/core/error_macros.hpp>

#include <new>
#include <type_traits>

namespace godot {

class Object;

namespace internal {
// Objects get a post-initialise step once fully constructed and a pre-delete step while still
// fully alive (notifications, leaving the tree); plain types pass straight through.
void post_initialize(Object *p_object);
void predelete(Object *p_object);
inline void post_initialize(void *) {}
inline void predelete(void *) {}
} // namespace internal

template <class T> T *_post_initialize(T *p_pointer) {
    internal::post_initialize(p_pointer);
    return p_pointer;
}

// Not null-safe, as in the binding (which dereferences the object): a null pointer stops the program.
template <class T> void memdelete(T *p_pointer) {
    CRASH_COND_MSG(p_pointer == nullptr, "memdelete() was given a null pointer.");
    internal::predelete(p_pointer);
    delete p_pointer;
}

} // namespace godot

#define memnew(m_class) (::godot::_post_initialize(new m_class))
