#pragma once
// The stick: held in the seeker's hand, its wiggle runs faster the more directly the seeker
// faces the nearest kid (5 times normal speed straight at it, still from 60 degrees off).
// Given as a bonus it goes into the seeker's hand; a stick lying in a map is taken by
// tapping it and watching a rewarded video.
#include "game/core/IBonus.h"
#include "game/core/IInteractable.h"
#include "game/core/Item.h"

#include <vector>

namespace engine {
class Animator;
}

namespace game {

class Kid;

class Stick : public Item, public IInteractable, public IBonus {
  HS_COMPONENT(Stick)
public:
  static constexpr float kMaxSpeed = 5.0f;
  static constexpr float kStillAngle = 60.0f;

  engine::Ref<engine::Object> _Ireward;
  // The stick's own animation controller, if it has one.
  engine::Ref<engine::Animator> _anim;
  bool _isBonus = false;

  void Enable(bool enable) override;
  void Use() override;
  // A stick lying in the map: offered against a rewarded video.
  void OnClick(const engine::RaycastHit& clickInfo) override;
  // Sets the animation speed from the angle to the nearest kid.
  void FindKid();
  // The speed for a kid `angle` degrees off the seeker's facing (either side).
  static float SpeedForAngle(float angle);

  void Awake() override;
  void Start() override;
  void Update() override;

  static void Reflect(engine::Reflector<Stick>& r);

private:
  std::vector<engine::Ref<Kid>> kids_;
};

}  // namespace game
