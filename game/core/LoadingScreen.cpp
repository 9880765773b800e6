#include "game/core/LoadingScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace game {

void LoadingScreen::Reflect(engine::Reflector<LoadingScreen>& r) {
  AMenu::Reflect(r);
  r.Field("errorMessage", &LoadingScreen::errorMessage).Field("loadingLabel", &LoadingScreen::loadingLabel);
}

void LoadingScreen::Awake() {
  AMenu::Awake();
  FadeAll(1, 0, nullptr);  // opaque from the first frame
}

void LoadingScreen::FadeAll(float alphaEnd, float duration, std::function<void()> onComplete) {
  // Its words fade with its pictures: a title left hanging over the map looks broken.
  for (engine::Graphic* graphic : object().GetComponentsInChildren<engine::Graphic>(/*includeInactive=*/false)) {
    engine::tween::Kill(graphic->handle(), /*complete=*/true);
    if (duration <= 0) {
      graphic->SetAlpha(alphaEnd);
    } else {
      engine::TweenAlpha(*graphic, alphaEnd, duration).SetEase(engine::Ease::Linear);
    }
  }
  if (onComplete) InvokeCallback(duration, std::move(onComplete));
}

void LoadingScreen::Display(std::function<void()> onComplete) {
  // A Hide still fading out must not switch the screen off under this Display.
  if (_pendingHide) {
    CancelInvoke(_pendingHide);
    _pendingHide = 0;
  }
  AMenu::Display();
  if (errorMessage) errorMessage->SetActive(false);
  if (loadingLabel) loadingLabel->SetActive(true);
  // The fade takes what is left of it: a screen already opaque (as Awake leaves it for the
  // first map, or a Display repeated) covers the map at once, and a screen caught halfway
  // through a Hide comes back in the rest of the time.
  FadeAll(1, FADE_TIME * (1 - StopFadesAndLeastAlpha()), std::move(onComplete));
}

float LoadingScreen::StopFadesAndLeastAlpha() {
  float least = 1;
  for (engine::Graphic* graphic : object().GetComponentsInChildren<engine::Graphic>(/*includeInactive=*/false)) {
    // Stopped where they are, not run to their end: a Hide halfway is taken back from there.
    engine::tween::Kill(graphic->handle(), /*complete=*/false);
    least = std::min(least, graphic->alpha());
  }
  return std::clamp(least, 0.0f, 1.0f);
}

void LoadingScreen::ShowError() {
  if (_pendingHide) {
    CancelInvoke(_pendingHide);
    _pendingHide = 0;
  }
  AMenu::Display();
  if (loadingLabel) loadingLabel->SetActive(false);
  if (errorMessage) errorMessage->SetActive(true);
  else engine::Log::Error("LoadingScreen: no error message (errorMessage) to show");
  FadeAll(1, 0, nullptr);
}

void LoadingScreen::Hide(std::function<void()> onHidden) {
  FadeAll(0, FADE_TIME, nullptr);
  _pendingHide = Invoke(FADE_TIME, [this, onHidden = std::move(onHidden)] {
    _pendingHide = 0;
    const std::function<void()> then = onHidden;  // outlives this call's deactivation
    AMenu::Hide();
    if (then) then();
  });
}

HS_REGISTER_COMPONENT(LoadingScreen, 0)

}  // namespace game
