#pragma once
// What the rooms below the seeker ask of the touch-controls owner, which holds the seeker:
// the state machine floats it while a map loads, the map puts it at its start, the kids
// face it and the night's lighting takes its torch. The player (game/seeker) implements it.
namespace engine {
class Transform;
}

namespace game {

class IPlayer {
public:
  // Gravity of the seeker's body: off while a map scene is loading.
  virtual void SetSeekerGravity(bool gravity) = 0;
  // The seeker's transform; null when the player holds no seeker.
  virtual engine::Transform* SeekerTransform() = 0;
  // Switches the seeker's torch off.
  virtual void HideTorch() = 0;

protected:
  ~IPlayer() = default;
};

}  // namespace game
