#pragma once
// The owner of the touch controls and of the seeker; registry slot PLAYER. One finger
// anywhere on the screen steers: a sideways drag turns the seeker, a vertical drag walks it
// forwards or backwards (faster the farther the finger is from where it went down), a tap
// interacts with what lies under the finger. Nothing reacts outside play, and
// IsControllable is the one switch with which the rest of the game takes control away.
#include "game/core/IPlayer.h"
#include "game/core/QVBehaviour.h"

namespace engine {
class GestureRecognizer;
}

namespace game {

class Character;
class BonusBehaviour;

// The seeker the player holds; nullptr outside a game or when it holds none.
Character* Seeker();

class Player : public QVBehaviour, public IPlayer {
  HS_COMPONENT(Player)
public:
  // Dead zone of the vertical drag, in viewport units (fractions of the camera's height).
  static constexpr float MIN_PAN_DISTANCE = 0.025f;
  // Drag span beyond the dead zone over which the walk rises from 0 to full speed.
  static constexpr float MAX_PAN_DISTANCE = 0.1f;
  // Turning gain: a sideways drag of n pixels turns 2 x n x this degrees on a screen of the
  // reference height (more on a shorter screen, less on a taller one).
  // 0.06 lets a sideways swipe across a phone held upright turn about half a turn, slow
  // enough for a child to stop on a doorway.
  static constexpr float TURN_PER_PIXEL = 0.06f;
  // Degrees a drag must turn the seeker (unless it walks it) to count as steering.
  static constexpr float STEER_DEGREES = 8.0f;

  engine::Ref<Character> character;
  // The one switch that takes touch control away from the player.
  bool IsControllable = true;
  // The seeker's bonuses: the in-game menu and the automation driver give tools through it.
  engine::Ref<BonusBehaviour> bonusBehaviour;

  // The walk ratio in [-1, 1] for a vertical drag of `v` viewport units (0 in the dead
  // zone, boundary included).
  static float PanRatio(float v);
  // Degrees of yaw for `deltaX` pixels of sideways drag on a screen `screenHeight` high.
  static float YawForDrag(float deltaX, float screenHeight);

  // The gesture listeners (the pan's and the tap's state updates).
  void OnDrag(const engine::GestureRecognizer& gesture);
  void OnTap(const engine::GestureRecognizer& gesture);

  bool panDown() const { return _panDown; }
  // Drags so far that steered the seeker (turned it STEER_DEGREES or walked it); a tap, a
  // short drag too, does not count. The first level's hint waits for one.
  int steeredDrags() const { return _steeredDrags; }

  void SetSeekerGravity(bool gravity) override;
  engine::Transform* SeekerTransform() override;
  void HideTorch() override;

  void Start() override;

  static void Reflect(engine::Reflector<Player>& r);

private:
  // Pixels of vertical drag as a fraction of the seeker camera's height.
  float ToViewportY(float pixels) const;
  bool Playing() const;

  bool _panDown = false;
  // The drag under way: the degrees it turned, and whether it counted as steering yet.
  float _dragTurn = 0;
  bool _dragSteered = false;
  int _steeredDrags = 0;
};

}  // namespace game
