// background and foreground take the road of a phone's pause: every active component and
// every room hears it, in order, once per departure and once per return.
#include "AutomationFixture.h"

#include "engine/core/Reflect.h"

namespace autotest {

// Notes each pause it hears, with the frame it heard it on.
class PauseListener final : public engine::Component {
  HS_COMPONENT(PauseListener)
public:
  template <class R> static void Reflect(R&) {}
  void OnApplicationPause(bool paused) override { heard.push_back(paused); }
  std::vector<bool> heard;
};
HS_REGISTER_COMPONENT(PauseListener, 0)

class PauseRoom final : public engine::System {
public:
  void OnPause(bool paused) override { heard.push_back(paused); }
  std::vector<bool> heard;
};

class LifecycleTest : public AutomationTest {
protected:
  LifecycleTest() {
    listener = &engine.CreateObject("Listener")->AddComponent<PauseListener>();
    room = &engine.AddSystem(std::make_unique<PauseRoom>());
    engine.Tick(host.frame);
  }
  PauseListener* listener;
  PauseRoom* room;
};

TEST_F(LifecycleTest, BackgroundPausesUntilForegroundAndFramesMayRunMeanwhile) {
  const engine::Json away = Send(R"({"cmd":"background"})");
  ASSERT_TRUE(Ok(away)) << away;
  EXPECT_EQ(away["background"], true);
  EXPECT_EQ(listener->heard, std::vector<bool>{true});
  EXPECT_EQ(room->heard, std::vector<bool>{true});

  // A desktop window out of focus goes on drawing frames.
  EXPECT_TRUE(Ok(Send(R"({"cmd":"advance","frames":3})")));
  EXPECT_EQ(listener->heard.size(), 1u);

  const engine::Json back = Send(R"({"cmd":"foreground"})");
  ASSERT_TRUE(Ok(back)) << back;
  EXPECT_EQ(back["frames"], 0);
  EXPECT_EQ(listener->heard, (std::vector<bool>{true, false}));
  EXPECT_EQ(room->heard, (std::vector<bool>{true, false}));
}

TEST_F(LifecycleTest, TimeAwayIsOneFrameSpanningItWhoseGameTimeIsClamped) {
  const float before = engine.clock().unscaledTime();
  const float gameBefore = engine.clock().time();
  const engine::Json answer = Send(R"({"cmd":"background","seconds":30})");
  ASSERT_TRUE(Ok(answer)) << answer;
  EXPECT_EQ(answer["frames"], 1);
  EXPECT_EQ(answer["background"], false);
  EXPECT_EQ(listener->heard, (std::vector<bool>{true, false}));
  // The frame back carries the time away in real time; game time moves one clamped step.
  EXPECT_NEAR(engine.clock().unscaledTime() - before, 30.0f + host.frame, 1e-3f);
  EXPECT_LE(engine.clock().time() - gameBefore, engine::Clock::kMaxDeltaTime + 1e-5f);

  // Away with no frames, then back with the time it stayed.
  ASSERT_TRUE(Ok(Send(R"({"cmd":"background"})")));
  const engine::Json late = Send(R"({"cmd":"foreground","seconds":5})");
  ASSERT_TRUE(Ok(late)) << late;
  EXPECT_EQ(late["frames"], 1);
}

TEST_F(LifecycleTest, BadRequestsAreRefusedAndAPauseIsNeverSentTwice) {
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {R"({"cmd":"foreground"})", "not in the background"},
      {R"({"cmd":"background","seconds":-1})", "between 0 and 3600"},
      {R"({"cmd":"background","seconds":"long"})", "seconds"},
  };
  for (const Case& c : cases) {
    const engine::Json answer = Send(c.line);
    EXPECT_FALSE(Ok(answer)) << c.line;
    EXPECT_NE(answer.value("error", "").find(c.error), std::string::npos) << c.line << " -> " << answer;
  }
  ASSERT_TRUE(Ok(Send(R"({"cmd":"background"})")));
  const engine::Json twice = Send(R"({"cmd":"background"})");
  EXPECT_FALSE(Ok(twice));
  EXPECT_NE(twice.value("error", "").find("in the background already"), std::string::npos) << twice;
  EXPECT_EQ(listener->heard.size(), 1u) << "a refused departure must not pause twice";
}

}  // namespace autotest
