#pragma once
// What the seeker asks of every dog once it owns one: to hear of each kid it finds, so the
// dog strikes that place off or moves on. The dog (game/tools) implements it.
namespace game {

class Kid;

class IDog {
public:
  virtual void UpdateDog(Kid& k) = 0;

protected:
  ~IDog() = default;
};

}  // namespace game
