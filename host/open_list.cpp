#include "open_list.h"

#include <algorithm>
#include <cstring>

namespace host {

namespace {

// A few entries to a band for the priorities a search meets, in metres of open ground.
constexpr float BUCKET_WIDTH = 0.0625f;
// Dearer than any route the search finishes; the last band takes the rest.
constexpr size_t BUCKET_COUNT = 1 << 18;

} // namespace

void OpenList::clear() {
    for (size_t bucket = lowest; bucket <= highest && bucket < heads.size(); bucket++) {
        heads[bucket] = NONE;
    }
    entries.clear();
    spare = NONE;
    lowest = BUCKET_COUNT;
    highest = 0;
    count = 0;
}

void OpenList::reserve(size_t room) {
    entries.reserve(room);
}

void OpenList::push(float priority, int cell) {
    if (heads.empty()) {
        heads.assign(BUCKET_COUNT, NONE);
    }
    const size_t bucket = bucket_of(priority);
    int32_t entry = spare;
    if (entry != NONE) {
        spare = entries[size_t(entry)].next;
    } else {
        entry = int32_t(entries.size());
        entries.emplace_back();
    }
    entries[size_t(entry)] = Entry{key(priority, cell), heads[bucket]};
    heads[bucket] = entry;
    lowest = std::min(lowest, bucket);
    highest = std::max(highest, bucket);
    count++;
}

void OpenList::pop(float &r_priority, int &r_cell) {
    while (heads[lowest] == NONE) {
        lowest++;
    }
    // The least entry of the band, and the link that leads to it.
    int32_t *least_link = &heads[lowest];
    for (int32_t *link = &entries[size_t(*least_link)].next; *link != NONE; link = &entries[size_t(*link)].next) {
        if (entries[size_t(*link)].key < entries[size_t(*least_link)].key) {
            least_link = link;
        }
    }
    const int32_t least = *least_link;
    const uint64_t entry = entries[size_t(least)].key;
    *least_link = entries[size_t(least)].next;
    entries[size_t(least)].next = spare;
    spare = least;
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
