/*
 * Gives the audio tests a ready engine whose time moves only when a test ticks it, so playback
 * positions can be predicted. Member initialisers build it in declaration order; tests then make
 * sources with Source, advance with Run and read the outcome from the sources, audio.played() or
 * CountLog.
 */
#pragma once
// An engine with the audio room on the null device, the game's clips and a listener at the
// origin looking along +Z.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace audiotest {

inline int CountLog(const std::string& part) {
  int n = 0;
  for (auto& line : engine::Log::History())
    if (line.text.find(part) != std::string::npos) ++n;
  return n;
}

class AudioFixture : public ::testing::Test {
protected:
  // Must stay the first member: the history is cleared before the engine is built, so CountLog
  // also sees lines logged while the engine and audio system start.
  bool quiet_ = (engine::Log::ClearHistory(), engine::Log::SetEcho(false), true);
  engine::Engine engine{{.contentDir = HS_CONTENT_DIR}};
  engine::AudioSystem& audio = engine.AddSystem(
      std::make_unique<engine::AudioSystem>(engine::AudioSystem::Settings{.forceNullDevice = true}));
  engine::AudioClip* door = engine.resources().Load<engine::AudioClip>("Sounds/Effects/Door");  // 0.9 s
  engine::AudioClip* pop = engine.resources().Load<engine::AudioClip>("Sounds/Effects/Pop");    // 0.09 s
  engine::Object* ears = [this] {
    engine::Object* o = engine.CreateObject("Camera");
    o->AddComponent<engine::AudioListener>();
    return o;
  }();

  // Stops the test body from running when a clip is missing; the member initialisers cannot use
  // ASSERT themselves.
  void SetUp() override {
    ASSERT_NE(door, nullptr);
    ASSERT_NE(pop, nullptr);
  }
  void TearDown() override { engine::Log::SetEcho(true); }

  engine::AudioSource& Source(const std::string& name, engine::Vec3 position = {0, 0, 0},
                              engine::Object* parent = nullptr) {
    engine::Object* o = engine.CreateObject(name, parent);
    o->transform().SetPosition(position);
    return o->AddComponent<engine::AudioSource>();
  }
  // Frames of 0.02 s.
  void Run(float seconds) {
    // Rounds instead of truncating, so a quotient slightly under a whole number does not lose a
    // frame: 0.2 s gives 10 ticks.
    const int frames = static_cast<int>(std::lround(seconds / 0.02f));
    for (int i = 0; i < frames; ++i) engine.Tick(0.02f);
  }
};

}  // namespace audiotest
