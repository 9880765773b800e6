#pragma once
// A footprint hint: once made it turns towards the kid nearest to the seeker, then slides
// that way while it fades out over 2 s, and is gone.
#include "game/core/QVBehaviour.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class BonusPas : public QVBehaviour {
  HS_COMPONENT(BonusPas)
public:
  static constexpr float kWait = 0.5f;
  static constexpr float kSecondsPerUnit = 0.5f;
  static constexpr float kFadeTime = 2.0f;

  engine::Ref<engine::MeshRenderer> rendererFoot;
  // The kid nearest to the seeker when the footprint was made.
  engine::Ref<engine::Object> closerKid;

  void Start() override;

  static void Reflect(engine::Reflector<BonusPas>& r);

private:
  void Walk();
};

}  // namespace game
