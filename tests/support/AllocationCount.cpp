// The program's allocation functions, each counting its call before it hands the work to
// the real allocator (see AllocationCount.h for what is counted in which build).
#include "tests/support/AllocationCount.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define HS_SANITIZER_OWNS_MALLOC 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define HS_SANITIZER_OWNS_MALLOC 1
#endif
#endif

namespace {

struct Tally {
  std::atomic<int64_t> allocations{0};
  std::atomic<int64_t> news{0};
  std::atomic<int64_t> frees{0};
  std::atomic<int64_t> bytes{0};
};
// Zero before any constructor runs: the loader and libc allocate before main.
constinit Tally gTally;

void CountAllocation(std::size_t size) {
  gTally.allocations.fetch_add(1, std::memory_order_relaxed);
  gTally.bytes.fetch_add(static_cast<int64_t>(size), std::memory_order_relaxed);
}
void CountFree(const void* block) {
  if (block) gTally.frees.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

namespace testsupport {
HeapCalls HeapCallsSoFar() {
  return {gTally.allocations.load(std::memory_order_relaxed), gTally.news.load(std::memory_order_relaxed),
          gTally.frees.load(std::memory_order_relaxed), gTally.bytes.load(std::memory_order_relaxed)};
}
}  // namespace testsupport

// --- malloc and its kin ------------------------------------------------------------------

#ifdef HS_SANITIZER_OWNS_MALLOC

// The sanitizers' own interface (sanitizer_common): hooks called for every block their
// allocator hands out or takes back, on the thread that asked.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));

namespace {
void OnSanitizerMalloc(const volatile void*, std::size_t size) { CountAllocation(size); }
void OnSanitizerFree(const volatile void* block) { CountFree(const_cast<const void*>(block)); }

// A count that silently saw only operator new would pass tests it should fail.
[[maybe_unused]] const bool gHooked = [] {
  if (__sanitizer_install_malloc_and_free_hooks(OnSanitizerMalloc, OnSanitizerFree)) return true;
  std::fputs("allocation count: the sanitizer has no room for another allocation hook\n", stderr);
  std::abort();
}();
}  // namespace

#else

// glibc's allocator under its own names: a program that defines malloc & co. reaches it
// here, and libc's internal calls come to the definitions below.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
void __libc_free(void* block);

void* malloc(std::size_t size) noexcept {
  CountAllocation(size);
  return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
  std::size_t bytes = 0;
  CountAllocation(__builtin_mul_overflow(count, size, &bytes) ? SIZE_MAX : bytes);
  return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size) noexcept {
  CountFree(block);
  CountAllocation(size);
  return __libc_realloc(block, size);
}

// glibc's aligned_alloc is its memalign, which takes any alignment and rounds it up.
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  CountAllocation(size);
  return __libc_memalign(alignment, size);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
  CountAllocation(size);
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
  CountAllocation(size);
  // A power of two that is a multiple of the size of a pointer, as posix_memalign requires.
  if (alignment == 0 || (alignment & (alignment - 1)) != 0 || alignment % sizeof(void*) != 0) return EINVAL;
  void* block = __libc_memalign(alignment, size);
  if (!block) return ENOMEM;
  *out = block;
  return 0;
}

void* valloc(std::size_t size) noexcept {
  CountAllocation(size);
  return __libc_valloc(size);
}

void* pvalloc(std::size_t size) noexcept {
  CountAllocation(size);
  return __libc_pvalloc(size);
}

void free(void* block) noexcept {
  CountFree(block);
  __libc_free(block);
}
}  // extern "C"

#endif

// --- operator new and delete -------------------------------------------------------------
// Over malloc, so that a block counts once among the allocations whichever way it came,
// and once more among the news.

namespace {

void* NewBlock(std::size_t size, std::size_t alignment) {
  gTally.news.fetch_add(1, std::memory_order_relaxed);
  if (size == 0) size = 1;
  for (;;) {
    void* block = nullptr;
    if (alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__) block = std::malloc(size);
    else if (posix_memalign(&block, alignment, size) != 0) block = nullptr;
    if (block) return block;
    // As the standard's operator new: the new-handler may free memory, or throw.
    const std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

void* NewBlockOrNull(std::size_t size, std::size_t alignment) noexcept {
  try {
    return NewBlock(size, alignment);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

constexpr std::size_t kPlain = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

}  // namespace

// GCC cannot see that the replaced new and delete pair malloc with free, and warns where
// the standard library inlines them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) { return NewBlock(size, kPlain); }
void* operator new[](std::size_t size) { return NewBlock(size, kPlain); }
void* operator new(std::size_t size, std::align_val_t a) { return NewBlock(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return NewBlock(size, static_cast<std::size_t>(a)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return NewBlockOrNull(size, kPlain); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return NewBlockOrNull(size, kPlain); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return NewBlockOrNull(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return NewBlockOrNull(size, static_cast<std::size_t>(a));
}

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
