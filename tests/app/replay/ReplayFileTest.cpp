#include "app/Recorder.h"
#include "app/ReplayFile.h"

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {

using app::Replay;
using app::ReplayEvent;
using Kind = ReplayEvent::Kind;
using Phase = engine::TouchEvent::Phase;

std::optional<Replay> Read(const std::string& text, std::string& error) {
  std::istringstream in(text);
  return app::ReadReplay(in, error);
}

const char* kHeader =
    "hideseek-replay 1\n"
    "game 1.0.0\n"
    "content 00ff\n"
    "seed 7\n"
    "fps 60\n"
    "time-scale 1\n"
    "screen 1080 1920 160\n"
    "begin\n";

TEST(ReplayFile, WhatIsWrittenReadsBackBitForBit) {
  app::ReplayHeader header{.game = "1.2.3", .content = "abc", .seed = 99, .fixedFps = 30, .timeScale = 0.7f,
                           .adFill = 0.3f, .adFailDisplay = 1.0f, .offline = true, .lang = "FR", .abSample = "night-mode",
                           .screenWidth = 540, .screenHeight = 960, .screenDpi = 163.5f};
  header.store = {{"KIDS_HUGE1", std::string("[{\"skinId\":1} with spaces]")}, {"LEVEL1", int32_t{4}},
                  {"VOLUME", 0.1f}};
  std::vector<ReplayEvent> events = {
      {.kind = Kind::FrameTime, .frame = 1, .seconds = 1.0f / 60.0f},
      {.kind = Kind::Touch, .frame = 3, .touch = {Phase::Began, 1000, {0.1f, 1919.99f}}},
      {.kind = Kind::Pause, .frame = 3, .paused = true},
      {.kind = Kind::Touch, .frame = 3, .touch = {Phase::Cancelled, 7, {3, 4}}},
      {.kind = Kind::Screen, .frame = 9, .width = 600, .height = 800, .dpi = 96},
      {.kind = Kind::Act, .frame = 9, .act = {{"cmd", "give"}, {"tool", "Xray"}}},
      {.kind = Kind::Pause, .frame = 10, .paused = false},
  };
  std::ostringstream out;
  app::WriteReplayHeader(out, header);
  for (const auto& e : events) app::WriteReplayEvent(out, e);
  out << app::ReplayHashLine({.second = 1, .frame = 60, .hash = "0123456789abcdef"}) << '\n';
  app::WriteReplayEnd(out, {.frame = 61, .hash = "fedcba9876543210", .summary = {{"state", "Home"}}});

  std::string error;
  const std::optional<Replay> read = Read(out.str(), error);
  ASSERT_TRUE(read) << error << "\n" << out.str();
  const app::ReplayHeader& h = read->header;
  EXPECT_EQ(h.game, "1.2.3");
  EXPECT_EQ(h.seed, 99u);
  EXPECT_EQ(h.fixedFps, 30);
  EXPECT_EQ(h.timeScale, 0.7f);
  EXPECT_EQ(h.adFill, 0.3f);
  EXPECT_FALSE(h.adLatency);
  EXPECT_EQ(h.adFailDisplay, 1.0f);
  EXPECT_TRUE(h.offline);
  EXPECT_EQ(h.lang, "FR");
  EXPECT_EQ(h.abSample, "night-mode");
  EXPECT_EQ(h.screenDpi, 163.5f);
  ASSERT_EQ(h.store.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(h.store[i].key, header.store[i].key);
    EXPECT_EQ(h.store[i].value, header.store[i].value) << h.store[i].key;
  }
  ASSERT_EQ(read->events.size(), events.size());
  for (size_t i = 0; i < events.size(); ++i) {
    const ReplayEvent &a = read->events[i], &b = events[i];
    EXPECT_EQ(a.kind, b.kind) << i;
    EXPECT_EQ(a.frame, b.frame) << i;
    EXPECT_EQ(a.seconds, b.seconds) << i;
    EXPECT_EQ(a.touch.phase, b.touch.phase) << i;
    EXPECT_EQ(a.touch.fingerId, b.touch.fingerId) << i;
    EXPECT_EQ(a.touch.position, b.touch.position) << i;
    EXPECT_EQ(a.paused, b.paused) << i;
    EXPECT_EQ(a.act, b.act) << i;
    EXPECT_EQ(a.width, b.width) << i;
  }
  ASSERT_EQ(read->hashes.size(), 1u);
  EXPECT_EQ(read->hashes[0].hash, "0123456789abcdef");
  ASSERT_TRUE(read->end);
  EXPECT_EQ(read->end->frame, 61u);
  EXPECT_EQ(read->end->summary["state"], "Home");
  EXPECT_EQ(read->LastFrame(), 61u);
}

TEST(ReplayFile, ABadFileIsRefusedWithTheLineAndWhatIsWrong) {
  struct Case {
    std::string text;
    const char* error;
  } cases[] = {
      {"", "empty"},
      {"hello\n", "line 1: not a replay file"},
      {"hideseek-replay 2\n", "replay version 2"},
      {"hideseek-replay 1\nseed 7\n", "no \"begin\""},
      {"hideseek-replay 1\nseed seven\nbegin\n", "line 2: seed"},
      {"hideseek-replay 1\nfps 0\nbegin\n", "line 2: fps"},
      {"hideseek-replay 1\nstore [\"K\",\"int\",\"5\"]\nbegin\n", "line 2: store"},
      {"hideseek-replay 1\nwindow big\nbegin\n", "unknown header line \"window\""},
      {std::string(kHeader) + "5 touch began 1000 1 2\n4 pause 1\n", "line 10: frame 4 comes after frame 5"},
      {std::string(kHeader) + "5 touch pressed 1000 1 2\n", "line 9: touch"},
      {std::string(kHeader) + "5 touch began 1000 nan 2\n", "line 9: touch"},
      {std::string(kHeader) + "5 pause yes\n", "line 9: pause"},
      {std::string(kHeader) + "5 act [1]\n", "line 9: act"},
      {std::string(kHeader) + "5 fly\n", "unknown event \"fly\""},
      {std::string(kHeader) + "end 5 00 {}\n5 pause 1\n", "nothing may follow the end line"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Read(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(ReplayFile, AKilledRunKeepsEverythingButItsUnfinishedLastLine) {
  std::string error;
  const std::optional<Replay> read = Read(std::string(kHeader) + "1 dt 0.016666668\n60 hash 1 00aa\n61 touch be", error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->events.size(), 1u);
  EXPECT_EQ(read->hashes.size(), 1u);
  EXPECT_FALSE(read->end);
  EXPECT_EQ(read->LastFrame(), 60u);
}

// What comes between two frames keeps its place among the touches: a pause after a finger
// went down and before the platform's cancel of it must replay in that order.
TEST(Recorder, WritesWhatEnteredEachFrameInTheOrderItCame) {
  const auto file = std::filesystem::temp_directory_path() / ("recorder-test-" + std::to_string(::getpid()) + ".replay");
  engine::Screen::Set(540, 960, 160);
  {
    engine::Engine engine({.contentDir = HS_CONTENT_DIR});
    std::string error;
    app::Recorder& recorder = engine.AddSystem(app::Recorder::Open(engine, file, error));
    engine.AddSystem(std::make_unique<engine::InputSystem>(engine));
    recorder.WriteHeader({.game = "t", .content = "c", .screenWidth = 540, .screenHeight = 960, .screenDpi = 160});
    engine.Tick(0.02f);
    engine::InputSystem::Send(engine, {Phase::Began, 1000, {10, 20}});
    engine.SetPaused(true);
    engine::InputSystem::Send(engine, {Phase::Cancelled, 1000, {10, 20}});
    recorder.Acted({{"cmd", "lose"}});
    engine::Screen::Set(960, 540, 160);
    engine.Tick(0.02f);
    engine.SetPaused(false);
    engine.Tick(0.5f);
    recorder.Finish();
    engine.Shutdown();
  }
  std::ifstream in(file);
  std::string error;
  const std::optional<Replay> read = app::ReadReplay(in, error);
  std::filesystem::remove(file);
  ASSERT_TRUE(read) << error;
  std::vector<std::pair<uint64_t, Kind>> seen;
  for (const auto& e : read->events) seen.emplace_back(e.frame, e.kind);
  const std::vector<std::pair<uint64_t, Kind>> expected = {
      {1, Kind::FrameTime}, {2, Kind::Screen}, {2, Kind::Touch}, {2, Kind::Pause}, {2, Kind::Touch},
      {2, Kind::Act},       {3, Kind::FrameTime}, {3, Kind::Pause}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(read->events[4].touch.phase, Phase::Cancelled);
  EXPECT_EQ(read->events[7].paused, false);
  ASSERT_TRUE(read->end);
  EXPECT_EQ(read->end->frame, 3u);
  EXPECT_EQ(read->end->summary["state"], "None");
}

}  // namespace
