// The device used when there is no sound card (CI, headless runs): voices keep time and
// end like real ones, but nothing is heard.
#include "engine/audio/AudioClip.h"
#include "engine/audio/internal/AudioBackend.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::audio {
namespace {

// Keeps one state record per voice. Clip time passes in Advance alone, so between calls an offset
// changes through Start, Stop or Seek, not by itself.
class NullBackend final : public Backend {
public:
  explicit NullBackend(int voices) : voices_(static_cast<size_t>(voices)) {}

  const std::string& name() const override { return name_; }
  bool silent() const override { return true; }
  int voiceCount() const override { return static_cast<int>(voices_.size()); }

  bool Start(int voice, const AudioClip& clip, const VoiceParams& params, float offset) override {
    Voice& v = voices_[static_cast<size_t>(voice)];
    v.length = clip.length();
    // An offset at or past the end is held at the clip length, so the next Advance that moves time
    // ends the voice, or wraps it if it loops.
    v.offset = std::clamp(offset, 0.0f, v.length);
    v.pitch = params.pitch;
    v.loop = params.loop;
    v.state = VoiceState::Playing;
    return true;
  }
  void Set(int voice, const VoiceParams& params) override {
    // Gain, direction and spread are dropped because nothing is heard; pitch and loop are kept
    // because they decide when the voice ends.
    Voice& v = voices_[static_cast<size_t>(voice)];
    v.pitch = params.pitch;
    v.loop = params.loop;
  }
  void Pause(int voice, bool paused) override {
    Voice& v = voices_[static_cast<size_t>(voice)];
    // A stopped voice matches neither branch, so unpausing cannot bring it back to life.
    if (paused && v.state == VoiceState::Playing) v.state = VoiceState::Paused;
    else if (!paused && v.state == VoiceState::Paused) v.state = VoiceState::Playing;
  }
  void Stop(int voice) override {
    Voice& v = voices_[static_cast<size_t>(voice)];
    v.state = VoiceState::Stopped;
    v.offset = 0;
  }
  VoiceState State(int voice) const override { return voices_[static_cast<size_t>(voice)].state; }
  float Offset(int voice) const override { return voices_[static_cast<size_t>(voice)].offset; }
  void Seek(int voice, float seconds) override {
    Voice& v = voices_[static_cast<size_t>(voice)];
    v.offset = std::clamp(seconds, 0.0f, v.length);
  }
  void SetMasterGain(float) override {}
  // Held apart from the voice states, so a voice paused on its own is still paused after the
  // device resumes.
  void SetDevicePaused(bool paused) override { devicePaused_ = paused; }

  void Advance(float realSeconds) override {
    if (devicePaused_ || realSeconds <= 0) return;
    for (Voice& v : voices_) {
      if (v.state != VoiceState::Playing) continue;
      v.offset += realSeconds * v.pitch;
      if (v.offset < v.length) continue;
      // The length check sends an empty clip to the stop branch even when it loops, since fmod by
      // zero gives NaN.
      if (v.loop && v.length > 0) {
        // Keeps the overshoot: a 2 s loop at 1.9 s moved on by 0.3 s reaches 2.2 and continues at
        // 0.2.
        v.offset = std::fmod(v.offset, v.length);
      } else {
        v.state = VoiceState::Stopped;
        v.offset = 0;
      }
    }
  }

private:
  struct Voice {
    VoiceState state = VoiceState::Stopped;
    float length = 0;
    float offset = 0;
    float pitch = 1;
    bool loop = false;
  };
  std::string name_ = "null";
  std::vector<Voice> voices_;
  bool devicePaused_ = false;
};

}  // namespace

std::unique_ptr<Backend> MakeNullBackend(int voices) { return std::make_unique<NullBackend>(voices); }

}  // namespace engine::audio
