#pragma once
// Furniture taken apart by a tap, once: every screw turns four times on its way out and
// drops; when the first one is out the panel falls off (and a swinging part, if any, swings
// open).
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/QVBehaviour.h"
#include "game/core/IInteractable.h"

#include <vector>

namespace game {

class Demontable : public QVBehaviour, public IInteractable {
  HS_COMPONENT(Demontable)
public:
  static constexpr int kTurns = 4;
  static constexpr float kSwingTime = 3.0f;
  static constexpr engine::Vec3 kSwingOpen{0, -120, 0};
  static constexpr engine::Vec3 kPanelForce{0, 10, -50};

  // Screws, each with a physics body; where screw i ends up; its unscrewing time.
  std::vector<engine::Ref<engine::Object>> screws;
  std::vector<engine::Ref<engine::Object>> swrewEndPos;
  std::vector<float> speed;
  // The panel that falls off (it has a physics body).
  engine::Ref<engine::Object> door;
  bool open = false;
  // The part that swings open after the first screw; may be empty.
  engine::Ref<engine::Object> frigo;
  // Local rotation of one unscrewing turn.
  engine::Vec3 rot{0, 0, 90};

  void OnClick(const engine::RaycastHit& clickInfo) override;
  void DoOnClick();
  void OnDemontable(size_t i);

  static void Reflect(engine::Reflector<Demontable>& r);

private:
  void ScrewOut(size_t i);
};

}  // namespace game
