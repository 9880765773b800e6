#pragma once
// What the map's kid generator and the seeker ask of the slate of kids: it is built once a
// map's kids are placed and ticks a kid off when the seeker finds it. The slate
// (game/menus) implements it.
namespace game {

class ISlate {
public:
  // Builds the slate from the current map's kids (which stores their records).
  virtual void Init() = 0;
  // Ticks off the kid at `id` in the map's records and opens the slate to show it.
  virtual void AddChildFound(int id) = 0;

protected:
  ~ISlate() = default;
};

}  // namespace game
