#pragma once

#include <cstdint>

namespace godot {

// An opaque handle to a server-side resource. RID() is the invalid id 0.
class RID {
    uint64_t _id = 0;

public:
    inline bool operator==(const RID &p_rid) const { return _id == p_rid._id; }
    inline bool operator!=(const RID &p_rid) const { return _id != p_rid._id; }
    inline bool operator<(const RID &p_rid) const { return _id < p_rid._id; }
    inline bool operator<=(const RID &p_rid) const { return _id <= p_rid._id; }
    inline bool operator>(const RID &p_rid) const { return _id > p_rid._id; }
    inline bool operator>=(const RID &p_rid) const { return _id >= p_rid._id; }

    inline bool is_valid() const { return _id != 0; }
    inline bool is_null() const { return _id == 0; }

    // The binding exposes the id as a signed 64-bit integer.
    inline int64_t get_id() const { return (int64_t)_id; }

    // 64-bit to 32-bit mix (Thomas Wang's integer hash).
    inline uint32_t hash() const {
        uint64_t v = _id;
        v = (~v) + (v << 18);
        v = v ^ (v >> 31);
        v = v * 21;
        v = v ^ (v >> 11);
        v = v + (v << 6);
        v = v ^ (v >> 22);
        return (uint32_t)v;
    }

    // For the engine layer's servers: the handle with the given id.
    static inline RID from_uint64(uint64_t p_id) {
        RID rid;
        rid._id = p_id;
        return rid;
    }

    inline RID() {}
};

} // namespace godot
