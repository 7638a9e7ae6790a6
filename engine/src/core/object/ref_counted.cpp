#include <godot_cpp/classes/ref_counted.hpp>

#include <godot_cpp/core/class_db.hpp>

namespace godot {

bool RefCounted::init_ref() {
    if (reference()) {
        if (refcount_init) {
            // The object was born with one count reserved for its first holder.
            refcount_init = false;
            refcount--;
        }
        return true;
    }
    return false;
}

bool RefCounted::reference() {
    if (refcount <= 0 && !refcount_init) {
        return false;
    }
    refcount++;
    return true;
}

bool RefCounted::unreference() {
    refcount--;
    return refcount == 0;
}

void RefCounted::_bind_methods() {
    ClassDB::bind_method(D_METHOD("get_reference_count"), &RefCounted::get_reference_count);
}

} // namespace godot
