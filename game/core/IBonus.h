#pragma once
// What a tool does when it is given to the seeker as a bonus: the launcher creates the
// tool's object and calls Use on it after a delay, whichever tool it is.
namespace game {

class IBonus {
public:
  virtual ~IBonus() = default;
  virtual void Use() = 0;
};

}  // namespace game
