/*
 * Aims a compass needle at a kid. Each LateUpdate collects the kids afresh, picks one and turns
 * the needle within its dial, while Use is the bonus entry that asks the seeker's character for
 * the compass.
 */
#include "game/tools/Compass.h"

#include "game/core/HubCalls.h"
#include "game/level/Kid.h"
#include "game/seeker/Character.h"
#include "game/seeker/Player.h"
#include "game/tools/NearestKid.h"

namespace game {

void Compass::Reflect(engine::Reflector<Compass>& r) {
  Item::Reflect(r);
  r.Field("_needle", &Compass::_needle).Field("_Ireward", &Compass::_Ireward).Field("_isBonus", &Compass::_isBonus);
}

void Compass::Awake() {
  Item::Awake();
  // The flag must already be set in the template for a bonus copy to stay on; Use sets it too late
  // for this test.
  if (!_isBonus) object().SetActive(false);
}

void Compass::Start() { GetAllKids(); }

void Compass::LateUpdate() {
  if (hub::AdOnScreen()) return;
  CompasCheckKid();
}

void Compass::Enable(bool enable) { object().SetActive(enable); }

void Compass::Use() {
  if (Player* p = player(); p && p->character) p->character->GetCompass();
  _isBonus = true;
}

void Compass::GetAllKids() { CollectKids(_kids); }

float Compass::NeedleYaw(const engine::Vec3& toKid) {
  const engine::Vec3 d = NormalizedOrZero(toKid);
  // {0, 3, 4} normalises to {0, 0.6, 0.8} and flattens to {0, 0, 0.8}. The lost length does not
  // matter, as just the angle is taken.
  return engine::math::SignedAngle(engine::math::kForward, {d.x, 0, d.z}, engine::math::kUp);
}

void Compass::CompasCheckKid() {
  GetAllKids();
  const Player* p = player();
  const Character* seeker = p ? p->character.get() : nullptr;
  engine::Object* needle = _needle.get();
  if (!seeker || !needle) return;
  // The kid is chosen by distance from the seeker, but the bearing below is taken from the needle.
  Kid* kid = NearestKid(_kids, seeker->transform().position());
  if (!kid) return;
  _target = kid;
  // The bearing on the dial itself: the kid's direction seen from the needle's frame and
  // laid flat on the dial, so the needle points true however the hand holds the compass.
  engine::Vec3 toKid = kid->transform().position() - needle->transform().position();
  // A needle without a parent has no dial frame, so the world direction serves as it is.
  if (const engine::Object* dial = needle->parent()) toKid = glm::inverse(dial->transform().rotation()) * toKid;
  needle->transform().SetLocalEulerAngles({0, NeedleYaw(toKid), 0});
}

HS_REGISTER_COMPONENT(Compass, 0)

}  // namespace game
