#pragma once
// The two clocks of the game. Game time is scaled by the time scale and stands still at 0;
// real time always runs. Fixed steps of 0.02 s are cut from game time.
#include <cstdint>

namespace engine {

class Clock {
public:
  static constexpr float kFixedDeltaTime = 0.02f;
  // The longest frame the game time is allowed to take, so a stall does not fast-forward.
  static constexpr float kMaxDeltaTime = 0.1f;

  // Starts a frame that took `realDelta` seconds of real time.
  void BeginFrame(float realDelta);

  float time() const { return time_; }
  float deltaTime() const { return deltaTime_; }
  float unscaledTime() const { return unscaledTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  uint64_t frameCount() const { return frameCount_; }
  float fixedDeltaTime() const { return kFixedDeltaTime; }

  // How many fixed steps this frame runs (consumes them).
  int TakeFixedSteps();
  // Game time at the fixed step being run (for FixedUpdate code that reads the time).
  float fixedTime() const { return fixedTime_; }

private:
  float time_ = 0;
  float deltaTime_ = 0;
  float unscaledTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float timeScale_ = 1;
  float fixedAccumulator_ = 0;
  float fixedTime_ = 0;
  uint64_t frameCount_ = 0;
};

}  // namespace engine
