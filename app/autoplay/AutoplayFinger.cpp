#include "app/autoplay/AutoplayFinger.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TouchEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/seeker/Player.h"

#include <algorithm>

namespace app {
namespace {

using engine::Vec2;

constexpr float kMaxTurnPixelsPerFrame = 60;

// Where a drag starts: low in the middle of the screen, clear of every button.
Vec2 Anchor(const engine::Engine& engine) {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  std::vector<engine::Rect> buttons = ButtonRects(engine);
  for (float x : {0.5f, 0.35f, 0.65f, 0.2f, 0.8f}) {
    for (float y : {0.4f, 0.3f, 0.5f}) {
      const Vec2 p(w * x, h * y);
      // The whole vertical stroke must stay off the buttons.
      const bool clear = std::none_of(buttons.begin(), buttons.end(), [&](const engine::Rect& r) {
        return p.x >= r.min.x && p.x <= r.max.x && r.max.y >= p.y && r.min.y <= p.y + h * 0.15f;
      });
      if (clear) return p;
    }
  }
  return {w * 0.5f, h * 0.4f};
}

}  // namespace

bool Finger::Flush() {
  if (!tapPending_) return false;
  tapPending_ = false;
  Up();
  return true;
}

void Finger::Down(const Vec2& p) {
  if (down_) Up();
  id_ = nextId_++;
  down_ = true;
  start_ = position_ = p;
  engine::InputSystem::Send(engine_, {engine::TouchEvent::Phase::Began, id_, p});
}

void Finger::Move(const Vec2& p) {
  if (!down_ || p == position_) return;
  position_ = p;
  engine::InputSystem::Send(engine_, {engine::TouchEvent::Phase::Moved, id_, p});
}

void Finger::Up() {
  if (!down_) return;
  down_ = false;
  engine::InputSystem::Send(engine_, {engine::TouchEvent::Phase::Ended, id_, position_});
}

void Finger::Tap(const Vec2& p) {
  Down(p);
  tapPending_ = true;
}

void Finger::Steer(const engine::Engine& engine, float yawError, float walkRatio) {
  const float height = static_cast<float>(engine::Screen::height());
  const float width = static_cast<float>(engine::Screen::width());
  const float perPixel = game::Player::YawForDrag(1.0f, height);
  const float dx =
      perPixel > 0 ? std::clamp(yawError / perPixel, -kMaxTurnPixelsPerFrame, kMaxTurnPixelsPerFrame) : 0;
  // Just past the dead zone, the walk rises linearly to full speed.
  const float dy = walkRatio > 0
                       ? (game::Player::MIN_PAN_DISTANCE + game::Player::MAX_PAN_DISTANCE * walkRatio) * height + 1.0f
                       : 0;
  if (!down_) {
    Down(Anchor(engine));
    return;
  }
  const Vec2 next(position_.x + dx, start_.y + dy);
  if (next.x < width * 0.05f || next.x > width * 0.95f) {
    Up();  // at the screen's edge: the next frame puts the finger down again
    return;
  }
  Move(next);
}

bool Tappable(const engine::Button* button) { return button && button->IsInteractable(); }

std::optional<engine::Rect> ScreenRectOf(const engine::Object& object) {
  const auto* layout = object.GetComponent<engine::RectTransform>();
  if (!layout) return std::nullopt;
  return layout->screenRect();
}

std::vector<engine::Rect> ButtonRects(const engine::Engine& engine) {
  std::vector<engine::Rect> rects;
  for (const engine::Button* b : engine.FindObjectsOfType<engine::Button>())
    if (b->IsInteractable())
      if (auto r = ScreenRectOf(b->object())) rects.push_back(*r);
  return rects;
}

}  // namespace app
