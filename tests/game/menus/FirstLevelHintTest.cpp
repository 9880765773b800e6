// The first level's hint as a new player meets it: nothing over the count, then a finger
// that drags until the player steers, then one that taps until a kid is found; never on a
// later level.
#include "tests/game/menus/MenuWorld.h"

#include "engine/input/InputSystem.h"
#include "game/menus/FirstLevelHint.h"
#include "game/seeker/Character.h"

namespace menustest {
namespace {

using game::FirstLevelHint;
using HintStep = FirstLevelHint::Step;

TEST(FirstLevelHint, TeachesTheDragThenTheTapOnTheFirstLevelOnly) {
  struct Case {
    int level;
    bool steered, found;
    HintStep step;
  };
  for (const Case c : {Case{1, false, false, HintStep::Drag}, Case{1, true, false, HintStep::Tap}, Case{1, true, true, HintStep::None},
                       Case{1, false, true, HintStep::None}, Case{2, false, false, HintStep::None}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " steered " << c.steered << " found " << c.found);
    EXPECT_EQ(FirstLevelHint::StepFor(c.level, c.steered, c.found), c.step);
  }
}

TEST(FirstLevelHint, TheFingerSlidesAcrossPressedAndComesBackLifted) {
  EXPECT_FLOAT_EQ(FirstLevelHint::DragOffset(0), -1);
  EXPECT_FLOAT_EQ(FirstLevelHint::DragPress(0.8f), 1) << "pressed while it slides";
  EXPECT_FLOAT_EQ(FirstLevelHint::DragOffset(1.4f), 1);
  EXPECT_FLOAT_EQ(FirstLevelHint::DragPress(2.0f), 0) << "lifted on its way back";
  // One cycle ends where the next begins: no jump.
  EXPECT_NEAR(FirstLevelHint::DragOffset(FirstLevelHint::kDragCycle - 1e-4f), -1, 1e-3f);
}

struct HintWorld : MenuWorld {
  explicit HintWorld(int level) {
    seeker = gametest::MainSetup::Seeker::FromTemplate;
    BuildMain(level);
    BuildMap(3);
    hint = hud->object().GetComponentInChildren<FirstLevelHint>(true);
  }
  HintStep Shown() const {
    if (!hint || !hint->finger || !hint->finger->object().activeInHierarchy()) return HintStep::None;
    if (hint->gDrag && hint->gDrag->activeInHierarchy()) return HintStep::Drag;
    if (hint->gTap && hint->gTap->activeInHierarchy()) return HintStep::Tap;
    return HintStep::None;
  }
  void Finger(engine::TouchEvent::Phase phase, engine::Vec2 p) {
    engine::InputSystem::Send(e, {phase, 1, p});
    Frame();
  }
  // A sideways drag of a third of the screen: it turns the seeker well past a tap's slip.
  void Steer() {
    const engine::Vec2 from{kScreenW * 0.3f, kScreenH * 0.5f};
    Finger(engine::TouchEvent::Phase::Began, from);
    for (int i = 1; i <= 4; ++i) Finger(engine::TouchEvent::Phase::Moved, from + engine::Vec2(kScreenW * 0.1f * i, 0));
    Finger(engine::TouchEvent::Phase::Ended, from + engine::Vec2(kScreenW * 0.4f, 0));
  }
  FirstLevelHint* hint = nullptr;
};

TEST(FirstLevelHint, ShowsAfterTheCountUntilTheSteerAndThenUntilTheFirstFind) {
  HintWorld w(1);
  ASSERT_NE(w.hint, nullptr) << "the in-game menu has no first-level hint";
  w.Play();
  w.Step(1);
  EXPECT_EQ(w.Shown(), HintStep::None) << "nothing over the count";
  w.Step(game::Character::TIME_TO_HIDE);
  ASSERT_TRUE(w.player->IsControllable);
  EXPECT_EQ(w.Shown(), HintStep::Drag);
  w.Step(5);
  EXPECT_EQ(w.Shown(), HintStep::Drag) << "it waits for the player, not for a time";
  w.Steer();
  EXPECT_EQ(w.Shown(), HintStep::Tap);
  w.FindKid(0);
  w.Frame();
  EXPECT_EQ(w.Shown(), HintStep::None);
}

TEST(FirstLevelHint, IsNotShownOnALaterLevel) {
  HintWorld w(2);
  w.Play();
  w.Step(game::Character::TIME_TO_HIDE + 1);
  ASSERT_TRUE(w.player->IsControllable);
  EXPECT_EQ(w.Shown(), HintStep::None);
}

}  // namespace
}  // namespace menustest
