#include "InputFixture.h"

namespace engine::testing {
namespace {

using Phase = TouchEvent::Phase;

// One frame of a touch sequence: the frame lasts `dt` seconds of real time and brings the
// listed events (none: the fingers rest).
struct Step {
  // Counts against the tap's time limit, so a long frame alone can fail a tap.
  float dt;
  std::vector<TouchEvent> events;
};

struct SequenceCase {
  const char* name;
  // When false, the tap may not run beside the pan and fails as soon as the pan begins, even after
  // a move of 2 pixels.
  bool tapSimultaneous;
  std::vector<Step> steps;
  // Expected words in order, with repeats in a row merged: a drag executing over many frames gives
  // a single pan:Executing.
  const char* log;
};

// The finger number links a Down with its later Move and Up, so two fingers can overlap in one
// sequence.
TouchEvent Down(int64_t f, float x, float y) { return {Phase::Began, f, {x, y}}; }
TouchEvent Move(int64_t f, float x, float y) { return {Phase::Moved, f, {x, y}}; }
TouchEvent Up(int64_t f, float x, float y) { return {Phase::Ended, f, {x, y}}; }

std::vector<Step> HoldFor(float seconds) {
  std::vector<Step> steps;
  // The small margin keeps rounding in the running sum from adding a step: 0.3 s gives six steps
  // of 0.05 s, not seven.
  for (float t = 0; t + 1e-4f < seconds; t += 0.05f) steps.push_back({0.05f, {}});
  return steps;
}

std::vector<Step> Join(std::initializer_list<std::vector<Step>> parts) {
  std::vector<Step> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The rows sit on either side of the tap's limits. Resting 0.3 s and lifting in a 0.05 s frame
// gives 0.35 s and passes, while a rest of 0.5 s fails. A drag of 40 pixels leaves the tap alive
// and one of 50 ends it.
class GestureSequence : public InputFixture, public ::testing::WithParamInterface<SequenceCase> {};

// 0.3 inch at 160 dpi is 48 pixels; the tap must lift within 0.4 s of real time.
INSTANTIATE_TEST_SUITE_P(
    Touches, GestureSequence,
    ::testing::Values(
        SequenceCase{"QuickTap", true, {{0.02f, {Down(1, 100, 100)}}, {0.1f, {Up(1, 100, 100)}}}, "pan:Failed tap:Ended"},
        SequenceCase{"TapJustInTime", true,
                     Join({{{0.02f, {Down(1, 100, 100)}}}, HoldFor(0.3f), {{0.05f, {Up(1, 100, 100)}}}}),
                     "pan:Failed tap:Ended"},
        SequenceCase{"HeldTooLong", true,
                     Join({{{0.02f, {Down(1, 100, 100)}}}, HoldFor(0.5f), {{0.02f, {Up(1, 100, 100)}}}}),
                     "tap:Failed pan:Failed"},
        SequenceCase{"TapDuringATinyDrag", true,
                     {{0.02f, {Down(1, 100, 100)}}, {0.05f, {Move(1, 103, 101)}}, {0.05f, {Move(1, 140, 100)}},
                      {0.05f, {Up(1, 140, 100)}}},
                     "pan:Began pan:Executing pan:Ended tap:Ended"},
        SequenceCase{"MovedTooFarForATap", true,
                     {{0.02f, {Down(1, 100, 100)}}, {0.05f, {Move(1, 100, 150)}}, {0.05f, {Up(1, 100, 150)}}},
                     "pan:Began tap:Failed pan:Ended"},
        SequenceCase{"TapNotSimultaneousLosesToTheDrag", false,
                     {{0.02f, {Down(1, 100, 100)}}, {0.05f, {Move(1, 102, 100)}}, {0.05f, {}}, {0.05f, {Up(1, 102, 100)}}},
                     "pan:Began tap:Failed pan:Executing pan:Ended"},
        SequenceCase{"SecondFingerTapsWhileTheFirstDrags", true,
                     {{0.02f, {Down(1, 100, 100)}},
                      {0.02f, {Move(1, 100, 200)}},
                      {0.02f, {Down(2, 400, 400)}},
                      {0.02f, {Move(1, 100, 250), Up(2, 401, 400)}},
                      {0.02f, {Up(1, 100, 250)}}},
                     "pan:Began tap:Failed pan:Executing tap:Ended pan:Ended"},
        SequenceCase{"CancelledDragStillEnds", true,
                     {{0.02f, {Down(1, 100, 100)}}, {0.02f, {Move(1, 100, 200)}}, {0.02f, {}},
                      {0.02f, {TouchEvent{Phase::Cancelled, 1, {100, 200}}}}},
                     "pan:Began tap:Failed pan:Executing pan:Ended"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_P(GestureSequence, ReportsTheExpectedStates) {
  AddControls(GetParam().tapSimultaneous);
  for (const Step& step : GetParam().steps) {
    for (const TouchEvent& e : step.events) input.Push(e);
    Frame(step.dt);
  }
  EXPECT_EQ(Log(), GetParam().log);
  EXPECT_EQ(input.fingerCount(), 0u);
}

// A separate fixture without a parameter, for tests that stand alone.
class Gestures : public InputFixture {};

TEST_F(Gestures, PanReportsFocusDeltaXAndDistanceYFromWhereTheFingerWentDown) {
  AddControls();
  Push(Phase::Began, 1, {100, 100});
  Frame();
  Push(Phase::Moved, 1, {110, 130});
  Frame();
  Push(Phase::Moved, 1, {125, 160});
  // Both moves of this frame get a report of their own. The x change is measured from the previous
  // position (125 - 110 = 15, then 120 - 125 = -5), the y distance from the touch down (160 - 100
  // = 60, then 40 - 100 = -60).
  Push(Phase::Moved, 1, {120, 40});
  Frame();
  Frame();  // resting
  Push(Phase::Ended, 1, {120, 40});
  Frame();

  // The tap reports into the same list, so its entries are left out here.
  std::vector<Report> panReports;
  for (const Report& r : reports)
    if (r.who == "pan") panReports.push_back(r);
  // Stops the test on a wrong count, as the loop below indexes the expected rows by report. The
  // resting frame counts too, with a change of 0.
  ASSERT_EQ(panReports.size(), 5u);
  const struct { GestureState state; Vec2 focus; float deltaX, distanceY; } expected[] = {
      {GestureState::Began, {110, 130}, 10, 30},      {GestureState::Executing, {125, 160}, 15, 60},
      {GestureState::Executing, {120, 40}, -5, -60},  {GestureState::Executing, {120, 40}, 0, -60},
      {GestureState::Ended, {120, 40}, 0, -60},
  };
  for (size_t i = 0; i < panReports.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(panReports[i].state, expected[i].state);
    EXPECT_EQ(panReports[i].focus, expected[i].focus);
    EXPECT_FLOAT_EQ(panReports[i].deltaX, expected[i].deltaX);
    EXPECT_FLOAT_EQ(panReports[i].distanceY, expected[i].distanceY);
  }
}

TEST_F(Gestures, PanThresholdHoldsTheDragBackUntilPassed) {
  AddControls();
  pan->threshold = 20;
  Push(Phase::Began, 1, {100, 100});
  // 10 pixels from the touch down, under the threshold of 20; the next move ends 21 away and
  // passes it.
  Push(Phase::Moved, 1, {110, 100});
  Frame();
  EXPECT_EQ(pan->state(), GestureState::Possible);
  Push(Phase::Moved, 1, {100, 121});
  Frame();
  EXPECT_EQ(pan->state(), GestureState::Began);
  Frame();
  EXPECT_EQ(pan->state(), GestureState::Executing);  // the finger rests: the drag goes on
  // The first report carries the full distance from the touch down, not just the part beyond the
  // threshold.
  EXPECT_FLOAT_EQ(reports.front().distanceY, 21);
}

TEST_F(Gestures, TapTimeIsRealTime) {
  AddControls();
  engine.clock().SetTimeScale(0);  // an ad freezes game time; taps still time out
  Push(Phase::Began, 1, {100, 100});
  // The first touch lifts after 0.35 s at most and counts as a tap.
  Frame(0.3f);
  Push(Phase::Ended, 1, {100, 100});
  Frame(0.05f);
  Push(Phase::Began, 1, {100, 100});
  Frame(0.02f);
  // The second touch passes 0.4 s while the finger is still down, so the tap fails without waiting
  // for a lift. The pan has nothing to report yet.
  Frame(0.45f);
  EXPECT_EQ(Log(), "pan:Failed tap:Ended tap:Failed");
}

TEST_F(Gestures, RecognizersOutliveSceneUnloadsAndDieWithTheirOwner) {
  AddControls();
  bool loaded = false;
  Scene* map = nullptr;
  ASSERT_TRUE(engine.LoadSceneAsync("Map", [&](Scene* s, LoadStatus st) {
    loaded = st == LoadStatus::Succeeded;
    map = s;
  }));
  Push(Phase::Began, 1, {100, 100});
  Push(Phase::Moved, 1, {100, 200});
  // The first of these frames also delivers the two queued events, so the drag is under way while
  // the scene loads. The bound keeps a load that never succeeds from hanging the test.
  for (int i = 0; i < 5 && !loaded; ++i) Frame();
  ASSERT_TRUE(loaded);
  engine.UnloadSceneAsync(map, [](LoadStatus) {});
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(pan->state(), GestureState::Executing);  // the drag goes on across the unload
  Push(Phase::Ended, 1, {100, 220});
  Frame();
  EXPECT_EQ(reports.back().state, GestureState::Ended);

  // The tap has failed this touch but stays registered for the next one.
  EXPECT_EQ(input.gestures().count(), 2u);
  engine.Destroy(owner);
  Frame();
  EXPECT_EQ(input.gestures().count(), 0u);
  // With the owner gone the test reads just the recorded reports, no longer the pan and tap
  // pointers.
  const size_t before = reports.size();
  Push(Phase::Began, 1, {100, 100});
  Push(Phase::Ended, 1, {100, 100});
  Frame();
  EXPECT_EQ(reports.size(), before);
}

TEST_F(Gestures, ARecognizerRemovedByItsOwnListenerStopsAtOnce) {
  AddControls();
  int taps = 0;
  tap->onStateUpdated.AddListener([&](GestureRecognizer& g) {
    ++taps;
    // Removes the recognizer while it is still notifying its listeners.
    input.gestures().Remove(g);
  });
  for (int i = 0; i < 2; ++i) {
    Push(Phase::Began, 1, {100, 100});
    // Down and up within one frame still make a tap. The second round would raise the count to 2
    // if the recognizer were still listening.
    Push(Phase::Ended, 1, {100, 100});
    Frame();
  }
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(input.gestures().count(), 1u);
}

TEST_F(Gestures, PausingTheApplicationEndsTheDrag) {
  AddControls();
  Push(Phase::Began, 1, {100, 100});
  Push(Phase::Moved, 1, {100, 200});
  Frame();
  engine.SetPaused(true);
  // Read without a frame in between: pausing itself ends the drag and lets go of the finger.
  EXPECT_EQ(reports.back().who, "pan");
  EXPECT_EQ(reports.back().state, GestureState::Ended);
  EXPECT_EQ(input.fingerCount(), 0u);
  engine.SetPaused(false);
  // The lift arriving late is of a finger nobody follows any more.
  Push(Phase::Ended, 1, {100, 200});
  const size_t before = reports.size();
  Frame();
  EXPECT_EQ(reports.size(), before);
}

}  // namespace
}  // namespace engine::testing
