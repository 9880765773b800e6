#pragma once
// The menu at the end of a level, won or lost: its one button goes back home (which loads
// the map of the level to play) after an interstitial. MenuWin calls the button next,
// MenuLose retry; they differ in nothing else.
#include "engine/core/Ref.h"
#include "game/core/AMenu.h"

namespace engine {
class Button;
}

namespace game {

class MenuEnd : public AMenu {
public:
  void Start() override;

  template <class R> static void Reflect(R& r) { AMenu::Reflect(r); }

protected:
  virtual const engine::Ref<engine::Button>& HomeButton() const = 0;
};

}  // namespace game
