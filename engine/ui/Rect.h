#pragma once
// An axis-aligned rectangle: a widget's area in its own space, or on screen in pixels
// (origin bottom-left, y up).
#include "engine/core/Math.h"

namespace engine {

struct Rect {
  Vec2 min{0, 0};
  Vec2 max{0, 0};

  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  // An empty rectangle (a widget scaled to nothing) contains no point.
  bool Contains(const Vec2& p) const {
    return max.x > min.x && max.y > min.y && p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The screen-space bounds of a local rectangle under a transform matrix.
inline Rect TransformRect(const Mat4& m, const Rect& r) {
  const Vec2 corners[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
  Rect out{Vec2(m * Vec4(corners[0], 0, 1)), Vec2(m * Vec4(corners[0], 0, 1))};
  for (int i = 1; i < 4; ++i) {
    const Vec2 p(m * Vec4(corners[i], 0, 1));
    out.min = glm::min(out.min, p);
    out.max = glm::max(out.max, p);
  }
  return out;
}

}  // namespace engine
