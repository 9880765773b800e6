/*
 * Throws, moves and draws short-lived quads, all held in pieces_. Play replaces its contents with
 * a new burst, Update moves and ages the pieces and drops the expired ones, and Draw maps the rest
 * to the screen. An empty vector is the only sign that nothing plays. A piece keeps its start as a
 * fraction of the start area and its travel in canvas units, so the start follows the rectangle
 * when that changes size.
 */
#include "engine/ui/UiParticleBurst.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/render/Overlay2D.h"
#include "engine/ui/UiPriority.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

HS_REGISTER_COMPONENT(UiParticleBurst, kUiPriority)

void UiParticleBurst::Reflect(Reflector<UiParticleBurst>& r) {
  Graphic::Reflect(r);
  r.Field("count", &UiParticleBurst::count);
  r.Field("lifetime", &UiParticleBurst::lifetime);
  r.Field("fadeOut", &UiParticleBurst::fadeOut);
  r.Field("origin", &UiParticleBurst::origin);
  r.Field("originSpread", &UiParticleBurst::originSpread);
  r.Field("direction", &UiParticleBurst::direction);
  r.Field("angleSpread", &UiParticleBurst::angleSpread);
  r.Field("speedMin", &UiParticleBurst::speedMin);
  r.Field("speedMax", &UiParticleBurst::speedMax);
  r.Field("gravity", &UiParticleBurst::gravity);
  r.Field("drag", &UiParticleBurst::drag);
  r.Field("pieceSize", &UiParticleBurst::pieceSize);
  r.Field("spin", &UiParticleBurst::spin);
  r.Field("tumble", &UiParticleBurst::tumble);
  r.Field("colors", &UiParticleBurst::colors);
  r.Field("sprite", &UiParticleBurst::sprite);
  r.Field("playOnEnable", &UiParticleBurst::playOnEnable);
  r.Operation("Play", &UiParticleBurst::Play);
  r.Operation("Stop", &UiParticleBurst::Stop);
}

namespace {
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;
constexpr float kTurn = 2 * std::numbers::pi_v<float>;
// A piece seen edge-on keeps a sliver, so it never blinks out as it turns over.
constexpr float kThinnest = 0.15f;
}  // namespace

void UiParticleBurst::Awake() {
  random_.Mix(static_cast<uint32_t>(handle().index));
  Reserve();
}

// Clamping before the cast matters: a negative count would otherwise become a huge size.
void UiParticleBurst::Reserve() { pieces_.reserve(static_cast<size_t>(std::clamp(count, 0, kMaxPieces))); }

void UiParticleBurst::OnEnable() {
  if (playOnEnable) Play();
}

void UiParticleBurst::Play() {
  Reserve();  // a no-op unless content raised the count since the widget woke
  pieces_.clear();
  const int n = std::clamp(count, 0, kMaxPieces);
  // Sorted, so speeds entered the wrong way round still make a valid range.
  const float low = std::min(speedMin, speedMax), high = std::max(speedMin, speedMax);
  for (int i = 0; i < n; ++i) {
    // The cone is centred on the direction: at 90 degrees with a spread of 60, a draw of 0.25
    // gives 75.
    const float heading = (direction + angleSpread * (random_.Next() - 0.5f)) * kRadiansPerDegree;
    const float speed = random_.Range(low, high);
    const float scale = random_.Range(0.7f, 1.3f);
    // Next has to stay below 1 for the index to be valid; with 3 colours, 0.7 picks index 2. White
    // leaves the widget's colour as it is in PieceColor.
    const Color c = colors.empty() ? Color(1) : colors[static_cast<size_t>(random_.Next() * colors.size())];
    // The initializers run in the order written, so moving one changes which random number each
    // field gets. The floor under lifetime keeps it above zero, as PieceColor divides by it.
    pieces_.push_back({
        .start = {random_.Next() - 0.5f, random_.Next() - 0.5f},
        .offset = {0, 0},
        .velocity = Vec2(std::cos(heading), std::sin(heading)) * speed,
        .size = pieceSize * scale,
        .color = c,
        .angle = random_.Next() * kTurn,
        .spinRate = random_.Range(-spin, spin) * kRadiansPerDegree,
        .phase = random_.Next() * kTurn,
        .tumbleRate = random_.Range(0.3f, 1.0f) * tumble * kTurn,
        .age = 0,
        .lifetime = std::max(0.01f, lifetime) * random_.Range(0.7f, 1.0f),
    });
  }
}

void UiParticleBurst::Update() {
  if (pieces_.empty()) return;
  const float dt = engine().clock().unscaledDeltaTime();
  // Exponential decay slows a piece by the same share over a second whatever the frame rate; a
  // drag of 1.5 over 0.1 s leaves about 86 % of the speed. Negative drag counts as none.
  const float slowing = std::exp(-std::max(0.0f, drag) * dt);
  for (Piece& p : pieces_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.velocity *= slowing;
    p.offset += p.velocity * dt;
    p.angle += p.spinRate * dt;
    p.phase += p.tumbleRate * dt;
  }
  // Expired pieces go after ageing, so those left for PieceColor still have some life; the rest
  // keep their drawing order.
  std::erase_if(pieces_, [](const Piece& p) { return p.age >= p.lifetime; });
}

Color UiParticleBurst::PieceColor(const Piece& p) const {
  Color c = p.color * drawColor();
  const float left = 1 - p.age / p.lifetime;  // of its life, 1 at the start
  // With fadeOut at 0.3, a piece with 0.15 of its life left has half its alpha.
  if (fadeOut > 0 && left < fadeOut) c.a *= std::max(0.0f, left / fadeOut);
  return c;
}

void UiParticleBurst::Draw(UiDrawContext& ctx, const Rect& local) {
  const Mat4& world = transform().worldMatrix();
  // Set before the early return, so the screen rectangle stays current while no burst plays.
  SetScreenRect(TransformRect(world, local));
  if (pieces_.empty()) return;
  const Vec2 size = local.size();
  const Vec2 from = local.min + origin * size;
  const Vec2 area = originSpread * size;
  // AddQuad takes screen corners and an angle, so the scale and the rotation are drawn out of the
  // matrix separately.
  const Vec2 pixelsPerUnit(glm::length(Vec2(world[0])), glm::length(Vec2(world[1])));
  const float turned = std::atan2(world[0][1], world[0][0]);
  for (const Piece& p : pieces_) {
    const Color c = PieceColor(p);
    if (c.a <= 0) continue;
    const Vec2 centre(world * Vec4(from + p.start * area + p.offset, 0, 1));
    // Only the height swings with the phase: a piece 12 units high shrinks to 1.8 when edge-on.
    const Vec2 half = p.size * 0.5f * pixelsPerUnit * Vec2(1, std::max(kThinnest, std::abs(std::cos(p.phase))));
    ctx.overlay.AddQuad(sprite.get(), centre - half, centre + half, {0, 0}, {1, 1}, c, p.angle + turned);
  }
}

}  // namespace engine
