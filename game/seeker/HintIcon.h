#pragma once
// The small sign above a prop that says it can be tapped. Props switch it off once used.
// It turns about the vertical to face the seeker's camera, so it reads from every side.
#include "game/core/QVBehaviour.h"

namespace game {

class HintIcon : public QVBehaviour {
  HS_COMPONENT(HintIcon)
public:
  void LateUpdate() override;
  static void Reflect(engine::Reflector<HintIcon>& r);
};

}  // namespace game
