#pragma once
// A decoded sound: 16-bit PCM samples, mono or stereo, kept in memory. Loaded by resource
// path from ".wav" or ".ogg" files ("Sounds/Effects/Door"); shared and immutable.
#include "engine/core/Resource.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip final : public Resource {
public:
  // `samples` are interleaved frames of `channels` (1 or 2) values.
  AudioClip(std::vector<int16_t> samples, int channels, int sampleRate);

  // Reads a sound file; nullptr with the reason in `error` when it is unreadable, empty or
  // has a channel layout the game cannot play.
  static std::unique_ptr<AudioClip> Decode(const std::filesystem::path& file, std::string& error);

  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  size_t frames() const { return samples_.size() / static_cast<size_t>(channels_); }
  // Seconds.
  float length() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate_); }
  const std::vector<int16_t>& samples() const { return samples_; }
  // The last part of the resource path ("Door" for "Sounds/Effects/Door").
  std::string_view name() const;

private:
  std::vector<int16_t> samples_;
  int channels_;
  int sampleRate_;
};

}  // namespace engine
