#pragma once
// One offer button of a bonus panel: the tool it offers, its weight in the panel's draw and
// the marker shown once the offer has been taken. It can be pressed only while a rewarded
// video is ready.
#include "engine/core/Math.h"
#include "game/core/Bonus.h"
#include "game/core/QVBehaviour.h"

namespace engine {
class Image;
}

namespace game {

class BonusActivation : public QVBehaviour {
  HS_COMPONENT(BonusActivation)
public:
  static constexpr int kDefaultChance = 10;

  Bonus bonus = Bonus::None;
  // Weight in the draw, 1 to 20.
  int chance = kDefaultChance;
  // Shown once this offer has been taken.
  engine::Ref<engine::Object> active;
  engine::Ref<engine::Image> _image;
  engine::Color _greenColor{0, 1, 0, 1};

  // Taken: the button turns green and shows its marker.
  void Activated();
  // Back to white, marker hidden.
  void Reset();

  void Awake() override;
  void Update() override;

  static void Reflect(engine::Reflector<BonusActivation>& r);
};

}  // namespace game
