#include "game/menus/FirstLevelHint.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Game.h"
#include "game/level/Map.h"
#include "game/persistence/DataManager.h"
#include "game/seeker/Player.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// The drag's beats, in seconds into its cycle: the finger goes down, slides across, lifts,
// and goes back to where it started while up.
constexpr float kDown = 0.25f, kSlid = 1.35f, kLifted = 1.6f;
// The tap's: down, up, and the ring spreading from the fingertip as it lifts.
constexpr float kTapDown = 0.15f, kTapPressed = 0.3f, kTapUp = 0.45f, kRingTime = 0.6f;
constexpr float kPressedScale = 0.86f;

bool AnyKidFound(const Game* game) {
  if (!game || !game->map) return false;
  const auto& records = game->map->KidSates();
  return std::any_of(records.begin(), records.end(), [](const KidSate& k) { return k.haveBeenFound; });
}

void SetActive(const engine::Ref<engine::Object>& o, bool active) {
  if (o && o->activeSelf() != active) o->SetActive(active);
}

void SetAlpha(engine::RectTransform& rect, float alpha) {
  if (auto* graphic = rect.object().GetComponent<engine::Graphic>()) graphic->SetAlpha(alpha);
}

}  // namespace

void FirstLevelHint::Reflect(engine::Reflector<FirstLevelHint>& r) {
  QVBehaviour::Reflect(r);
  r.Field("gDrag", &FirstLevelHint::gDrag)
      .Field("gTap", &FirstLevelHint::gTap)
      .Field("finger", &FirstLevelHint::finger)
      .Field("ring", &FirstLevelHint::ring)
      .Field("dragSpan", &FirstLevelHint::dragSpan);
}

FirstLevelHint::Step FirstLevelHint::StepFor(int level, bool steered, bool kidFound) {
  if (level != 1 || kidFound) return Step::None;
  return steered ? Step::Tap : Step::Drag;
}

float FirstLevelHint::DragOffset(float t) {
  t = std::fmod(std::max(t, 0.0f), kDragCycle);
  if (t < kDown) return -1;
  if (t < kSlid) return -1 + 2 * Smooth((t - kDown) / (kSlid - kDown));
  if (t < kLifted) return 1;
  return 1 - 2 * Smooth((t - kLifted) / (kDragCycle - kLifted));
}

float FirstLevelHint::DragPress(float t) {
  t = std::fmod(std::max(t, 0.0f), kDragCycle);
  if (t < kDown) return Smooth(t / kDown);
  if (t < kSlid) return 1;
  if (t < kLifted) return 1 - Smooth((t - kSlid) / (kLifted - kSlid));
  return 0;
}

void FirstLevelHint::OnEnable() {
  // A level starts with the in-game menu shown: the drags before it do not count.
  const Player* p = player();
  steeredAtStart_ = p ? p->steeredDrags() : 0;
  shown_ = Step::None;
  Show(Step::None);
}

FirstLevelHint::Step FirstLevelHint::Current() const {
  const Game* g = game();
  const Player* p = player();
  const DataManager* data = dataManager();
  // Nothing over the count, the slate or a scripted move: only while the player steers.
  if (!g || !p || !data || g->state() != Game::States::Playing || !p->IsControllable) return Step::None;
  return StepFor(data->GetLevel(), p->steeredDrags() > steeredAtStart_, AnyKidFound(g));
}

void FirstLevelHint::LateUpdate() {
  const Step step = Current();
  if (step != shown_) {
    Show(step);
    shown_ = step;
    time_ = 0;
  }
  if (step == Step::None) return;
  time_ += engine().clock().deltaTime();
  Animate(step);
}

void FirstLevelHint::Show(Step step) {
  SetActive(gDrag, step == Step::Drag);
  SetActive(gTap, step == Step::Tap);
  if (engine::RectTransform* f = finger.get(); f && f->object().activeSelf() != (step != Step::None))
    f->object().SetActive(step != Step::None);
}

void FirstLevelHint::Animate(Step step) {
  if (!finger) return;
  float x = 0, press = 0;
  if (step == Step::Drag) {
    x = DragOffset(time_) * dragSpan;
    press = DragPress(time_);
  } else {
    const float t = std::fmod(time_, kTapCycle);
    press = t < kTapDown ? 0 : t < kTapPressed ? Smooth((t - kTapDown) / (kTapPressed - kTapDown))
                                               : 1 - Smooth((t - kTapPressed) / (kTapUp - kTapPressed));
    if (ring) {
      const float spread = std::clamp((t - kTapPressed) / kRingTime, 0.0f, 1.0f);
      const float scale = 0.4f + 0.9f * spread;
      ring->object().transform().SetLocalScale({scale, scale, 1});
      SetAlpha(*ring, t < kTapPressed ? 0.0f : 1.0f - spread);
    }
  }
  // A pressed finger is a little smaller and nearer the glass.
  const float scale = 1 - (1 - kPressedScale) * press;
  engine::Transform& t = finger->object().transform();
  t.SetLocalScale({scale, scale, 1});
  finger->SetAnchoredPosition({x, finger->anchoredPosition().y});
}

HS_REGISTER_COMPONENT(FirstLevelHint, 0)

}  // namespace game
