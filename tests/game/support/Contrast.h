#pragma once
// Readability of a colour on another, as accessibility guidelines measure it: the contrast
// ratio of their relative luminances (4.5:1 or more reads as body text).
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace gametest {

// Relative luminance of an sRGB colour (its alpha is not looked at).
inline double Luminance(const engine::Color& c) {
  auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

inline double ContrastRatio(const engine::Color& a, const engine::Color& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `top`, with its alpha, laid over the opaque `below`.
inline engine::Color Over(const engine::Color& top, const engine::Color& below) {
  return {glm::mix(engine::Vec3(below), engine::Vec3(top), top.a), 1.0f};
}

}  // namespace gametest
