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
  if (!_isBonus) object().SetActive(false);
}

void Compass::Start() { GetAllKids(); }

void Compass::Update() {
  if (hub::AdOnScreen()) return;
  CompasCheckKid();
}

void Compass::Enable(bool enable) { object().SetActive(enable); }

void Compass::Use() {
  if (Player* p = player(); p && p->character) p->character->GetCompass();
  _isBonus = true;
}

void Compass::GetAllKids() { CollectKids(_kids); }

float Compass::NeedleYaw(const engine::Vec3& toKid, const engine::Vec3& forward) {
  const engine::Vec3 d = NormalizedOrZero(toKid);
  return engine::math::SignedAngle({d.x, 0, d.z}, forward, engine::math::kUp);
}

void Compass::CompasCheckKid() {
  GetAllKids();
  const Player* p = player();
  const Character* seeker = p ? p->character.get() : nullptr;
  engine::Object* needle = _needle.get();
  if (!seeker || !needle) return;
  Kid* kid = NearestKid(_kids, seeker->transform().position());
  if (!kid) return;
  _target = kid;
  const float a = NeedleYaw(kid->transform().position() - needle->transform().position(), seeker->transform().forward());
  needle->transform().SetLocalEulerAngles({0, a, 0});
}

HS_REGISTER_COMPONENT(Compass, 0)

}  // namespace game
