/*
 * Gathers quads in one shared list, in call order, until Clear empties it.
 */
#include "engine/render/Overlay2D.h"

namespace engine {

Overlay2D& Overlay2D::Get() {
  static Overlay2D overlay;
  return overlay;
}

void Overlay2D::AddQuad(const Texture* texture, const Vec2& min, const Vec2& max, const Vec2& uvMin,
                        const Vec2& uvMax, const Color& color, float angle) {
  // Keeps the bare texture pointer, which must stay valid until the quads are cleared.
  quads_.push_back({texture, min, max, uvMin, uvMax, color, angle});
}

}  // namespace engine
