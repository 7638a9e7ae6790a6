#pragma once

#include <cstdint>

namespace engine {
struct RIDAccess;
} // namespace engine

namespace godot {

// An opaque handle to a server-side resource. RID() is the invalid id 0; only servers make others.
class RID {
    friend struct ::engine::RIDAccess;

    uint64_t _id = 0;

    explicit RID(uint64_t p_id) : _id(p_id) {}

public:
    bool operator==(const RID &p_rid) const { return _id == p_rid._id; }
    bool operator!=(const RID &p_rid) const { return _id != p_rid._id; }
    bool operator<(const RID &p_rid) const { return _id < p_rid._id; }
    bool operator<=(const RID &p_rid) const { return _id <= p_rid._id; }
    bool operator>(const RID &p_rid) const { return _id > p_rid._id; }
    bool operator>=(const RID &p_rid) const { return _id >= p_rid._id; }

    bool is_valid() const { return _id != 0; }
    // The binding exposes the id as a signed 64-bit integer.
    int64_t get_id() const { return int64_t(_id); }

    RID() = default;
};

} // namespace godot
