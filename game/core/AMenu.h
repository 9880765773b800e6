#pragma once
// Base of every menu: showing a menu activates its object, hiding deactivates it.
#include "game/core/QVBehaviour.h"

namespace game {

class AMenu : public QVBehaviour {
public:
  virtual void Display();
  virtual void Hide();

  template <class R> static void Reflect(R& r) { QVBehaviour::Reflect(r); }
};

}  // namespace game
