#pragma once
// What the state machine asks of the home menu once it is shown and the map lies under it:
// its controls come up. The home menu (game/menus) implements it.
namespace game {

class IHomeMenu {
public:
  virtual void Init() = 0;

protected:
  ~IHomeMenu() = default;
};

}  // namespace game
