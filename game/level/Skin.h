#pragma once
// A hand model of the seeker; its label is the skin's identity in the progress store and
// in the skin shop.
#include "game/core/QVBehaviour.h"

#include <string>

namespace game {

class Skin : public QVBehaviour {
  HS_COMPONENT(Skin)
public:
  std::string label;

  static void Reflect(engine::Reflector<Skin>& r);
};

}  // namespace game
