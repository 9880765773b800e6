#pragma once
// A tool lying in a map. While the seeker stands in its trigger volume the in-game menu
// offers the tool on its get-bonus button, which gives it against a rewarded video. A
// pickup may also leave a hint the first time the seeker steps in during play (footprints
// towards the nearest kid, a reveal zone), made at the seeker's feet from `hint`.
#include "engine/core/Resources.h"
#include "game/core/Bonus.h"
#include "game/core/QVBehaviour.h"

namespace game {

class PhysicBonus : public QVBehaviour {
  HS_COMPONENT(PhysicBonus)
public:
  static constexpr const char* kPlayerTag = "Player";

  Bonus bonus = Bonus::None;
  engine::TemplateRef hint;
  bool _hintGiven = false;

  void OnTriggerEnter(engine::Component& other) override;
  void OnTriggerExit(engine::Component& other) override;

  static void Reflect(engine::Reflector<PhysicBonus>& r);

private:
  void GiveHint(const engine::Object& seeker);
};

}  // namespace game
