// State machine behaviour of the Animator: conditions of every parameter kind, triggers,
// exit times, cross-fades, speed and time scale, layers and Rebind.
#include "AnimFixture.h"

#include <functional>

using namespace animtest;
using engine::Animator;
using engine::Vec3;

namespace {

// One parameter kind and operator. Where the condition has a limit, miss sits exactly on it and
// hit just beyond: level 5 must not satisfy "greater", 6 must.
struct ConditionCase {
  const char* name;
  std::function<void(Animator&)> miss;  // a value that must not fire the transition
  std::function<void(Animator&)> hit;
  const char* expected;
};

class Transitions : public AnimFixture {};

TEST_F(Transitions, EachParameterKindAndOperatorFiresOnlyWhenItsConditionHolds) {
  const std::vector<ConditionCase> cases = {
      {"bool true", [](Animator& a) { a.SetBool("flag", false); }, [](Animator& a) { a.SetBool("flag", true); }, "BoolTrue"},
      {"bool false", [](Animator& a) { a.SetBool("off", true); }, [](Animator& a) { a.SetBool("off", false); }, "BoolFalse"},
      {"int equals", [](Animator& a) { a.SetInteger("count", 3); }, [](Animator& a) { a.SetInteger("count", 2); }, "IntEquals"},
      {"int greater", [](Animator& a) { a.SetInteger("level", 5); }, [](Animator& a) { a.SetInteger("level", 6); }, "IntGreater"},
      {"int less", [](Animator& a) { a.SetInteger("level", -5); }, [](Animator& a) { a.SetInteger("level", -6); }, "IntLess"},
      {"int notEqual", [](Animator& a) { a.SetInteger("mode", 0); }, [](Animator& a) { a.SetInteger("mode", -1); }, "IntNotEqual"},
      {"float greater", [](Animator& a) { a.SetFloat("amount", 0.5f); }, [](Animator& a) { a.SetFloat("amount", 0.51f); }, "FloatGreater"},
      {"float less", [](Animator& a) { a.SetFloat("amount", -0.5f); }, [](Animator& a) { a.SetFloat("amount", -0.6f); }, "FloatLess"},
      {"trigger", [](Animator& a) { a.ResetTrigger("go"); }, [](Animator& a) { a.SetTrigger("go"); }, "Triggered"},
  };
  Animator& a = Animate("Anim/Conditions");
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Brings back Start and the default parameters, so the value that fired the previous row
    // cannot fire again in this one.
    a.Rebind();
    c.miss(a);
    Run(0.2f);
    EXPECT_EQ(State(), "Start");
    c.hit(a);
    // One frame has to be enough: these transitions are expected to complete in the frame that
    // sees the condition hold.
    engine.Tick(0.1f);
    EXPECT_EQ(State(), c.expected);
  }
}

TEST_F(Transitions, ATriggerIsConsumedByTheTransitionItFiresAndOnlyThen) {
  Animator& a = Animate("Anim/Jump");
  a.SetTrigger("jump");
  engine.Tick(0.1f);
  EXPECT_EQ(State(), "Jump");
  EXPECT_FALSE(a.GetTrigger("jump"));

  // Jump leaves on its exit time (clip of 0.2 s) and, with no trigger left, stays in Idle.
  Run(0.3f);
  EXPECT_EQ(State(), "Idle");
  // Five more frames in Idle would fire a second jump if the trigger had survived the first.
  Run(0.5f);
  EXPECT_EQ(State(), "Idle");

  // Set while nothing tests it, it waits for the state whose transition uses it.
  a.Play("Crouch");
  a.SetTrigger("jump");
  Run(0.3f);
  EXPECT_EQ(State(), "Crouch");
  EXPECT_TRUE(a.GetTrigger("jump"));
  // Play changes the state but leaves the pending trigger alone, so Idle's own transition picks it
  // up in the next frame.
  a.Play("Idle");
  engine.Tick(0.1f);
  EXPECT_EQ(State(), "Jump");
  EXPECT_FALSE(a.GetTrigger("jump"));
}

TEST_F(Transitions, AnAnyStateTransitionNeedsAllItsConditionsAndConsumesItsTriggers) {
  Animator& a = Animate("Anim/Jump");
  a.Play("Walk");
  // One of two conditions holds. The trigger must stay set through these three frames, or the
  // transition could not fire once "b" joins it.
  a.SetTrigger("leave");
  Run(0.3f);
  EXPECT_EQ(State(), "Walk");  // "b" is still false
  a.SetBool("b", true);
  engine.Tick(0.1f);
  EXPECT_EQ(State(), "Jump");
  EXPECT_FALSE(a.GetTrigger("leave"));
}

