#pragma once
// What a benchmark reports of the heap: every heap call of the program, on every thread
// (tests/support/AllocationCount.h says what that takes), and Bullet's share of them,
// which goes through Bullet's own allocator.
#include "tests/support/AllocationCount.h"

#include <cstdint>

namespace bench {

struct Allocations {
  testsupport::HeapCalls heap;
  int64_t bullet = 0;  // Bullet's allocations, among heap.allocations
};

// Routes Bullet's allocator through a count of its own; call first thing in main.
void CountBulletAllocations();

// Every heap call since the program started.
Allocations AllocationsSoFar();

}  // namespace bench
