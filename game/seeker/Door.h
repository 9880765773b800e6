#pragma once
// A door that swings open when tapped and closes again after a while. While it opens and
// stays open its collider is off, so it cannot be tapped again and the way through is free.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/QVBehaviour.h"
#include "game/core/IInteractable.h"

namespace game {

class Door : public QVBehaviour, public IInteractable {
  HS_COMPONENT(Door)
public:
  static constexpr float kSwingTime = 0.5f;

  // Local Euler angles of the open position.
  engine::Vec3 endRot{0, 0, 0};
  // Seconds before the door closes again; 0 or less keeps it open.
  float timeBeforeReset = 10;
  bool isEnabled = true;
  // The leaf that turns; the door's own object when empty.
  engine::Ref<engine::Object> gToRotate;
  // The closed position: the door's own world rotation when it was created, in [0, 360).
  engine::Vec3 _initialRot{0, 0, 0};

  void OnClick(const engine::RaycastHit& clickInfo) override;
  void Activate();
  void Deactivate();

  void Awake() override;
  void Start() override;
  static void Reflect(engine::Reflector<Door>& r);
};

}  // namespace game
