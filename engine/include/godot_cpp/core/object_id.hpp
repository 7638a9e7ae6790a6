#pragma once

#include <cstdint>

namespace godot {

// An instance id: stays valid as a value after its object is gone, so holders can check liveness.
class ObjectID {
    uint64_t id = 0;

public:
    ObjectID() = default;
    explicit ObjectID(uint64_t p_id) : id(p_id) {}
    explicit ObjectID(int64_t p_id) : id(static_cast<uint64_t>(p_id)) {}

    bool is_valid() const { return id != 0; }
    bool is_null() const { return id == 0; }
    operator uint64_t() const { return id; }
    bool operator==(const ObjectID &p_other) const { return id == p_other.id; }
    bool operator!=(const ObjectID &p_other) const { return id != p_other.id; }
    bool operator<(const ObjectID &p_other) const { return id < p_other.id; }
};

} // namespace godot
