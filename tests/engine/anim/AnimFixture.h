#pragma once
// A small rig ("Rig" with children "Arm" and "Leg") and an engine with the animation system,
// reading the controllers and clips of tests/engine/anim/data.
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace animtest {

// Receives clip events by name, as game components do.
class EventRecorder final : public engine::Component {
  HS_COMPONENT(EventRecorder)
public:
  static void Reflect(engine::Reflector<EventRecorder>& r);
  void Begin() { calls.push_back("Begin"); }
  void Step(int argument) { calls.push_back("Step " + std::to_string(argument)); }
  // Destroys its own object, animator included, from inside the event.
  void Vanish();
  std::vector<std::string> calls;
};

// The shape of the game's reset behaviour: sets an integer parameter when its state is left.
class AnimTestResetInteger final : public engine::StateMachineBehaviour {
public:
  static void Reflect(engine::Reflector<AnimTestResetInteger>& r) {
    r.Field("paramName", &AnimTestResetInteger::paramName);
    r.Field("resetValue", &AnimTestResetInteger::resetValue);
  }
  void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo& s) override { entered.push_back(std::string(s.name)); }
  void OnStateExit(engine::Animator& a, const engine::AnimatorStateInfo&) override { a.SetInteger(paramName, resetValue); }
  std::string paramName;
  int resetValue = 0;
  static std::vector<std::string> entered;
};

class AnimFixture : public ::testing::Test {
protected:
  AnimFixture() {
    engine::Log::SetEcho(false);
    engine::Log::ClearHistory();
    engine.AddSystem(std::make_unique<engine::AnimationSystem>(engine));
    rig = engine.CreateObject("Rig");
    arm = engine.CreateObject("Arm", rig);
    leg = engine.CreateObject("Leg", rig);
    recorder = &rig->AddComponent<EventRecorder>();
  }

  engine::Animator& Animate(const std::string& controller) {
    auto* c = engine.resources().Load<engine::AnimatorController>(controller);
    EXPECT_NE(c, nullptr) << controller;
    animator = &rig->AddComponent<engine::Animator>();
    animator->SetController({controller, c});
    return *animator;
  }
  // Frames of 0.1 s (the longest frame the clock allows).
  void Run(float seconds) {
    for (int frames = int(seconds / 0.1f + 0.5f); frames > 0; --frames) engine.Tick(0.1f);
  }
  std::string State(int layer = 0) const { return std::string(animator->GetCurrentStateInfo(layer).name); }
  size_t LogLinesWith(const std::string& text) const {
    size_t n = 0;
    for (auto& line : engine::Log::History()) n += line.text.find(text) != std::string::npos;
    return n;
  }

  engine::Engine engine{{.contentDir = HS_TEST_DATA_DIR "/data"}};
  engine::Object* rig = nullptr;
  engine::Object* arm = nullptr;
  engine::Object* leg = nullptr;
  EventRecorder* recorder = nullptr;
  engine::Animator* animator = nullptr;
};

}  // namespace animtest
