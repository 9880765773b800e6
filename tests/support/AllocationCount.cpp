/*
 * Counts heap allocations by replacing the global operator new and delete with versions over
 * malloc and free. Creating an AllocationCount zeroes the shared total and turns counting on;
 * destroying it turns counting off. The total covers allocations from all threads, and a nested
 * counter also resets the total that the outer one reads.
 */
#include "tests/support/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<int> gCounting{0};
std::atomic<int64_t> gAllocations{0};

void* Allocate(std::size_t size) noexcept {
  // gCounting is a number rather than a flag, so counting goes on until the last live counter is
  // destroyed.
  if (gCounting.load(std::memory_order_relaxed) > 0) gAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which the throwing forms would take for a failure, so one byte is
  // requested instead.
  return std::malloc(size ? size : 1);
}
}  // namespace

namespace testsupport {
AllocationCount::AllocationCount() {
  gAllocations = 0;
  ++gCounting;
}
AllocationCount::~AllocationCount() { --gCounting; }
int64_t AllocationCount::count() const { return gAllocations.load(); }
}  // namespace testsupport

// GCC cannot see that the replaced new and delete pair malloc with free, and warns where
// the standard library inlines them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
