// The OpenAL Soft path, heard through its wave-file writer: a real device that mixes into
// a file instead of a sound card, so the mix can be measured.
#include "AudioFixture.h"
#include "tests/support/AllocationCount.h"

#include <sndfile.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

namespace fs = std::filesystem;
using engine::AudioSource;
using engine::Vec3;

namespace {

struct ChannelLevels {
  double left = 0, right = 0;
};

ChannelLevels Measure(const fs::path& file) {
  SF_INFO info{};
  SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
  ChannelLevels levels;
  if (!f || info.channels < 2) {
    if (f) sf_close(f);
    return levels;
  }
  std::vector<float> frame(static_cast<size_t>(info.channels));
  sf_count_t n = 0;
  while (sf_readf_float(f, frame.data(), 1) == 1) {
    levels.left += frame[0] * frame[0];
    levels.right += frame[1] * frame[1];
    ++n;
  }
  sf_close(f);
  if (n > 0) {
    levels.left = std::sqrt(levels.left / n);
    levels.right = std::sqrt(levels.right / n);
  }
  return levels;
}

// Makes OpenAL Soft mix into dir/mix.wav; returns dir. Read when OpenAL first starts in
// this process (each test runs in a process of its own).
fs::path UseWaveWriter() {
  const fs::path dir = fs::temp_directory_path() / ("hs_audio_wave_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  {
    std::ofstream conf(dir / "alsoft.conf");
    conf << "[general]\ndrivers = wave\nchannels = stereo\nhrtf = false\n[wave]\nfile = " << (dir / "mix.wav").string()
         << "\n";
  }
  ::setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);
  ::setenv("ALSOFT_DRIVERS", "wave", 1);
  return dir;
}

// Plays a tone at `position` for about half a second of real time with the camera turned by
// `yaw` degrees; false when no real device opened. The file is complete once the engine (and
// its device) is gone.
bool PlayThroughWaveWriter(Vec3 position, float yaw, float spatialBlend) {
  engine::Engine e({.contentDir = HS_CONTENT_DIR});
  auto& audio = e.AddSystem(std::make_unique<engine::AudioSystem>());
  if (audio.silent()) return false;
  std::vector<int16_t> tone(11025);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<int16_t>(12000 * std::sin(2 * M_PI * 440 * i / 22050.0));
  engine::AudioClip clip(std::move(tone), 1, 22050);

  engine::Object* camera = e.CreateObject("Camera");
  camera->transform().SetEulerAngles({0, yaw, 0});
  camera->AddComponent<engine::AudioListener>();
  AudioSource& s = e.CreateObject("Speaker")->AddComponent<AudioSource>();
  s.transform().SetPosition(position);
  s.SetSpatialBlend(spatialBlend);
  s.SetMaxDistance(100);
  s.SetRolloff({{0, 1}, {1, 1}});
  s.SetClip(&clip);
  s.SetLoop(true);
  s.Play();
  for (int i = 0; i < 25; ++i) {
    e.Tick(0.02f);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  s.Stop();
  return true;
}

TEST(RealDevice, SpatialSoundsArePannedToTheSideTheyAreOn) {
  engine::Log::SetEcho(false);
  const fs::path dir = UseWaveWriter();
  const fs::path out = dir / "mix.wav";

  struct Case {
    const char* what;
    Vec3 position;
    float yaw, blend;
    int louder;  // +1 right, -1 left, 0 even
  } cases[] = {
      {"to the right of a camera looking along +Z", {5, 0, 0}, 0, 1, +1},
      {"on the same spot once the camera has turned round", {5, 0, 0}, 180, 1, -1},
      {"in 2D, wherever it is", {5, 0, 0}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!PlayThroughWaveWriter(c.position, c.yaw, c.blend) || !fs::exists(out))
      GTEST_SKIP() << "OpenAL Soft's wave writer is not available here";
    const ChannelLevels l = Measure(out);
    ASSERT_GT(l.left + l.right, 0.01) << "the device wrote sound";
    switch (c.louder) {
      case +1: EXPECT_GT(l.right, 2 * l.left); break;
      case -1: EXPECT_GT(l.left, 2 * l.right); break;
      default: EXPECT_NEAR(l.left / l.right, 1.0, 0.05); break;
    }
    fs::remove(out);
  }
  fs::remove_all(dir);
  engine::Log::SetEcho(true);
}

TEST(RealDevice, OneShotsInASteadyFrameAllocateNothing) {
  engine::Log::SetEcho(false);
  const fs::path dir = UseWaveWriter();
  {
    engine::Engine e({.contentDir = HS_CONTENT_DIR});
    auto& audio = e.AddSystem(std::make_unique<engine::AudioSystem>());
    if (audio.silent()) GTEST_SKIP() << "OpenAL Soft's wave writer is not available here";
    auto* step = e.resources().Load<engine::AudioClip>("Sounds/Effects/Footstep");
    ASSERT_NE(step, nullptr);
    e.CreateObject("Camera")->AddComponent<engine::AudioListener>();
    AudioSource& feet = e.CreateObject("Feet")->AddComponent<AudioSource>();
    feet.SetSpatialBlend(1);
    feet.PlayOneShot(step);  // the clip's first play hands it to the device
    e.Tick(0.02f);
    const testsupport::AllocationCount allocations;
    for (int i = 0; i < 50; ++i) {
      if (i % 5 == 0) feet.PlayOneShot(step);
      e.Tick(0.02f);
    }
    // Our side allocates nothing. OpenAL Soft itself still does: alSourcei(AL_BUFFER) takes
    // two 24-byte blocks (aligned_alloc) for every start, 20 here; the whole count reaches
    // zero once a voice that already holds the clip's buffer is restarted without it.
    EXPECT_EQ(allocations.newCount(), 0);
  }
  fs::remove_all(dir);
  engine::Log::SetEcho(true);
}

}  // namespace
