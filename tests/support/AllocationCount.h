#pragma once
// Counts the C++ heap allocations made while a count is alive, for tests of code that must
// not allocate in a steady frame. Linking this file replaces the global operator new of
// the test binary (with malloc plus a count); counting is off unless a count is alive.
#include <cstdint>

namespace testsupport {

class AllocationCount {
public:
  AllocationCount();
  ~AllocationCount();
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;
  // Allocations since this count began.
  int64_t count() const;
};

}  // namespace testsupport
