// Clip events reach the components of the animator's object once per pass; state
// behaviours hear when their state is entered and left.
#include "AnimFixture.h"

using namespace animtest;
using engine::Animator;

namespace {

class Events : public AnimFixture {};

TEST_F(Events, ALoopingClipFiresEachEventOncePerPass) {
  Animator& a = Animate("Anim/Jump");
  a.Play("Walk");  // 0.5 s loop: "Begin" at 0, "Step 7" at 0.25
  Run(1.2f);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Begin", "Step 7", "Begin", "Step 7", "Begin"}));
}

TEST_F(Events, OneFrameThatSpansSeveralPassesFiresEveryPass) {
  Animator& a = Animate("Anim/Jump");
  a.Play("Walk");
  a.SetSpeed(9);
  engine.Tick(0.1f);  // 0.9 s of the clip in one frame: into the second pass
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Begin", "Step 7", "Begin", "Step 7"}));
}

TEST_F(Events, ANonLoopingClipFiresItsEventsOnceAndAReplayFiresThemAgain) {
  Animator& a = Animate("Anim/Jump");
  a.SetTrigger("jump");  // Jump plays Once (0.2 s, "Begin" at 0.1) and returns to Idle
  Run(1.0f);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Begin"}));
  a.SetTrigger("jump");
  Run(1.0f);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Begin", "Begin"}));
}

TEST_F(Events, AnEventWithoutReceiverIsReportedOnce) {
  engine.DestroyImmediate(recorder);
  Animator& a = Animate("Anim/Jump");
  a.Play("Walk");
  Run(1.2f);
  EXPECT_EQ(LogLinesWith("no receiver for animation event \"Step\""), 1u);
}

TEST_F(Events, AHandlerMayDestroyTheAnimatorsObject) {
  Animator& a = Animate("Anim/Jump");
  const engine::Ref<engine::Object> gone(rig);
  a.Play("Doomed");  // "Vanish" at 0.05 destroys the rig at once; "Begin" at 0.06 must not run
  engine.Tick(0.1f);
  EXPECT_FALSE(gone);
  engine.Tick(0.1f);
}

class Behaviours : public AnimFixture {
protected:
  void SetUp() override { AnimTestResetInteger::entered.clear(); }
};

TEST_F(Behaviours, TheExitHookResetsAnIntegerWhenTheCrossFadeOutOfItsStateEnds) {
  Animator& a = Animate("Anim/Jump");
  a.SetInteger("hide", 1);
  engine.Tick(0.1f);  // Idle -> Crouch over 0.4 s; Crouch is entered as the fade begins
  EXPECT_EQ(AnimTestResetInteger::entered, (std::vector<std::string>{"Crouch"}));
  Run(0.5f);
  EXPECT_EQ(State(), "Crouch");
  EXPECT_EQ(a.GetInteger("hide"), 1);

  a.SetTrigger("leave");  // Crouch -> Idle over 0.4 s
  engine.Tick(0.1f);
  EXPECT_EQ(a.GetNextStateInfo().name, "Idle");
  EXPECT_EQ(a.GetInteger("hide"), 1);  // still playing while it fades out
  Run(0.5f);
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(a.GetInteger("hide"), -1);
  Run(0.5f);
  EXPECT_EQ(State(), "Idle");  // the reset value does not lead back into Crouch
}

TEST_F(Behaviours, PlayingAwayFromTheStateRunsTheExitHookAtOnce) {
  Animator& a = Animate("Anim/Jump");
  a.Play("Crouch");
  a.SetInteger("hide", 2);
  a.Play("Walk");
  EXPECT_EQ(a.GetInteger("hide"), -1);
}

TEST_F(Behaviours, EachAnimatorHasItsOwnInstancesWithTheFieldsOfTheControllerFile) {
  Animator& first = Animate("Anim/Jump");
  engine::Object* other = engine.CreateObject("Other");
  Animator& second = other->AddComponent<Animator>();
  second.SetController({"Anim/Jump", engine.resources().Load<engine::AnimatorController>("Anim/Jump")});
  first.SetInteger("hide", 1);
  second.SetInteger("hide", 1);
  first.Play("Crouch");
  first.Play("Idle");
  EXPECT_EQ(first.GetInteger("hide"), -1);
  EXPECT_EQ(second.GetInteger("hide"), 1);
}

}  // namespace
