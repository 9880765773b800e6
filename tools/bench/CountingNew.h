#pragma once
// Heap allocations counted by the benchmark binary's own global operator new.
#include <cstdint>

namespace bench {

struct Allocations {
  uint64_t count = 0;
  uint64_t bytes = 0;
};

// Every operator new (all forms) since the program started.
Allocations AllocationsSoFar();

}  // namespace bench
