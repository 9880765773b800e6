#pragma once
// Counts every heap call the program makes, on every thread, for tests and benchmarks of
// code that must not allocate in a steady frame. Linking AllocationCount.cpp into a binary
// (the hs_allocation_count library) turns the count on from the first call; a binary links
// it once, as it replaces the program's allocation functions.
//
// What is counted:
// - operator new and new[] in every form (sized, aligned, nothrow), also counted apart as
//   `news`, and operator delete in every form;
// - in an ordinary build, malloc, calloc, realloc, aligned_alloc, posix_memalign, memalign,
//   valloc and pvalloc, and free: the counting file defines them over glibc's own allocator
//   (__libc_malloc and its kin), so the calls made inside libc and by every library
//   (strdup, stdio, FriBidi, HarfBuzz, Bullet, OpenAL's mixer thread) count too;
// - under the address or thread sanitizer, which owns malloc and must keep it (a second
//   malloc beside its own would hand its checks blocks it never made), its allocation hook
//   counts the same set: every block the sanitizer hands out or takes back, whichever
//   function asked. The figures agree with the ordinary build's, except that a realloc
//   there always moves the block (one allocation and one free).
// Blocks the program frees are counted as `frees`; a realloc counts as an allocation, and
// as a free when it is given a block.
#include <cstdint>

namespace testsupport {

struct HeapCalls {
  int64_t allocations = 0;  // blocks handed out, by any of the functions above
  int64_t news = 0;         // of which through operator new
  int64_t frees = 0;        // blocks given back
  int64_t bytes = 0;        // bytes the allocations asked for

  friend HeapCalls operator-(const HeapCalls& a, const HeapCalls& b) {
    return {a.allocations - b.allocations, a.news - b.news, a.frees - b.frees, a.bytes - b.bytes};
  }
};

// Every heap call since the program started.
HeapCalls HeapCallsSoFar();

// The heap calls made, on any thread, while it lives.
class AllocationCount {
public:
  AllocationCount() : start_(HeapCallsSoFar()) {}
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;

  HeapCalls calls() const { return HeapCallsSoFar() - start_; }
  // Blocks allocated since the count began, by operator new, malloc or any of its kin.
  int64_t count() const { return calls().allocations; }
  // Only those through operator new: for code whose malloc figure is not zero yet.
  int64_t newCount() const { return calls().news; }

private:
  HeapCalls start_;
};

}  // namespace testsupport
