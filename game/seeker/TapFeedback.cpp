/*
 * Drives two screen widgets, each by its own age: negative while hidden, otherwise the seconds
 * since it appeared. Awake records the authored alphas of their graphics and hides both; Start
 * subscribes to the seeker's tap landings and to the game's state changes. Show restarts the ring,
 * and the hint when the kid was out of reach. LateUpdate then advances the ages that are running
 * until UpdateRing or UpdateHint finds the time used up and hides its widget.
 */
#include "game/seeker/TapFeedback.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Cam.h"
#include "game/core/HubCalls.h"
#include "game/core/SoundEffects.h"
#include "game/seeker/Character.h"
#include "game/seeker/Player.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr float kHintPopTime = 0.12f;    // seconds the hint takes to grow to its size
constexpr float kHintPopScale = 0.85f;   // the size it grows from

// Quadratic: quick at first and flat at the end, so t = 0.5 already gives 0.75.
float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

void SetShown(engine::Object* o, bool shown) {
  if (o && o->activeSelf() != shown) o->SetActive(shown);
}

}  // namespace

void TapFeedback::Reflect(engine::Reflector<TapFeedback>& r) {
  QVBehaviour::Reflect(r);
  r.Field("gRing", &TapFeedback::gRing)
      .Field("gHint", &TapFeedback::gHint)
      .Field("ringTime", &TapFeedback::ringTime)
      .Field("ringStartSize", &TapFeedback::ringStartSize)
      .Field("ringEndSize", &TapFeedback::ringEndSize)
      .Field("hintTime", &TapFeedback::hintTime)
      .Field("hintFadeTime", &TapFeedback::hintFadeTime)
      .Field("hintVolume", &TapFeedback::hintVolume)
      .Field("hintHighSlot", &TapFeedback::hintHighSlot)
      .Field("hintLowSlot", &TapFeedback::hintLowSlot);
}

// The alpha read here becomes the value for full opacity, so this has to run before the first
// SetOpacity. Entries are appended, so a second call would list the graphics again.
void TapFeedback::FadeGroup::Collect(engine::Object& root) {
  for (engine::Graphic* g : root.GetComponentsInChildren<engine::Graphic>(/*includeInactive=*/true))
    graphics.emplace_back(g, g->alpha());
}

// Scales the stored alpha, not the current one, so calls on every frame do not compound: an
// authored 0.5 at opacity 0.5 shows 0.25.
void TapFeedback::FadeGroup::SetOpacity(float opacity) const {
  for (const auto& [graphic, authored] : graphics)
    if (engine::Graphic* g = graphic.get()) g->SetAlpha(authored * opacity);
}

void TapFeedback::Awake() {
  QVBehaviour::Awake();
  if (!gRing) engine::Log::Warning("TapFeedback \"", object().name(), "\": no ring (gRing); taps leave no mark");
  if (!gHint) engine::Log::Warning("TapFeedback \"", object().name(), "\": no hint (gHint); far taps say nothing");
  if (gRing) ringGraphics_.Collect(gRing->object());
  if (gHint) hintGraphics_.Collect(*gHint);
  HideAll();
}

void TapFeedback::Start() {
  Player* p = player();
  if (Character* seeker = p ? p->character.get() : nullptr)
    seeker->onTapLanded.AddListener(this, [this](const TapLanding& landing) { Show(landing); });
  else
    engine::Log::Warning("TapFeedback: no seeker (PLAYER.character) to follow; taps leave no mark");
  if (Game* g = game())
    g->onStateChange.AddListener(this, [this](Game::States s) {
      if (s != Game::States::Playing) HideAll();
    });
}

void TapFeedback::Show(const TapLanding& landing) {
  ringPoint_ = landing.point;
  ringAge_ = 0;
  if (gRing) SetShown(&gRing->object(), true);
  // A zero step sizes and places the ring now, so it is not left where the previous tap put it.
  UpdateRing(0);
  // A hint already on screen runs on when the new tap needs none.
  if (!landing.kidOutOfReach) return;
  hintAge_ = 0;
  SetShown(gHint.get(), true);
  // Reads ringPoint_, so the landing point has to be stored before this.
  PlaceHint();
  UpdateHint(0);
  hub::PlayEffect(effect::TooFar, hintVolume, "", kHintSoundInterval);
}

