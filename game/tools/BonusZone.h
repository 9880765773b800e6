#pragma once
// A reveal zone: once made it grows to `size` and, for about three seconds, outlines in red
// every kid that comes into it, seen through walls; each outline lasts 3 s.
#include "engine/core/Math.h"
#include "game/core/QVBehaviour.h"

namespace game {

class BonusZone : public QVBehaviour {
  HS_COMPONENT(BonusZone)
public:
  static constexpr float kGrowTime = 0.5f;
  static constexpr float kLifetime = 3.1f;
  static constexpr float kOutlineTime = 3.0f;

  engine::Vec3 size{1, 1, 1};
  engine::Color col{1, 0, 0, 1};

  void Start() override;
  void OnTriggerEnter(engine::Component& other) override;

  static void Reflect(engine::Reflector<BonusZone>& r);
};

}  // namespace game
