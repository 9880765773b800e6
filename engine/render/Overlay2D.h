#pragma once
// Screen-space quads drawn over the 3D frame in the order they were added (the UI adds
// them each frame after LateUpdate); the renderer draws and then clears them.
#include "engine/core/Math.h"

#include <vector>

namespace engine {

class Texture;

class Overlay2D {
public:
  struct Quad {
    const Texture* texture;  // nullptr: plain colour
    Vec2 min, max;           // pixels, origin at the bottom-left
    Vec2 uvMin, uvMax;       // uv (0,0) is the top-left of the texture
    Color color;
    float angle = 0;         // radians, counter-clockwise about the quad's centre
  };

  static Overlay2D& Get();
  void AddQuad(const Texture* texture, const Vec2& min, const Vec2& max, const Vec2& uvMin, const Vec2& uvMax,
               const Color& color, float angle = 0);
  const std::vector<Quad>& quads() const { return quads_; }
  void Clear() { quads_.clear(); }

private:
  std::vector<Quad> quads_;
};

}  // namespace engine
