#include "AudioFixture.h"
#include "tests/support/TempDir.h"

#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>

using engine::AudioClip;
namespace fs = std::filesystem;

namespace {

// Writes `frames` frames of a 440 Hz tone (channel c at amplitude 1/(c+1)).
bool WriteTone(const fs::path& file, int format, int channels, int rate, int frames) {
  SF_INFO info{};
  info.channels = channels;
  info.samplerate = rate;
  info.format = format;
  SNDFILE* f = sf_open(file.c_str(), SFM_WRITE, &info);
  if (!f) return false;
  // Samples are interleaved, so 11025 stereo frames need 22050 shorts. With 0 frames the buffer is
  // empty and the file holds no samples, which is how the empty.wav case is made.
  std::vector<short> samples(static_cast<size_t>(frames * channels));
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      samples[static_cast<size_t>(i * channels + c)] =
          static_cast<short>(16000.0 / (c + 1) * std::sin(2 * M_PI * 440 * i / rate));
  sf_writef_short(f, samples.data(), frames);
  // Closing completes the file's header, so this has to happen before Decode opens the file.
  sf_close(f);
  return true;
}

TEST(AudioClipDecoding, ReadsMonoAndStereoWavAndOgg) {
  const testsupport::TempDir dir("hs-audio");
  struct Case {
    const char* file;
    int format, channels, rate, frames;
    bool exact;  // lossless
  } cases[] = {
      {"mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 2205, true},
      {"stereo.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, 4410, true},
      {"float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 22050, 1000, false},
      {"stereo.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 22050, 11025, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(WriteTone(dir.path() / c.file, c.format, c.channels, c.rate, c.frames));
    std::string error;
    auto clip = AudioClip::Decode(dir.path() / c.file, error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->sampleRate(), c.rate);
    EXPECT_EQ(clip->frames(), static_cast<size_t>(c.frames));
    EXPECT_NEAR(clip->length(), static_cast<float>(c.frames) / c.rate, 1e-6f);
    // Samples come back as written (near enough for lossy files); the second channel is half.
    const int tolerance = c.exact ? 1 : 1500;
    const int frame = c.rate / 440 / 4;  // near the tone's crest
    const size_t at = static_cast<size_t>(frame * c.channels);
    EXPECT_NEAR(clip->samples()[at], 16000.0 * std::sin(2 * M_PI * 440 * frame / c.rate), tolerance);
    if (c.channels == 2) {
      EXPECT_NEAR(clip->samples()[at + 1], clip->samples()[at] / 2, tolerance);
    }
  }
}

TEST(AudioClipDecoding, BadFilesAreRefusedWithAReason) {
  const testsupport::TempDir dir("hs-audio");
  { std::ofstream(dir.path() / "text.wav") << "this is not a sound"; }
  ASSERT_TRUE(WriteTone(dir.path() / "quad.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 4, 22050, 100));
  ASSERT_TRUE(WriteTone(dir.path() / "empty.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 0));
  struct Case {
    const char* file;
    const char* reason;
  } cases[] = {{"text.wav", "text.wav"}, {"quad.wav", "only mono and stereo"}, {"empty.wav", "holds no sound"},
               {"missing.wav", "missing.wav"}};
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(AudioClip::Decode(dir.path() / c.file, error), nullptr) << c.file;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
  }
}

TEST(AudioClipDecoding, EveryEffectTheGameAsksForIsShortMonoContent) {
  engine::Log::SetEcho(false);
  engine::Engine e({.contentDir = HS_CONTENT_DIR});
  size_t bytes = 0;
  for (const char* name : {"Pop", "Door", "Stairs", "shot", "dismantle", "Footstep", "Tiktok", "Win", "taunt",
                           "WolfCuteAttack1", "gotchaMan1", "gotchaMan2", "gotchaMan3", "gotchaWoman1",
                           "gotchaWoman2", "gotchaWoman3", "tooFar"}) {
    AudioClip* clip = e.resources().Load<AudioClip>(std::string("Sounds/Effects/") + name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->name(), name);
    EXPECT_EQ(clip->channels(), 1) << name;
    EXPECT_EQ(clip->sampleRate(), 22050) << name;
    EXPECT_GT(clip->length(), 0.05f) << name;
    EXPECT_LE(clip->length(), 3.0f) << name;
    bytes += clip->samples().size() * sizeof(int16_t);
  }
  // The list above has 17 names, so a file added to the folder without being listed there fails
  // here.
  EXPECT_EQ(e.resources().LoadAll<AudioClip>("Sounds/Effects").size(), 17u);
  AudioClip* theme = e.resources().Load<AudioClip>("Sounds/Musics/Theme");
  ASSERT_NE(theme, nullptr);
  bytes += theme->samples().size() * sizeof(int16_t);
  // The limit is 2097152 bytes. The length check alone would not keep it: 17 clips of 3 s at 22050
  // Hz mono come to 2249100 bytes, even before the theme.
  EXPECT_LT(bytes, 2u << 20) << "the sounds stay small";
  EXPECT_EQ(e.resources().Load<AudioClip>("Sounds/Effects/Nope"), nullptr);
  engine::Log::SetEcho(true);
}

}  // namespace
