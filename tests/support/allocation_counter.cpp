/*
 * Replaces global allocation functions with ones that take memory from malloc and count each
 * request in the open windows. Those windows form a linked stack: a constructor puts its window on
 * top of `innermost`, the destructor takes it off again, and record_allocation walks from the
 * innermost outwards, adding one to each window's counter. Windows must therefore close in the
 * reverse order of opening, as scoped objects do.
 */
#include "support/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace allocations {

namespace {

// The innermost open window; the others follow through `outer`.
std::atomic<CountingWindow *> innermost{nullptr};

void *allocate(std::size_t p_size) {
    CountingWindow::record_allocation();
    // malloc(0) may return null, which would pass for a failure here, while operator new has to
    // return a real pointer for size 0. One byte is requested instead.
    void *memory = std::malloc(p_size == 0 ? 1 : p_size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

void *allocate_or_null(std::size_t p_size) noexcept {
    CountingWindow::record_allocation();
    return std::malloc(p_size == 0 ? 1 : p_size);
}

} // namespace

CountingWindow::CountingWindow(std::atomic<long> &r_count) : count(r_count), outer(innermost.load()) {
    innermost.store(this);
}

CountingWindow::~CountingWindow() {
    innermost.store(outer);
}

void CountingWindow::record_allocation() {
    for (CountingWindow *window = innermost.load(std::memory_order_relaxed); window != nullptr;
         window = window->outer) {
        // Relaxed order is enough for a plain tally. A request that malloc then refuses has been
        // counted too.
        window->count.fetch_add(1, std::memory_order_relaxed);
    }
}

} // namespace allocations

void *operator new(std::size_t p_size) {
    return allocations::allocate(p_size);
}
void *operator new[](std::size_t p_size) {
    return allocations::allocate(p_size);
}
// The nothrow forms too (std::stable_sort's buffer uses them): every form that pairs with the deletes below must
// come from malloc, or a sanitizer's allocator sees a mismatch.
void *operator new(std::size_t p_size, const std::nothrow_t &) noexcept {
    return allocations::allocate_or_null(p_size);
}
void *operator new[](std::size_t p_size, const std::nothrow_t &) noexcept {
    return allocations::allocate_or_null(p_size);
}
void operator delete(void *p_memory) noexcept {
    std::free(p_memory);
}
void operator delete[](void *p_memory) noexcept {
    std::free(p_memory);
}
void operator delete(void *p_memory, std::size_t) noexcept {
    std::free(p_memory);
}
void operator delete[](void *p_memory, std::size_t) noexcept {
    std::free(p_memory);
}
void operator delete(void *p_memory, const std::nothrow_t &) noexcept {
    std::free(p_memory);
}
void operator delete[](void *p_memory, const std::nothrow_t &) noexcept {
    std::free(p_memory);
}
