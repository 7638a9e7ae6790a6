/*
 * Smart pointer for RefCounted objects: a non-null Ref holds one count, and the last to let go
 * deletes the object. Raw pointers, casts and Variants go through ref_pointer, another Ref of the
 * same type through ref, and both release the old object with unref before taking the new one.
 */
#pragma once

#include <godot_cpp/classes/ref_counted.hpp>
#include <godot_cpp/core/memory.hpp>

namespace godot {

template <class T> class Ref {
    T *reference = nullptr;

    void ref_pointer(T *p_pointer) {
        // Without this, unref could delete the object when this Ref holds its only count, and the
        // next step would touch freed memory.
        if (p_pointer == reference) {
            return;
        }
        unref();
        // Uses init_ref because the pointer may be a new object whose starting count of 1 nobody
        // has claimed: the first Ref leaves it at 1, a second makes it 2. If no count can be
        // taken, the Ref stays null.
        if (p_pointer != nullptr && p_pointer->init_ref()) {
            reference = p_pointer;
        }
    }
    void ref(const Ref &p_from) {
        if (p_from.reference == reference) {
            return;
        }
        unref();
        // The source already holds a count, so a plain reference is enough.
        if (p_from.reference != nullptr && p_from.reference->reference()) {
            reference = p_from.reference;
        }
    }

public:
    Ref() = default;
    Ref(const Ref &p_from) { ref(p_from); }
    Ref(T *p_pointer) { ref_pointer(p_pointer); }
    template <class U> Ref(const Ref<U> &p_from) { ref_pointer(Object::cast_to<T>(p_from.ptr())); }
    Ref(const Variant &p_variant) { ref_pointer(Object::cast_to<T>(p_variant.operator Object *())); }
    ~Ref() { unref(); }

    // As in the binding: assignments return nothing and there are no moves (a move copies).
    void operator=(const Ref &p_from) { ref(p_from); }
    // A failed cast yields null, so the assignment still drops the object held before.
    template <class U> void operator=(const Ref<U> &p_from) { ref_pointer(Object::cast_to<T>(p_from.ptr())); }
    void operator=(const Variant &p_variant) { ref_pointer(Object::cast_to<T>(p_variant.operator Object *())); }
    // Holds p_pointer when it is a T, else nothing.
    template <class U> void reference_ptr(U *p_pointer) { ref_pointer(Object::cast_to<T>(p_pointer)); }

    T *ptr() const { return reference; }
    T *operator->() const { return reference; }
    T *operator*() const { return reference; }
    bool is_valid() const { return reference != nullptr; }
    bool is_null() const { return reference == nullptr; }
    operator Variant() const { return Variant(static_cast<const Object *>(reference)); }

    bool operator==(const T *p_pointer) const { return reference == p_pointer; }
    bool operator!=(const T *p_pointer) const { return reference != p_pointer; }
    bool operator==(const Ref &p_other) const { return reference == p_other.reference; }
    bool operator!=(const Ref &p_other) const { return reference != p_other.reference; }
    // Orders by address, which suits sorted containers but says nothing about content.
    bool operator<(const Ref &p_other) const { return reference < p_other.reference; }

    void instantiate() { ref_pointer(memnew(T)); }
    void unref() {
        if (reference != nullptr && reference->unreference()) {
            memdelete(reference);
        }
        reference = nullptr;
    }
};

} // namespace godot
