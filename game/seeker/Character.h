#pragma once
// The seeker: a physics body seen through a first-person camera, with animated hands.
#include "game/core/QVBehaviour.h"

namespace game {

class Character : public QVBehaviour {
  HS_COMPONENT(Character)
public:
  static constexpr float TIME_TO_HIDE = 3.0f;

  // Gravity of the seeker's body: off while a map scene is loading.
  void SetGravity(bool gravity);
  bool gravity() const { return _gravity; }

  static void Reflect(engine::Reflector<Character>& r);

private:
  bool _gravity = true;
};

}  // namespace game
