// Replaces the global operator new and delete of this binary with malloc/free plus a count,
// so a benchmark can report how many allocations a frame makes. Bullet's objects bypass
// the global operator new; its allocator hook counts them apart.
#include "tools/bench/CountingNew.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Relaxed order is enough for these counters: each add is atomic, and no other data is published
// through them.
std::atomic<uint64_t> gCount{0};
std::atomic<uint64_t> gBytes{0};
std::atomic<uint64_t> gBullet{0};

// Leaves gCount and gBytes alone, so a Bullet allocation made through this hook is not counted
// twice.
void* BulletAllocate(std::size_t size) {
  gBullet.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}
void BulletFree(void* p) { std::free(p); }

// Counts the request before trying it, so a failed allocation is included, and gBytes adds the
// size asked for, not the rounded one. Returns null on failure.
void* Allocate(std::size_t size, std::size_t alignment) {
  gCount.fetch_add(1, std::memory_order_relaxed);
  gBytes.fetch_add(size, std::memory_order_relaxed);
  // malloc(0) may return null, which callers would take for failure; operator new must return a
  // non-null pointer even for size zero.
  if (size == 0) size = 1;
  void* p = nullptr;
  if (alignment <= alignof(std::max_align_t)) {
    p = std::malloc(size);
  } else {
    // Rounds up to a multiple of the alignment, as aligned_alloc requires: size 100 at alignment
    // 64 gives 163 / 64 * 64 = 128.
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    p = std::aligned_alloc(alignment, rounded);
  }
  return p;
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
  void* p = Allocate(size, alignment);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

namespace bench {
// Three separate loads, so the values may be from slightly different moments if another thread is
// allocating.
Allocations AllocationsSoFar() {
  return {gCount.load(std::memory_order_relaxed), gBytes.load(std::memory_order_relaxed),
          gBullet.load(std::memory_order_relaxed)};
}
// Install before Bullet allocates anything, so that each block is released by the counterpart of
// the function that made it.
void CountBulletAllocations() { btAlignedAllocSetCustom(BulletAllocate, BulletFree); }
}  // namespace bench

void* operator new(std::size_t size) { return AllocateOrThrow(size, alignof(std::max_align_t)); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size, alignof(std::max_align_t)); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateOrThrow(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateOrThrow(size, static_cast<std::size_t>(a)); }
// The nothrow forms call Allocate directly, so failure reaches the caller as null and not as
// bad_alloc.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, alignof(std::max_align_t)); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, alignof(std::max_align_t)); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<std::size_t>(a));
}

// Every delete form can use free, since both malloc and aligned_alloc memory is released by it;
// the size and alignment arguments are not needed.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
