/*
 * Turns a sound file into a clip of 16-bit samples held in memory. A loader registered during
 * static initialisation passes the requested file to Decode, which opens it, checks the header
 * values, reads the frames in one call and hands the samples to the constructor. Each refusal
 * returns null with a reason that starts with the file's path.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Resources.h"

#include <sndfile.h>

#include <cassert>

namespace engine {
namespace {

// Longer files are refused rather than decoded into memory: no sound of the game comes near.
constexpr double kMaxSeconds = 30 * 60;

struct SndFileCloser {
  void operator()(SNDFILE* f) const { sf_close(f); }
};

const bool kRegistered = [] {
  Resources::RegisterLoader<AudioClip>({".wav", ".ogg"}, [](const Resources::LoadRequest& r, std::string& error)
                                                             -> std::unique_ptr<Resource> {
    return AudioClip::Decode(r.file, error);
  });
  return true;
}();

}  // namespace

AudioClip::AudioClip(std::vector<int16_t> samples, int channels, int sampleRate)
    : samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {
  assert((channels == 1 || channels == 2) && "an AudioClip is mono or stereo");
  assert(sampleRate > 0 && "an AudioClip needs a positive sample rate");
  assert(samples_.size() % static_cast<size_t>(channels) == 0 && "samples must hold whole frames");
  (void)kRegistered;
}

std::unique_ptr<AudioClip> AudioClip::Decode(const std::filesystem::path& file, std::string& error) {
  SF_INFO info{};
  std::unique_ptr<SNDFILE, SndFileCloser> sf(sf_open(file.c_str(), SFM_READ, &info));
  if (!sf) {
    // No handle exists after a failed open, so the library's global error text is read.
    error = file.string() + ": " + sf_strerror(nullptr);
    return nullptr;
  }
  if (info.channels != 1 && info.channels != 2) {
    error = file.string() + ": has " + std::to_string(info.channels) + " channels; only mono and stereo are played";
    return nullptr;
  }
  // Also keeps the rate above zero for the division below.
  if (info.samplerate < 1000 || info.samplerate > 384000) {
    error = file.string() + ": unusable sample rate " + std::to_string(info.samplerate);
    return nullptr;
  }
  if (info.frames <= 0) {
    error = file.string() + ": holds no sound";
    return nullptr;
  }
  // Checked before the buffer is sized from the header's frame count: 30 minutes of 48000 Hz
  // stereo are 86.4 million frames, or about 346 MB of samples.
  if (static_cast<double>(info.frames) / info.samplerate > kMaxSeconds) {
    error = file.string() + ": longer than " + std::to_string(static_cast<int>(kMaxSeconds / 60)) + " minutes";
    return nullptr;
  }
  // Floating-point samples past full scale clip instead of wrapping around.
  sf_command(sf.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
  std::vector<int16_t> samples(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
  // Counts frames, not single values: 100 stereo frames fill 200 entries.
  const sf_count_t read = sf_readf_short(sf.get(), samples.data(), info.frames);
  if (read <= 0) {
    error = file.string() + ": cannot decode: " + sf_strerror(sf.get());
    return nullptr;
  }
  // A truncated file keeps what could be read.
  samples.resize(static_cast<size_t>(read) * static_cast<size_t>(info.channels));
  return std::make_unique<AudioClip>(std::move(samples), info.channels, info.samplerate);
}

std::string_view AudioClip::name() const {
  // "Sounds/Effects/Door" has its last slash at 14, so the name starts at 15; a path without a
  // slash is returned whole.
  std::string_view p = path();
  const size_t slash = p.find_last_of('/');
  return slash == std::string_view::npos ? p : p.substr(slash + 1);
}

}  // namespace engine
