// The count sees every way a block is asked for, inside libc and on other threads too, so a
// test that finds no allocation in a frame can believe it.
#include "tests/support/AllocationCount.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <thread>

namespace {

using testsupport::AllocationCount;
using testsupport::HeapCalls;

// Keeps the compiler from dropping an allocation whose block is never read.
void Keep(void* block) { asm volatile("" : : "g"(block) : "memory"); }

struct Case {
  const char* what;
  std::function<void()> call;  // asks for one block and gives it back
  int64_t news;                // 1 when the block came through operator new
};

TEST(AllocationCount, SeesEveryAllocationFunctionOnce) {
  const std::array<Case, 16> cases{{
      {"malloc", [] { void* p = std::malloc(24); Keep(p); std::free(p); }, 0},
      {"calloc", [] { void* p = std::calloc(3, 8); Keep(p); std::free(p); }, 0},
      {"realloc of nothing", [] { void* p = std::realloc(nullptr, 24); Keep(p); std::free(p); }, 0},
      {"aligned_alloc", [] { void* p = std::aligned_alloc(64, 128); Keep(p); std::free(p); }, 0},
      {"posix_memalign",
       [] {
         void* p = nullptr;
         if (posix_memalign(&p, 64, 100) == 0) Keep(p);
         std::free(p);
       },
       0},
      {"memalign", [] { void* p = memalign(32, 40); Keep(p); std::free(p); }, 0},
      {"valloc", [] { void* p = valloc(10); Keep(p); std::free(p); }, 0},
      {"pvalloc", [] { void* p = pvalloc(10); Keep(p); std::free(p); }, 0},
      {"strdup (libc's own malloc)", [] { char* p = strdup("a kid behind the sofa"); Keep(p); std::free(p); }, 0},
      {"new", [] { void* p = ::operator new(24); Keep(p); ::operator delete(p); }, 1},
      {"new[]", [] { void* p = ::operator new[](24); Keep(p); ::operator delete[](p); }, 1},
      {"sized delete", [] { void* p = ::operator new(24); Keep(p); ::operator delete(p, 24); }, 1},
      {"aligned new",
       [] { void* p = ::operator new(24, std::align_val_t{64}); Keep(p); ::operator delete(p, std::align_val_t{64}); },
       1},
      {"aligned new[]",
       [] { void* p = ::operator new[](24, std::align_val_t{64}); Keep(p); ::operator delete[](p, std::align_val_t{64}); },
       1},
      {"nothrow new", [] { void* p = ::operator new(24, std::nothrow); Keep(p); ::operator delete(p); }, 1},
      {"aligned nothrow new",
       [] {
         void* p = ::operator new(24, std::align_val_t{64}, std::nothrow);
         Keep(p);
         ::operator delete(p, std::align_val_t{64});
       },
       1},
  }};
  std::array<HeapCalls, cases.size()> seen{};
  for (size_t i = 0; i < cases.size(); ++i) {
    const AllocationCount count;
    cases[i].call();
    seen[i] = count.calls();
  }
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(seen[i].allocations, 1) << cases[i].what;
    EXPECT_EQ(seen[i].news, cases[i].news) << cases[i].what;
    EXPECT_EQ(seen[i].frees, 1) << cases[i].what;
    EXPECT_GE(seen[i].bytes, 10) << cases[i].what;
  }
}

TEST(AllocationCount, AReallocationIsOneAllocationAndGivesTheOldBlockBack) {
  void* p = std::malloc(16);
  Keep(p);
  HeapCalls seen;
  {
    const AllocationCount count;
    p = std::realloc(p, 4096);
    Keep(p);
    seen = count.calls();
  }
  std::free(p);
  EXPECT_EQ(seen.allocations, 1);
  EXPECT_EQ(seen.frees, 1);
  EXPECT_GE(seen.bytes, 4096);
}

TEST(AllocationCount, SeesOtherThreads) {
  constexpr int kBlocks = 100;
  const AllocationCount count;
  std::thread worker([] {
    for (int i = 0; i < kBlocks; ++i) {
      void* p = std::malloc(32);
      Keep(p);
      std::free(p);
    }
  });
  worker.join();
  // Starting the thread allocates a little of its own.
  EXPECT_GE(count.count(), kBlocks);
  EXPECT_GE(count.calls().frees, kBlocks);
}

TEST(AllocationCount, NewOnlyLeavesMallocOut) {
  const AllocationCount count;
  void* a = std::malloc(8);
  void* b = ::operator new(8);
  Keep(a);
  Keep(b);
  const HeapCalls seen = count.calls();
  std::free(a);
  ::operator delete(b);
  EXPECT_EQ(seen.allocations, 2);
  EXPECT_EQ(count.newCount(), 1);
}

}  // namespace
