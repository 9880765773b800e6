#pragma once
// 64-bit FNV-1a: a small hash that is the same on every build and machine, for the state
// hashes and the content's fingerprint of a replay.
#include "engine/core/Math.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace app {

class Fnv {
public:
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
  }
  // A text and its end, so "ab","c" and "a","bc" differ.
  void Text(std::string_view s) {
    Bytes(s.data(), s.size());
    Bytes("", 1);
  }
  void Float(float f) {
    if (f == 0) f = 0;  // -0 and 0 are one value
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    Bytes(&bits, sizeof bits);
  }
  void Vec(const engine::Vec3& v) {
    Float(v.x);
    Float(v.y);
    Float(v.z);
  }
  std::string Hex() const {
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h_));
    return out;
  }

private:
  uint64_t h_ = 14695981039346656037ull;
};

}  // namespace app
