#pragma once
// An engine room that takes part in the frame (physics, rendering, audio, input, the
// preference store). The engine calls the hooks in this order each frame:
//   FixedStep (per fixed step, after the components' FixedUpdate), BeforeUpdate (input),
//   AfterUpdate (animation; after Update, delayed calls and tweens), AfterLateUpdate,
//   Render, EndOfFrame (after end-of-frame destruction).
#include "engine/core/Json.h"

namespace engine {

class Scene;

class System {
public:
  virtual ~System() = default;
  virtual void FixedStep(float dt) {}
  virtual void BeforeUpdate() {}
  virtual void AfterUpdate() {}
  virtual void AfterLateUpdate() {}
  virtual void Render() {}
  virtual void EndOfFrame() {}
  virtual void OnPause(bool paused) {}
  virtual void OnQuit() {}
  virtual void OnSceneLoaded(Scene& scene) {}
  // Before the scene's objects are destroyed.
  virtual void OnSceneUnloading(Scene& scene) {}
};

}  // namespace engine
