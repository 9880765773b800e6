#pragma once
// The animation room's part in the frame: after Update (and delayed calls and tweens) it
// advances every enabled, active Animator by the frame's game time. Add it once at start-up:
//   engine.AddSystem(std::make_unique<engine::AnimationSystem>(engine));
#include "engine/core/System.h"

namespace engine {

class Engine;

class AnimationSystem final : public System {
public:
  explicit AnimationSystem(Engine& engine) : engine_(engine) {}
  void AfterUpdate() override;

private:
  Engine& engine_;
};

}  // namespace engine
