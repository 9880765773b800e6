#pragma once
// A small engine, a fake host that runs frames of the virtual clock, and a recorder of the
// touches that reach the input side of the frame.
#include "app/automation/Automation.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TouchEvent.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace autotest {

class FakeHost final : public app::AutomationHost {
public:
  explicit FakeHost(engine::Engine& engine) : engine_(engine) {}
  engine::Engine& engine() override { return engine_; }
  void TickFrame() override {
    engine_.Tick(frame);
    ++ticks;
  }
  void TickFrameAfterAbsence(float awaySeconds) override {
    engine_.Tick(frame + awaySeconds);
    ++ticks;
  }
  float frameSeconds() const override { return frame; }
  bool Screenshot(const std::string& path, std::string& error) override {
    shots.push_back(path);
    error = "headless run: screenshots need a window";
    return false;
  }
  void Quit() override { quit = true; }

  float frame = 1.0f / 60.0f;
  int ticks = 0;
  bool quit = false;
  std::vector<std::string> shots;

private:
  engine::Engine& engine_;
};

// Notes the touches the input room routed each frame (it runs just after the input room,
// before Update), with the frame they arrived on.
class TouchRecorder final : public engine::System {
public:
  struct Seen {
    engine::TouchEvent event;
    uint64_t frame;
  };
  TouchRecorder(engine::Engine& engine, const engine::InputSystem& input) : engine_(engine), input_(input) {}
  void BeforeUpdate() override {
    for (const auto& e : input_.frameTouches()) seen.push_back({e, engine_.clock().frameCount()});
  }
  std::vector<Seen> seen;

private:
  engine::Engine& engine_;
  const engine::InputSystem& input_;
};

class AutomationTest : public ::testing::Test {
protected:
  AutomationTest() {
    engine::Screen::Set(624, 1344, 160);
    touches = &engine.AddSystem(std::make_unique<TouchRecorder>(engine, input));
  }

  // One line in, one parsed answer out. With HS_AUTOMATION_TRANSCRIPT set, the exchange is
  // printed (the example session of the docs comes from there).
  engine::Json Send(const std::string& line) {
    const std::optional<std::string> answer = driver.HandleLine(line);
    EXPECT_TRUE(answer.has_value()) << line;
    if (!answer) return nullptr;
    if (std::getenv("HS_AUTOMATION_TRANSCRIPT")) std::fprintf(stderr, "> %s\n< %s\n", line.c_str(), answer->c_str());
    std::optional<engine::Json> parsed = engine::ParseJson(*answer);
    EXPECT_TRUE(parsed.has_value()) << *answer;
    return parsed ? *parsed : engine::Json();
  }
  static bool Ok(const engine::Json& answer) { return answer.is_object() && answer.value("ok", false); }

  // The test folder as content: the driver needs no game content.
  engine::Engine engine{{.contentDir = HS_TEST_DATA_DIR}};
  engine::InputSystem& input = engine.AddSystem(std::make_unique<engine::InputSystem>(engine));
  FakeHost host{engine};
  app::Automation driver{host};
  TouchRecorder* touches = nullptr;
};

}  // namespace autotest
