#pragma once
// Replaces the global operator new of the test program to count heap allocations, so that
// tests can show steady-state frames stay off the heap. Include it from one source file of
// a program only. Every form that a delete below may be handed is replaced, the non-throwing
// ones included (std::stable_sort's buffer uses them): a sanitizer's own new paired with
// this free would be a mismatch.

#include <atomic>
#include <cstdlib>
#include <new>

namespace heap_counter {
inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};

// Null when the heap is out of memory.
inline void* Allocate(std::size_t size) noexcept {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
}  // namespace heap_counter

// GCC pairs the malloc below with these frees across the replacement and warns; they match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (void* p = heap_counter::Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return heap_counter::Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return heap_counter::Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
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
