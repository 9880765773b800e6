#include "AutomationFixture.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/input/PanGestureRecognizer.h"
#include "engine/input/TapGestureRecognizer.h"

namespace autotest {

// The seeker's two gestures, fed by the real input room: a tap that may run with the pan,
// and a pan that starts with the first movement.
class Gestures : public AutomationTest {
protected:
  Gestures() {
    pan = &input.gestures().Add<engine::PanGestureRecognizer>();
    tap = &input.gestures().Add<engine::TapGestureRecognizer>();
    tap->AllowSimultaneousExecutionWithAllGestures();
    pan->onStateUpdated.AddListener([this](engine::GestureRecognizer& g) {
      panStates.push_back(g.state());
      if (g.state() == engine::GestureState::Executing) lastDistanceY = g.DistanceY();
    });
    tap->onStateUpdated.AddListener([this](engine::GestureRecognizer& g) {
      if (g.state() == engine::GestureState::Ended) taps.push_back({g.FocusX(), g.FocusY()});
    });
  }
  engine::PanGestureRecognizer* pan = nullptr;
  engine::TapGestureRecognizer* tap = nullptr;
  std::vector<engine::GestureState> panStates;
  std::vector<engine::Vec2> taps;
  float lastDistanceY = 0;
};

TEST_F(Gestures, ATapIsRecognisedWhereATesterSeesIt) {
  ASSERT_TRUE(Ok(Send(R"({"cmd":"tap","x":200,"y":300})")));
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0], engine::Vec2(200, 1044));
  EXPECT_EQ(std::count(panStates.begin(), panStates.end(), engine::GestureState::Began), 0)
      << "a finger that never moves makes no drag";
}

TEST_F(Gestures, ADragUpTheScreenWalksForwardAndEndsOnLift) {
  // Up on a screenshot is a smaller y; the gesture sees a positive distance upwards.
  ASSERT_TRUE(Ok(Send(R"({"cmd":"drag","x0":300,"y0":900,"x1":300,"y1":700,"seconds":0.2,"hold":0.5})")));
  ASSERT_FALSE(panStates.empty());
  EXPECT_EQ(panStates.front(), engine::GestureState::Began);
  EXPECT_EQ(panStates.back(), engine::GestureState::Ended);
  EXPECT_NEAR(lastDistanceY, 200, 0.01);
  EXPECT_TRUE(taps.empty()) << "a drag is no tap";
}

}  // namespace autotest
