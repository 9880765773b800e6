#pragma once
// A prop that is knocked over by a tap, once: every body on it is thrown away from the
// seeker and shrinks to nothing over a few seconds.
#include "engine/core/Ref.h"
#include "game/core/QVBehaviour.h"
#include "game/core/IInteractable.h"

#include <vector>

namespace engine {
class Rigidbody;
}

namespace game {

class Shootable : public QVBehaviour, public IInteractable {
  HS_COMPONENT(Shootable)
public:
  static constexpr float kPush = 1000.0f;      // newtons, for one physics step
  static constexpr float kMaxThrowSpeed = 5.0f;  // metres per second a piece may leave with
  static constexpr float kShrinkTime = 4.0f;
  static constexpr float kShrunkScale = 0.2f;

  // Every body on the prop and below it, collected before its first frame.
  std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
  bool shot = false;

  void OnClick(const engine::RaycastHit& clickInfo) override;
  void DoOnClick();
  void OnShoot();

  void Start() override;
  static void Reflect(engine::Reflector<Shootable>& r);
};

}  // namespace game
