#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host {

// The route search's open list: cells by priority, the lower cell first between equal priorities, as a pair's
// ordering gives. Priorities are never negative. Cells sit in buckets of a priority band, so a push is a link and a
// pop scans one small bucket; the order is exact all the same, since a lower band holds only lower priorities. The
// buckets are lists through one pool of entries, so that searches after the first allocate nothing.
class OpenList {
public:
    void clear();
    // Room for this many entries at once.
    void reserve(size_t entries);
    bool empty() const { return count == 0; }
    void push(float priority, int cell);
    // The lowest entry, taken out.
    void pop(float &r_priority, int &r_cell);

private:
    static constexpr int32_t NONE = -1;
    struct Entry {
        uint64_t key = 0;
        int32_t next = NONE;
    };
    std::vector<Entry> entries;
    // Each bucket's first entry.
    std::vector<int32_t> heads;
    // Entries popped, for the next pushes.
    int32_t spare = NONE;
    size_t lowest = 0;
    size_t highest = 0;
    size_t count = 0;

    static uint64_t key(float priority, int cell);
    static size_t bucket_of(float priority);
};

} // namespace host
