/*
 * Ties one offer button to its tool. Awake finds the image to tint, Update follows the rewarded
 * video each frame, and Activated and Reset switch the taken look on and off.
 */
#include "game/tools/BonusActivation.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/HubCalls.h"

namespace game {

void BonusActivation::Reflect(engine::Reflector<BonusActivation>& r) {
  QVBehaviour::Reflect(r);
  r.Field("bonus", &BonusActivation::bonus).Field("chance", &BonusActivation::chance).Field("active", &BonusActivation::active);
}

void BonusActivation::Awake() {
  QVBehaviour::Awake();
  _image = GetComponent<engine::Image>();
  // An image on the object itself wins over the button's own. With neither, the tint is skipped
  // but the marker still switches.
  if (!_image)
    if (auto* button = GetComponent<engine::Button>()) _image = button->image();
  _greenColor = {0, 1, 0, 1};
}

void BonusActivation::Update() {
  // While an ad is on screen the button keeps the state it had.
  if (hub::AdOnScreen()) return;
  // Written each frame, so a value set elsewhere lasts only until the next Update.
  if (auto* button = GetComponent<engine::Button>()) button->interactable = hub::RewardedReady();
}

void BonusActivation::Activated() {
  if (engine::Image* image = _image.get()) image->SetColor(_greenColor);
  if (active) active->SetActive(true);
}

void BonusActivation::Reset() {
  if (engine::Image* image = _image.get()) image->SetColor({1, 1, 1, 1});
  if (active) active->SetActive(false);
}

HS_REGISTER_COMPONENT(BonusActivation, 0)

}  // namespace game
