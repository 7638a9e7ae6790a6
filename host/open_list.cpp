#include "open_list.h"

#include <algorithm>
#include <cstring>

namespace host {

namespace {

// A few entries to a band for the priorities a search meets, in metres of open ground.
constexpr float BUCKET_WIDTH = 0.25f;
// Dearer than any route the search finishes; the last band takes the rest.
constexpr size_t BUCKET_COUNT = 1 << 16;

} // namespace

void OpenList::clear() {
    for (size_t bucket = lowest; bucket <= highest && bucket < buckets.size(); bucket++) {
        buckets[bucket].clear();
    }
    lowest = BUCKET_COUNT;
    highest = 0;
    count = 0;
}

void OpenList::push(float priority, int cell) {
    const size_t bucket = bucket_of(priority);
    if (bucket >= buckets.size()) {
        buckets.resize(bucket + 1);
    }
    buckets[bucket].push_back(key(priority, cell));
    lowest = std::min(lowest, bucket);
    highest = std::max(highest, bucket);
    count++;
}

void OpenList::pop(float &r_priority, int &r_cell) {
    while (buckets[lowest].empty()) {
        lowest++;
    }
    std::vector<uint64_t> &bucket = buckets[lowest];
    const auto least = std::min_element(bucket.begin(), bucket.end());
    const uint64_t entry = *least;
    *least = bucket.back();
    bucket.pop_back();
    count--;
    const uint32_t bits = uint32_t(entry >> 32);
    std::memcpy(&r_priority, &bits, sizeof r_priority);
    r_cell = int(uint32_t(entry));
}

// The bits of a non-negative float order as the float does, so one integer orders by priority, then by cell.
uint64_t OpenList::key(float priority, int cell) {
    uint32_t bits = 0;
    std::memcpy(&bits, &priority, sizeof bits);
    return uint64_t(bits) << 32 | uint32_t(cell);
}

size_t OpenList::bucket_of(float priority) {
    const float band = priority / BUCKET_WIDTH;
    return band < float(BUCKET_COUNT - 1) ? size_t(band) : BUCKET_COUNT - 1;
}

} // namespace host
