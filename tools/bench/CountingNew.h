#pragma once
// Heap allocations counted by the benchmark binary's own global operator new, and those of
// Bullet, whose classes bring their own operator new and allocate through its allocator.
#include <cstdint>

namespace bench {

struct Allocations {
  uint64_t count = 0;
  uint64_t bytes = 0;
  uint64_t bullet = 0;  // Bullet's allocations, not among `count`
};

// Routes Bullet's allocator through the count; call first thing in main.
void CountBulletAllocations();

// Every operator new (all forms) since the program started.
Allocations AllocationsSoFar();

}  // namespace bench
