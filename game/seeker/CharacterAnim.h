#pragma once
// Sits beside the hands' animation controller and receives the events of the hand clips:
// footsteps, and the compass and stick showing up in the hand or leaving it. It acts on the
// seeker (PLAYER.character).
#include "game/core/QVBehaviour.h"

namespace game {

class CharacterAnim : public QVBehaviour {
  HS_COMPONENT(CharacterAnim)
public:
  void footStep();
  void SetActiveCompass();
  void SetDisableCompass();
  void SetActiveStick();
  void SetDisableStick();

  static void Reflect(engine::Reflector<CharacterAnim>& r);
};

}  // namespace game
