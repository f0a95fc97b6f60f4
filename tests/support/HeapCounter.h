#pragma once
// Replaces the global operator new of the test program to count heap allocations, so that
// tests can show steady-state frames stay off the heap. Include it from one source file of
// a program only.

#include <atomic>
#include <cstdlib>
#include <new>

namespace heap_counter {
inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};
}  // namespace heap_counter

// GCC pairs the malloc below with these frees across the replacement and warns; they match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (heap_counter::counting.load(std::memory_order_relaxed))
        heap_counter::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

// Counts the allocations `body` makes.
template <class Body>
long CountAllocations(Body&& body) {
    heap_counter::allocations = 0;
    heap_counter::counting = true;
    body();
    heap_counter::counting = false;
    return heap_counter::allocations.load();
}
