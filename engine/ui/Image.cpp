#include "engine/ui/Image.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/render/Overlay2D.h"
#include "engine/ui/UiPriority.h"

#include <algorithm>
#include <cmath>

namespace engine {

HS_REGISTER_COMPONENT(Image, kUiPriority)

void Image::Reflect(Reflector<Image>& r) {
  Graphic::Reflect(r);
  r.Field("sprite", &Image::sprite);
  r.Field("imageType", &Image::imageType);
  r.Field("fillMethod", &Image::fillMethod);
  r.Field("fillOrigin", &Image::fillOrigin);
  r.Field("fillAmount", &Image::fillAmount);
  r.Field("fillClockwise", &Image::fillClockwise);
}

void Image::Draw(UiDrawContext& ctx, const Rect& local) {
  const Mat4& world = transform().worldMatrix();
  SetScreenRect(TransformRect(world, local));
  const Color c = drawColor();
  if (c.a <= 0) return;

  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (imageType == Type::Simple || amount >= 1) return DrawPart(ctx, world, local, local, c);
  if (amount <= 0) return;

  Rect part = local;
  const Vec2 size = local.size();
  switch (fillMethod) {
    case FillMethod::Horizontal:
      if (fillOrigin == 1) part.min.x = local.max.x - size.x * amount;
      else part.max.x = local.min.x + size.x * amount;
      return DrawPart(ctx, world, local, part, c);
    case FillMethod::Vertical:
      if (fillOrigin == 1) part.min.y = local.max.y - size.y * amount;
      else part.max.y = local.min.y + size.y * amount;
      return DrawPart(ctx, world, local, part, c);
    case FillMethod::Radial360:
      return DrawRadial(ctx, world, local, amount, c);
  }
}

// `part` is a piece of `local`; its uv is the matching piece of the picture.
void Image::DrawPart(UiDrawContext& ctx, const Mat4& world, const Rect& local, const Rect& part, const Color& c) {
  const Vec2 size = glm::max(local.size(), Vec2(1e-6f));
  const Vec2 from = (part.min - local.min) / size;
  const Vec2 to = (part.max - local.min) / size;
  // A widget turned about the screen's axis (a spinning loader) is drawn as its own
  // rectangle turned by that angle, not as the box around it.
  const float angle = std::atan2(world[0][1], world[0][0]);
  Rect screen;
  if (std::abs(angle) > 1e-4f) {
    const Vec2 centre(world * Vec4(part.center(), 0, 1));
    const Vec2 half = part.size() * 0.5f * Vec2(glm::length(Vec2(world[0])), glm::length(Vec2(world[1])));
    screen = {centre - half, centre + half};
  } else {
    screen = TransformRect(world, part);
  }
  // The uv rectangle of the piece: top-left and bottom-right, (0,0) the picture's top-left.
  ctx.overlay.AddQuad(sprite.get(), screen.min, screen.max, {from.x, 1 - to.y}, {to.x, 1 - from.y}, c,
                      std::abs(angle) > 1e-4f ? angle : 0.0f);
}

namespace {
constexpr float kPi = 3.14159265358979f;

// Distance in degrees from `start` to `angle` going the way the fill sweeps, in [0, 360).
float SweptFrom(float start, float angle, bool clockwise) {
  const float d = std::fmod(clockwise ? start - angle : angle - start, 360.0f);
  return d < 0 ? d + 360 : d;
}
}  // namespace

// The sweep is cut into vertical strips; on each strip's centre line the filled part is
// at most two runs, bounded where the sweep's first and last rays cross that line.
void Image::DrawRadial(UiDrawContext& ctx, const Mat4& world, const Rect& local, float amount, const Color& c) {
  static constexpr float kStartAngle[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  const float start = kStartAngle[std::clamp(fillOrigin, 0, 3)];
  const float sweep = amount * 360;
  const float end = fillClockwise ? start - sweep : start + sweep;
  const Vec2 centre = local.center();
  const Vec2 half = local.size() * 0.5f;
  const float stripWidth = local.size().x / kRadialStrips;

  for (int i = 0; i < kRadialStrips; ++i) {
    const float x0 = local.min.x + stripWidth * i;
    const float dx = x0 + stripWidth * 0.5f - centre.x;  // never 0: the strip count is even

    // 1. Where the two rays cross this line, inside the rectangle.
    float cuts[4] = {-half.y, 0, 0, half.y};
    int n = 1;
    for (const float ray : {start, end}) {
      const float radians = ray * kPi / 180;
      const float cosine = std::cos(radians);
      if (std::abs(cosine) < 1e-6f || (cosine > 0) != (dx > 0)) continue;
      const float y = dx * std::tan(radians);
      if (y > -half.y && y < half.y) cuts[n++] = y;
    }
    cuts[n++] = half.y;
    // At most two cuts between the edges: order them by hand (std::sort on this tiny range
    // trips a false array-bounds warning in optimised builds).
    if (n == 4 && cuts[1] > cuts[2]) std::swap(cuts[1], cuts[2]);

    // 2. Each run between cuts is wholly in or out of the sweep; join neighbours that are in.
    float runStart = 0;
    bool inRun = false;
    for (int k = 0; k + 1 < n; ++k) {
      const float mid = (cuts[k] + cuts[k + 1]) * 0.5f;
      const float angle = std::atan2(mid, dx) * 180 / kPi;
      const bool filled = SweptFrom(start, angle, fillClockwise) <= sweep;
      if (filled && !inRun) runStart = cuts[k];
      if (!filled && inRun) {
        DrawPart(ctx, world, local, {{x0, centre.y + runStart}, {x0 + stripWidth, centre.y + cuts[k]}}, c);
      }
      inRun = filled;
    }
    if (inRun) DrawPart(ctx, world, local, {{x0, centre.y + runStart}, {x0 + stripWidth, centre.y + half.y}}, c);
  }
}

}  // namespace engine
