#pragma once
// A wagon that rolls away along its right-hand side when tapped, once; its wheels turn only
// while it rolls.
#include "engine/core/Ref.h"
#include "game/core/QVBehaviour.h"
#include "game/core/IInteractable.h"

namespace engine {
class Animator;
}

namespace game {

class Wagon : public QVBehaviour, public IInteractable {
  HS_COMPONENT(Wagon)
public:
  engine::Ref<engine::Animator> animator;
  // Cleared after the one ride.
  bool isEnabled = true;
  // Ride length along the wagon's right axis, world units, and its duration.
  float moveDistance = 10;
  float timeToMove = 2;
  engine::Ref<engine::Object> canvasInteraction;

  void OnClick(const engine::RaycastHit& clickInfo) override;
  void Activate();

  void Start() override;
  static void Reflect(engine::Reflector<Wagon>& r);

private:
  void SetAnimationSpeed(float speed);
};

}  // namespace game
