#pragma once
// The full-screen cover that fades in before a map switch and out after it.
#include "game/core/AMenu.h"

#include <cstdint>
#include <functional>

namespace game {

class LoadingScreen : public AMenu {
  HS_COMPONENT(LoadingScreen)
public:
  static constexpr float FADE_TIME = 0.5f;

  // Shows the screen and fades it in; onComplete runs once the fade is over: FADE_TIME from
  // transparent, at once when the screen is already opaque.
  void Display(std::function<void()> onComplete);
  void Display() override { Display(nullptr); }
  // Fades out, then deactivates; onHidden runs once the screen is off. A Display that comes
  // first cancels both.
  void Hide() override { Hide(nullptr); }
  void Hide(std::function<void()> onHidden);
  // Every image and text of the screen (its own and its active descendants') fades to
  // alphaEnd over `duration` seconds of game time; onComplete is timed on its own.
  void FadeAll(float alphaEnd, float duration, std::function<void()> onComplete);
  // Stays up, opaque, with the message that no map can be played: the game has nothing to
  // show under it.
  void ShowError();

  // Shown by ShowError in place of the loading label; both swap back on the next Display.
  engine::Ref<engine::Object> errorMessage;
  engine::Ref<engine::Object> loadingLabel;

  void Awake() override;

  static void Reflect(engine::Reflector<LoadingScreen>& r);

private:
  // Stops the fades under way; the least alpha of the shown images and texts (1 if none).
  float StopFadesAndLeastAlpha();

  uint64_t _pendingHide = 0;  // the deactivation a Hide has scheduled, if any
};

}  // namespace game
