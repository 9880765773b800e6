#pragma once
// The compass: held in the seeker's hand, its needle turns every frame towards the kid
// nearest to the seeker. Given as a bonus, it puts the compass in the seeker's hand.
#include "game/core/IBonus.h"
#include "game/core/IInteractable.h"
#include "game/core/Item.h"

#include <vector>

namespace game {

class Kid;

class Compass : public Item, public IInteractable, public IBonus {
  HS_COMPONENT(Compass)
public:
  // Kids present at the last check.
  std::vector<engine::Ref<Kid>> _kids;
  // Turned about its local vertical axis.
  engine::Ref<engine::Object> _needle;
  engine::Ref<engine::Object> _Ireward;
  // The kid the needle points at.
  engine::Ref<Kid> _target;
  // A compass that is not a bonus switches itself off when created.
  bool _isBonus = false;

  void Enable(bool enable) override;
  void Use() override;
  void OnClick(const engine::RaycastHit& clickInfo) override {}
  void GetAllKids();
  // Re-aims the needle at the nearest kid (it keeps its angle when there is none).
  void CompasCheckKid();
  // The needle's yaw on its dial, degrees, for a kid in the direction `toKid` from the
  // needle, given in the dial's own frame (a kid straight above or below gives 0).
  static float NeedleYaw(const engine::Vec3& toKid);

  void Awake() override;
  void Start() override;
  // After the hands have been animated this frame, so the needle is aimed from where the
  // dial is drawn.
  void LateUpdate() override;

  static void Reflect(engine::Reflector<Compass>& r);
};

}  // namespace game
