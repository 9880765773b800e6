/*
 * Checks delayed calls, easing curves and tweens against the engine's clock. Time moves only when
 * a test ticks, by 0.02 s a frame unless stated, so frame counts translate directly into seconds.
 * Delayed calls can follow game time or real time, and setting the time scale to zero tells the
 * two apart. Calls and tweens are also tied to an owner or target and end with it.
 */
#include "Recorder.h"

#include "engine/core/Tween.h"

#include <gtest/gtest.h>

using namespace coretest;
using engine::Engine;
using engine::Object;

namespace {

// The engine is declared first because the object and its component are created from it. The owner
// reference is not to be used once a test has destroyed o.
struct Clocked : ::testing::Test {
  Engine engine{{.contentDir = HS_TEST_DATA_DIR "/data"}};
  Object* o = engine.CreateObject("o");
  Normal& owner = o->AddComponent<Normal>();
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) engine.Tick(dt);
  }
};

TEST_F(Clocked, ADelayOfZeroRunsOnALaterFrameNotInsideTheCall) {
  int runs = 0;
  owner.Invoke(0, [&] { ++runs; });
  EXPECT_EQ(runs, 0);
  engine.Tick(0.02f);
  EXPECT_EQ(runs, 1);
  engine.Tick(0.02f);
  EXPECT_EQ(runs, 1);
}

TEST_F(Clocked, GameTimeDelaysStandStillAtTimeScaleZeroRealTimeOnesDoNot) {
  int game = 0, real = 0;
  owner.Invoke(0.1f, [&] { ++game; }, false);
  owner.Invoke(0.1f, [&] { ++real; }, true);
  engine.clock().SetTimeScale(0);
  // 0.4 s of real time, well past the 0.1 s delay, while game time does not move.
  Frames(20);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  engine.clock().SetTimeScale(1);
  // 0.12 s of game time; the sixth frame leaves room for rounding around 0.1 s.
  Frames(6);
  EXPECT_EQ(game, 1);
}

TEST_F(Clocked, TimeLeftFollowsTheCallsClockUntilItRuns) {
  // Without the last argument a call follows game time.
  const uint64_t game = owner.Invoke(0.5f, [] {});
  const uint64_t real = owner.Invoke(0.5f, [] {}, true);
  EXPECT_FLOAT_EQ(*engine.scheduler().TimeLeft(game), 0.5f);
  Frames(10);  // 0.2 s
  EXPECT_NEAR(*engine.scheduler().TimeLeft(game), 0.3f, 1e-5f);
  engine.clock().SetTimeScale(0);
  Frames(10);
  EXPECT_NEAR(*engine.scheduler().TimeLeft(game), 0.3f, 1e-5f) << "game time stood still";
  // Real time went on through both runs: 0.5 - 20 * 0.02 = 0.1.
  EXPECT_NEAR(*engine.scheduler().TimeLeft(real), 0.1f, 1e-5f);
  engine.clock().SetTimeScale(1);
  // 0.32 s, just over the 0.3 s the game call has left.
  Frames(16);
  EXPECT_FALSE(engine.scheduler().TimeLeft(game)) << "it has run";
  EXPECT_FALSE(engine.scheduler().TimeLeft(real));

  const uint64_t cancelled = owner.Invoke(1, [] {});
  engine.scheduler().Cancel(cancelled);
  EXPECT_FALSE(engine.scheduler().TimeLeft(cancelled));
  const uint64_t orphan = owner.Invoke(1, [] {});
  engine.Destroy(o);
  // Destroy takes effect at the end of a frame, so one has to pass before the call is gone.
  engine.Tick(0.02f);
  EXPECT_FALSE(engine.scheduler().TimeLeft(orphan)) << "died with its owner";
}

