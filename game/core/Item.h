#pragma once
// Base of the seeker's four tools (compass, stick, dog, x-ray vision). The seeker and the
// menus switch a tool on and off through it without knowing which tool it is.
#include "game/core/QVBehaviour.h"

namespace game {

class Item : public QVBehaviour {
public:
  // Shows the tool and starts its effect, or stops and hides it.
  virtual void Enable(bool enable) = 0;

  template <class R> static void Reflect(R& r) { QVBehaviour::Reflect(r); }
};

}  // namespace game
