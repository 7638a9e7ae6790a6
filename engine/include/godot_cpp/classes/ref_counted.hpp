#pragma once

#include <godot_cpp/classes/object.hpp>

namespace godot {

class RefCounted : public Object {
    GDCLASS(RefCounted, Object)

public:
    RefCounted() = default;

    // The first reference taken on a new object adopts it instead of counting twice.
    bool init_ref();
    bool reference();
    // True when the last reference went away and the holder must free the object.
    bool unreference();
    int get_reference_count() const { return refcount; }

protected:
    static void _bind_methods();

private:
    int refcount = 1;
    bool refcount_init = true;
};

} // namespace godot
