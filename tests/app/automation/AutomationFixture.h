#pragma once
// A small engine, a fake host that runs frames of the virtual clock, and a recorder of the
// touches that reach the input side of the frame.
#include "app/automation/Automation.h"
#include "engine/core/Engine.h"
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

// Drains the touch queue where the input room does (before Update), noting the frame.
class TouchRecorder final : public engine::System {
public:
  struct Seen {
    engine::TouchEvent event;
    uint64_t frame;
  };
  explicit TouchRecorder(engine::Engine& engine) : engine_(engine) {}
  void BeforeUpdate() override {
    engine::TouchQueue::Drain(batch_);
    for (auto& e : batch_) {
      seen.push_back({e, engine_.clock().frameCount()});
      // Back into the queue for the input room, which runs after this recorder.
      if (passOn) engine::TouchQueue::Push(e);
    }
  }
  std::vector<Seen> seen;
  bool passOn = false;

private:
  engine::Engine& engine_;
  std::vector<engine::TouchEvent> batch_;
};

class AutomationTest : public ::testing::Test {
protected:
  AutomationTest() {
    engine::Screen::Set(624, 1344, 160);
    std::vector<engine::TouchEvent> leftover;  // the queue outlives each test's engine
    engine::TouchQueue::Drain(leftover);
    touches = &engine.AddSystem(std::make_unique<TouchRecorder>(engine));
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
  FakeHost host{engine};
  app::Automation driver{host};
  TouchRecorder* touches = nullptr;
};

}  // namespace autotest
