#include "engine/render/internal/OverlayCover.h"

namespace engine::render_internal {

namespace {
// A quad whose texture may have clear pixels never counts: only plain colour is known opaque.
bool CoversScreen(const Overlay2D::Quad& q, int width, int height) {
  return !q.texture && q.color.a >= 1.0f && q.angle == 0 && q.min.x <= 0 && q.min.y <= 0 &&
         q.max.x >= static_cast<float>(width) && q.max.y >= static_cast<float>(height);
}
}  // namespace

std::optional<size_t> LastCoveringQuad(const std::vector<Overlay2D::Quad>& quads, int width, int height) {
  for (size_t i = quads.size(); i-- > 0;)
    if (CoversScreen(quads[i], width, height)) return i;
  return std::nullopt;
}

int OverlayDrawCount(const std::vector<Overlay2D::Quad>& quads, size_t begin) {
  int draws = 0;
  for (size_t i = begin; i < quads.size(); ++i)
    if (i == begin || quads[i].texture != quads[i - 1].texture) ++draws;
  return draws;
}

}  // namespace engine::render_internal
