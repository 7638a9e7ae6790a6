#pragma once

// Counts the allocations made while a window is open. An executable that links allocation_counter.cpp has
// its global allocation functions replaced by counting ones.

#include <atomic>

namespace allocations {

// Adds the allocations made while it lives to `r_count`. Windows nest: an allocation counts in every
// window open at the time.
class CountingWindow {
public:
    explicit CountingWindow(std::atomic<long> &r_count);
    ~CountingWindow();
    CountingWindow(const CountingWindow &) = delete;
    CountingWindow &operator=(const CountingWindow &) = delete;

    // Called by the replaced allocation functions.
    static void record_allocation();

private:
    std::atomic<long> &count;
    CountingWindow *outer;
};

} // namespace allocations
