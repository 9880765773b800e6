#pragma once
// The owner of the touch controls and of the seeker; registry slot PLAYER.
#include "game/core/QVBehaviour.h"

namespace game {

class Character;

class Player : public QVBehaviour {
  HS_COMPONENT(Player)
public:
  static constexpr float MIN_PAN_DISTANCE = 0.025f;
  static constexpr float MAX_PAN_DISTANCE = 0.1f;

  engine::Ref<Character> character;
  // The one switch that takes touch control away from the player.
  bool IsControllable = true;

  static void Reflect(engine::Reflector<Player>& r);
};

}  // namespace game