TEST_F(Clocked, CallsDieWithTheirComponentOrTheDeactivationOfItsObject) {
  int destroyedRuns = 0, deactivatedRuns = 0;
  owner.Invoke(2.0f, [&] { ++destroyedRuns; });
  Object* other = engine.CreateObject("other");
  Normal& second = other->AddComponent<Normal>();
  second.Invoke(0.2f, [&] { ++deactivatedRuns; });
  Frames(5);  // 0.1 s
  other->SetActive(false);
  Frames(20);  // 0.5 s
  // Half of the 0.2 s delay had passed at the deactivation. Activating the object again does not
  // bring the call back.
  other->SetActive(true);
  engine.Destroy(o);
  // 2.4 s, so the 2 s delay would have run out had its owner lived.
  Frames(120);
  EXPECT_EQ(destroyedRuns, 0);
  EXPECT_EQ(deactivatedRuns, 0);
}

TEST(Ease, KnownPoints) {
  using engine::Ease;
  struct Case { Ease ease; float t; float expected; };
  // OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and InBounce mirrors OutBounce: 1 - 0.765625 =
  // 0.234375. The last row shows that time is clamped to 1, as 2 squared would give 4.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f}, {Ease::OutQuad, 0.5f, 0.75f}, {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::OutCirc, 0.5f, 0.8660254f}, {Ease::InBounce, 0.0f, 0.0f}, {Ease::OutBounce, 1.0f, 1.0f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f}, {Ease::InQuad, 2.0f, 1.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-5f) << int(c.ease);
}

TEST_F(Clocked, TweensMoveOnGameTimeAndCanBeKilledWithOrWithoutCompleting) {
  bool completed = false;
  engine::tween::MoveLocal(o->transform(), {10, 0, 0}, 1.0f).SetEase(engine::Ease::Linear).OnComplete([&] {
    completed = true;
  });
  Frames(25);  // 0.5 s
  // One frame moves the object by 0.2, so this tolerance would catch a tween that is a frame early
  // or late.
  EXPECT_NEAR(o->transform().localPosition().x, 5.0f, 0.05f);
  engine.clock().SetTimeScale(0);
  Frames(25);
  EXPECT_NEAR(o->transform().localPosition().x, 5.0f, 0.05f);
  engine.clock().SetTimeScale(1);

  // Kill finds tweens by their target and returns how many it ended; without completing, the
  // object stays where it is.
  EXPECT_EQ(engine::tween::Kill(o->handle(), /*complete=*/false), 1);
  Frames(60);
  EXPECT_FALSE(completed);
  EXPECT_NEAR(o->transform().localPosition().x, 5.0f, 0.05f);

  engine::tween::MoveLocal(o->transform(), {0, 0, 0}, 1.0f);
  // Completing puts the object at the end value inside the call, with no frame in between.
  engine::tween::Kill(o->handle(), /*complete=*/true);
  EXPECT_NEAR(o->transform().localPosition().x, 0.0f, 1e-5f);
}

TEST_F(Clocked, IncrementalLoopsStartEachLoopWhereTheLastEnded) {
  int done = 0;
  engine::tween::MoveLocal(o->transform(), {1, 0, 0}, 0.2f)
      .SetEase(engine::Ease::Linear)
      .SetLoops(3, engine::LoopType::Incremental)
      .OnComplete([&] { ++done; });
  Frames(10);  // one loop
  EXPECT_NEAR(o->transform().localPosition().x, 1.0f, 1e-4f);
  // 31 frames in all make 0.62 s, past the three loops of 0.2 s. Each loop adds 1 to x, and the
  // callback comes once after the last.
  Frames(21);
  EXPECT_NEAR(o->transform().localPosition().x, 3.0f, 1e-4f);
  EXPECT_EQ(done, 1);
}

TEST_F(Clocked, ATweenWhoseTargetDiesEndsWithoutItsCallback) {
  bool completed = false;
  engine::tween::Scale(o->transform(), {2, 2, 2}, 0.5f).OnComplete([&] { completed = true; });
  Frames(2);
  engine.Destroy(o);
  Frames(60);
  EXPECT_FALSE(completed);
  // The tween is dropped as well, not merely silent.
  EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

}  // namespace
