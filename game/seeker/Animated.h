#pragma once
// A prop that plays its one action when tapped (the trigger "action" of its animation),
// once: its box collider goes with the tap.
#include "engine/core/Ref.h"
#include "game/core/QVBehaviour.h"
#include "game/core/IInteractable.h"

namespace engine {
class Animator;
}

namespace game {

class Animated : public QVBehaviour, public IInteractable {
  HS_COMPONENT(Animated)
public:
  // Found on the prop before its first frame.
  engine::Ref<engine::Animator> animator;

  void OnClick(const engine::RaycastHit& clickInfo) override;
  void DoOnClick();

  void Start() override;
  static void Reflect(engine::Reflector<Animated>& r);
};

}  // namespace game