TEST_F(Transitions, ACrossFadePlaysTwoClipsAndBlendsThemThenOne) {
  Animator& a = Animate("Anim/Jump");
  engine.Tick(0.1f);
  EXPECT_EQ(a.CurrentClipCount(), 1);

  a.SetBool("b", true);  // Idle (Arm at x 0) -> Far (Arm at x 4) over 0.4 s
  // This frame only starts the fade, at weight 0, so Arm is still at 0. The next adds 0.1 s of 0.4
  // s, weight 0.25: Arm 4 * 0.25 = 1, Leg 1 + 0.25 = 1.25. The one after reaches 0.5 and Arm 2.
  engine.Tick(0.1f);
  EXPECT_TRUE(a.IsInTransition());
  EXPECT_EQ(a.CurrentClipCount(), 2);
  // Until the fade ends the state left behind counts as the current one, and the target shows up
  // as the next.
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(a.GetNextStateInfo().name, "Far");
  EXPECT_NEAR(arm->transform().localPosition().x, 0.0f, 1e-4f);
  engine.Tick(0.1f);
  EXPECT_NEAR(arm->transform().localPosition().x, 1.0f, 1e-4f);
  EXPECT_NEAR(leg->transform().localScale().x, 1.25f, 1e-4f);  // rest scale 1 toward 2
  engine.Tick(0.1f);
  EXPECT_NEAR(arm->transform().localPosition().x, 2.0f, 1e-4f);

  Run(0.3f);
  EXPECT_FALSE(a.IsInTransition());
  EXPECT_EQ(a.CurrentClipCount(), 1);
  EXPECT_EQ(State(), "Far");
  EXPECT_NEAR(arm->transform().localPosition().x, 4.0f, 1e-4f);

  // Back in Idle, the channel Idle leaves alone returns to the node's rest pose.
  a.SetBool("b", false);
  engine.Tick(0.1f);
  EXPECT_EQ(State(), "Idle");
  EXPECT_NEAR(leg->transform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(Transitions, AnAnyStateTransitionCutsACrossFadeShort) {
  Animator& a = Animate("Anim/Jump");
  a.SetBool("b", true);
  engine.Tick(0.1f);
  ASSERT_TRUE(a.IsInTransition());
  // "b" already holds, so this trigger completes the any-state condition one frame into the 0.4 s
  // fade toward Far.
  a.SetTrigger("leave");
  engine.Tick(0.1f);
  EXPECT_EQ(State(), "Jump");
  EXPECT_FALSE(a.IsInTransition());
}

class Playback : public AnimFixture {};

TEST_F(Playback, SamplesInterpolatedKeysOntoTheNamedNode) {
  Animator& a = Animate("Anim/Jump");
  a.Play("Move");  // Arm: x 0 -> 2 and yaw 0 -> 90 over 1 s, not looping
  Run(0.5f);
  EXPECT_NEAR(arm->transform().localPosition().x, 1.0f, 1e-4f);
  EXPECT_NEAR(arm->transform().localEulerAngles().y, 45.0f, 1e-2f);
  Run(1.0f);
  EXPECT_NEAR(arm->transform().localPosition().x, 2.0f, 1e-4f);  // held at the end
  // Time goes on counting after the clip has ended: 1.5 s over a 1 s clip gives about 1.5, while
  // the pose stays on the last key.
  EXPECT_GT(a.GetCurrentStateInfo().normalizedTime, 1.4f);
}

TEST_F(Playback, SpeedZeroAndTimeScaleZeroBothFreezeTheClip) {
  const std::vector<std::pair<const char*, std::function<void(engine::Engine&, Animator&, bool)>>> freezes = {
      {"animator speed", [](engine::Engine&, Animator& a, bool frozen) { a.SetSpeed(frozen ? 0.0f : 1.0f); }},
      {"time scale", [](engine::Engine& e, Animator&, bool frozen) { e.clock().SetTimeScale(frozen ? 0.0f : 1.0f); }},
  };
  Animator& a = Animate("Anim/Jump");
  for (auto& [name, freeze] : freezes) {
    SCOPED_TRACE(name);
    a.Play("Move");
    Run(0.3f);
    const float x = arm->transform().localPosition().x;
    const float t = a.GetCurrentStateInfo().normalizedTime;
    freeze(engine, a, true);
    a.SetBool("b", true);  // the any-state transition to Jump waits too
    a.SetTrigger("leave");
    Run(1.0f);
    // Compared exactly, because frozen frames must add nothing at all, not just very little.
    EXPECT_EQ(arm->transform().localPosition().x, x);
    EXPECT_EQ(a.GetCurrentStateInfo().normalizedTime, t);
    EXPECT_EQ(State(), "Move");
    freeze(engine, a, false);
    // Withdrawn before the next frame; otherwise the waiting any-state transition would take Move
    // away as soon as time runs again.
    a.ResetTrigger("leave");
    a.SetBool("b", false);
    Run(0.2f);
    // Arm covers 2 units per second, so two frames add 0.4.
    EXPECT_NEAR(arm->transform().localPosition().x, x + 0.4f, 1e-3f);
  }
}

TEST_F(Playback, AStateSpeedAndTheAnimatorSpeedMultiply) {
  Animator& a = Animate("Anim/Jump");
  a.Play("Move");
  a.SetSpeed(2.5f);
  Run(0.2f);
  // Move lasts 1 s at normal speed: 0.2 s * 2.5 = 0.5 of the clip.
  EXPECT_NEAR(a.GetCurrentStateInfo().normalizedTime, 0.5f, 1e-4f);
}

TEST_F(Playback, LaterLayersOverrideTheNodesTheyAnimateByTheirWeight) {
  Animator& a = Animate("Anim/Layers");
  engine.Tick(0.1f);
  EXPECT_NEAR(arm->transform().localPosition().x, 2.0f, 1e-4f);  // half of layer 1's 4
  EXPECT_NEAR(leg->transform().localScale().x, 1.5f, 1e-4f);
  a.SetLayerWeight(1, 1.0f);
  engine.Tick(0.1f);
  EXPECT_NEAR(arm->transform().localPosition().x, 4.0f, 1e-4f);
  a.Play("Empty", 1);  // a state without a clip lets the base layer show through
  engine.Tick(0.1f);
  EXPECT_NEAR(arm->transform().localPosition().x, 0.0f, 1e-4f);
  EXPECT_NEAR(leg->transform().localScale().x, 1.0f, 1e-4f);
  EXPECT_EQ(a.CurrentClipCount(1), 0);
}

class Rebinding : public AnimFixture {};

TEST_F(Rebinding, RestartsFromTheDefaultStateWithDefaultParameters) {
  Animator& a = Animate("Anim/Jump");
  a.SetInteger("hide", 3);
  a.SetBool("b", true);
  a.SetTrigger("leave");
  a.Play("Walk");
  // No frame runs between Rebind and the checks, so what they see comes from Rebind alone. Each
  // parameter was set away from its default first; for "hide" that is 3 against -1.
  a.Rebind();
  EXPECT_EQ(State(), "Idle");
  EXPECT_FALSE(a.IsInTransition());
  EXPECT_EQ(a.GetInteger("hide"), -1);
  EXPECT_FALSE(a.GetBool("b"));
  EXPECT_FALSE(a.GetTrigger("leave"));
}

TEST_F(Rebinding, AttachesToANodeSwappedInUnderTheSamePathAndKeepsItsRestPose) {
  // Done before the controller is attached, so that 3 is the rest scale the animator remembers. A
  // new Leg has not been given that scale, which is how the check further down tells a remembered
  // pose from a freshly read one.
  leg->transform().SetLocalScale(Vec3(3));
  Animator& a = Animate("Anim/Jump");
  a.Play("Crouch");
  engine.Tick(0.1f);
  EXPECT_NEAR(leg->transform().localScale().x, 2.0f, 1e-4f);
  engine.DestroyImmediate(arm);
  engine.DestroyImmediate(leg);
  engine.Tick(0.1f);  // nodes gone: nothing to drive, nothing breaks

  engine::Object* newLeg = engine.CreateObject("Leg", rig);
  a.Rebind();
  // Leg's path resolves again through the new object, so only Arm is still listed.
  EXPECT_EQ(a.missingNodes(), (std::vector<std::string_view>{"Arm"}));
  engine.Tick(0.1f);
  EXPECT_NEAR(newLeg->transform().localScale().x, 3.0f, 1e-4f);  // Idle: rest pose of the first Leg
  engine::Object* newArm = engine.CreateObject("Arm", rig);
  a.Rebind();
  EXPECT_TRUE(a.missingNodes().empty());
  a.Play("Crouch");
  engine.Tick(0.1f);
  EXPECT_NEAR(newArm->transform().localPosition().x, 4.0f, 1e-4f);
}

TEST_F(Rebinding, UnknownNamesAreReportedOnceAndIgnored) {
  Animator& a = Animate("Anim/Jump");
  // Repeated calls with the same wrong name must leave a single log line each, hence the counts of
  // 1 after three rounds.
  for (int i = 0; i < 3; ++i) {
    a.SetBool("Walk", true);
    a.SetInteger("jump", 1);  // a trigger, not an int
    a.Play("Nowhere");
  }
  EXPECT_EQ(LogLinesWith("no bool parameter \"Walk\""), 1u);
  EXPECT_EQ(LogLinesWith("no int parameter \"jump\""), 1u);
  EXPECT_EQ(LogLinesWith("no state \"Nowhere\""), 1u);
  EXPECT_TRUE(a.GetTrigger("jump") == false);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(Rebinding, AnAnimatorWithoutControllerAnswersNeutrally) {
  // Added directly, not through Animate, so there is no controller. The fixture's animator pointer
  // stays null here, and State() must not be called because it dereferences it.
  Animator& a = rig->AddComponent<Animator>();
  a.SetBool("Walk", true);
  a.Play("Idle");
  engine.Tick(0.1f);
  EXPECT_EQ(a.layerCount(), 0);
  EXPECT_EQ(a.CurrentClipCount(), 0);
  EXPECT_EQ(a.GetCurrentStateInfo().state, nullptr);
}

}  // namespace
