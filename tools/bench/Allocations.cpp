#include "tools/bench/Allocations.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<int64_t> gBullet{0};

// Over malloc, as Bullet's default allocator is, so the block counts among the heap's too.
void* BulletAllocate(std::size_t size) {
  gBullet.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}
void BulletFree(void* block) { std::free(block); }

}  // namespace

namespace bench {
Allocations AllocationsSoFar() { return {testsupport::HeapCallsSoFar(), gBullet.load(std::memory_order_relaxed)}; }
void CountBulletAllocations() { btAlignedAllocSetCustom(BulletAllocate, BulletFree); }
}  // namespace bench
