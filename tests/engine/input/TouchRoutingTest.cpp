#include "InputFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {
namespace {

using Phase = TouchEvent::Phase;

// A button in the middle of the screen over the seeker's controls.
class TouchRouting : public InputFixture {
protected:
  void SetUp() override {
    AddControls();
    Object* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    Object* o = engine.CreateObject("bBack", canvas);
    o->AddComponent<RectTransform>().sizeDelta = {200, 100};
    o->AddComponent<Image>();
    button = &o->AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
    Frame();
  }
  Button* button = nullptr;
  int clicks = 0;
  const Vec2 on{312, 672};
};

TEST_F(TouchRouting, AFingerOnAButtonNeverReachesTheGestures) {
  Push(Phase::Began, 1, on);
  Frame();
  Push(Phase::Moved, 1, on + Vec2(30, 20));
  Frame();
  Push(Phase::Ended, 1, on + Vec2(30, 20));
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Log(), "");

  // A finger that goes down beside it drives the gestures, even when it lifts over it.
  Push(Phase::Began, 2, on + Vec2(0, 300));
  // All three events are handled in one Frame, and the log must still show the pan beginning
  // before it ends.
  Push(Phase::Moved, 2, on);
  Push(Phase::Ended, 2, on);
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Log(), "pan:Began tap:Failed pan:Ended");
}

TEST_F(TouchRouting, ANonInteractableButtonLetsTheTouchThrough) {
  button->interactable = false;
  Push(Phase::Began, 1, on);
  Push(Phase::Ended, 1, on);
  Frame();
  EXPECT_EQ(clicks, 0);
  // The finger lifts where it went down, so the pan fails and the tap completes.
  EXPECT_EQ(Log(), "pan:Failed tap:Ended");
}

TEST_F(TouchRouting, TwoFingersOneOnTheButton) {
  Push(Phase::Began, 1, on);
  Push(Phase::Began, 2, {100, 100});
  Frame();
  Push(Phase::Moved, 1, {600, 1300});  // slides off: no click
  Push(Phase::Moved, 2, {100, 300});
  Frame();
  // Nothing new is pushed for this frame; the held pan is expected to report Executing once before
  // it ends.
  Frame();
  Push(Phase::Ended, 1, {600, 1300});
  Push(Phase::Ended, 2, {100, 300});
  Frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(Log(), "pan:Began tap:Failed pan:Executing pan:Ended");
  // Only finger 2 counts: 300 - 100 = 200. Finger 1 moved 1300 - 672 = 628 but belongs to the
  // button.
  EXPECT_FLOAT_EQ(reports.back().distanceY, 200);
}

// Each engine's input room keeps its own queue: a frame routes what was queued before it,
// once, and touches an engine never took are gone with it instead of reaching the next one.
TEST(TouchQueue, BelongsToTheEngineItWasSentTo) {
  Screen::Set(624, 1344, 160);
  {
    Engine engine{{.contentDir = HS_TEST_DATA_DIR}};
    InputSystem& input = engine.AddSystem(std::make_unique<InputSystem>(engine));
    InputSystem::Send(engine, {Phase::Began, 1, {100, 100}});
    InputSystem::Send(engine, {Phase::Ended, 1, {100, 100}});
    engine.Tick(0.02f);
    EXPECT_EQ(input.frameTouches().size(), 2u);
    engine.Tick(0.02f);
    EXPECT_TRUE(input.frameTouches().empty()) << "routed once";
    InputSystem::Send(engine, {Phase::Began, 2, {200, 200}});  // never taken
  }
  Engine next{{.contentDir = HS_TEST_DATA_DIR}};
  InputSystem& input = next.AddSystem(std::make_unique<InputSystem>(next));
  next.Tick(0.02f);
  EXPECT_TRUE(input.frameTouches().empty());
  EXPECT_EQ(input.fingerCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