void TapFeedback::HideAll() {
  ringAge_ = -1;
  hintAge_ = -1;
  if (gRing) SetShown(&gRing->object(), false);
  SetShown(gHint.get(), false);
}

void TapFeedback::LateUpdate() {
  const float dt = engine().clock().deltaTime();
  if (ringShown()) UpdateRing(dt);
  if (hintShown()) UpdateHint(dt);
}

void TapFeedback::UpdateRing(float dt) {
  ringAge_ += dt;
  engine::RectTransform* ring = gRing.get();
  const Cam* c = CAM.get();
  const engine::Camera* camera = c ? c->qvCamera.get() : nullptr;
  // With no camera, z = -1 takes the same exit as a point behind the view.
  const engine::Vec3 onScreen = camera ? camera->WorldToScreenPoint(ringPoint_) : engine::Vec3(0, 0, -1);
  // Done, or the point left the view from behind while the player turned.
  if (!ring || ringAge_ >= ringTime || onScreen.z <= 0) {
    ringAge_ = -1;
    if (ring) SetShown(&ring->object(), false);
    return;
  }
  // The exit above leaves ringAge_ below ringTime, so the divisor is positive and t stays under 1.
  const float t = ringAge_ / ringTime;
  // With the default sizes, t = 0.5 gives 60 + 120 * 0.75 = 150.
  const float size = ringStartSize + (ringEndSize - ringStartSize) * EaseOut(t);
  ring->sizeDelta = {size, size};
  // Below the canvas, world coordinates are screen pixels.
  engine::Transform& place = ring->transform();
  place.SetPosition({onScreen.x, onScreen.y, place.position().z});
  // Fades slowly at first: three quarters of the opacity remain at half time.
  ringGraphics_.SetOpacity(1 - t * t);
}

void TapFeedback::PlaceHint() {
  auto* place = gHint ? gHint->GetComponent<engine::RectTransform>() : nullptr;
  if (!place) return;
  const Cam* c = CAM.get();
  const engine::Camera* camera = c ? c->qvCamera.get() : nullptr;
  const int height = camera ? camera->pixelHeight() : 0;
  const float tapHeight = height > 0 ? camera->WorldToScreenPoint(ringPoint_).y / static_cast<float>(height) : 0.5f;
  // A tap at 0.6 is 0.12 from the high slot and 0.3 from the low one, so the hint goes low; a tie
  // goes high.
  const float slot =
      std::abs(tapHeight - hintHighSlot) >= std::abs(tapHeight - hintLowSlot) ? hintHighSlot : hintLowSlot;
  place->anchorMin.y = slot;
  place->anchorMax.y = slot;
}

void TapFeedback::UpdateHint(float dt) {
  hintAge_ += dt;
  engine::Object* hint = gHint.get();
  if (!hint || hintAge_ >= hintTime) {
    hintAge_ = -1;
    SetShown(hint, false);
    return;
  }
  // Grows from 0.85 to 1 in the first 0.12 seconds; the min then holds it at 1.
  const float pop = kHintPopScale + (1 - kHintPopScale) * EaseOut(std::min(1.0f, hintAge_ / kHintPopTime));
  hint->transform().SetLocalScale({pop, pop, 1});
  // Above 1 until the last hintFadeTime seconds, hence the clamp: with the defaults the fade
  // begins at 1.25 seconds. A fade time of zero keeps full opacity to the end instead of dividing
  // by zero.
  const float fade = hintFadeTime > 0 ? (hintTime - hintAge_) / hintFadeTime : 1.0f;
  hintGraphics_.SetOpacity(std::clamp(fade, 0.0f, 1.0f));
}

HS_REGISTER_COMPONENT(TapFeedback, 0)

}  // namespace game
