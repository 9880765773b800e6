#pragma once
// What a pickup asks of the in-game menu's bonus button while the seeker stands at it.
// The in-game menu (game/menus) implements it.
namespace game {

class PhysicBonus;

class IBonusButton {
public:
  // The seeker reached `pickup`: the button takes it and comes up.
  virtual void OfferPickup(PhysicBonus& pickup) = 0;
  // The seeker walked off: the button goes (the pickup it took stays its own).
  virtual void WithdrawPickup() = 0;

protected:
  ~IBonusButton() = default;
};

}  // namespace game
