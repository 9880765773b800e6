#pragma once
// What the seeker asks of the in-game menu when its eyes are uncovered: the buttons come
// back. The in-game menu (game/menus) implements it.
namespace game {

class IInGameMenu {
public:
  // Shows or hides the slate button and gives or takes the player's control with it.
  virtual void DisplayButtons(bool display) = 0;

protected:
  ~IInGameMenu() = default;
};

}  // namespace game
