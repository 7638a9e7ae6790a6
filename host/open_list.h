#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host {

// The route search's open list: cells by priority, the lower cell first between equal priorities, as a pair's
// ordering gives. Priorities are never negative. Cells sit in buckets of a priority band, so a push is an append
// and a pop scans one small bucket; the order is exact all the same, since a lower band holds only lower
// priorities.
class OpenList {
public:
    void clear();
    bool empty() const { return count == 0; }
    void push(float priority, int cell);
    // The lowest entry, taken out.
    void pop(float &r_priority, int &r_cell);

private:
    std::vector<std::vector<uint64_t>> buckets;
    size_t lowest = 0;
    size_t highest = 0;
    size_t count = 0;

    static uint64_t key(float priority, int cell);
    static size_t bucket_of(float priority);
};

} // namespace host
