#pragma once
// What the audio system asks of a sound device: a fixed set of voices, each playing one
// clip at a gain, a pitch and a direction from the listener. The system does the distance
// roll-off itself, so a backend never attenuates by distance.
#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace engine {
class AudioClip;
}

namespace engine::audio {

enum class VoiceState { Stopped, Playing, Paused };

struct VoiceParams {
  // Unit direction from the listener in the listener's axes (+X right, +Y up, +Z ahead);
  // zero for a sound heard inside the head (2D).
  Vec3 direction{0, 0, 0};
  // 0 for a point source, 1 for a sound that comes from everywhere (blend towards 2D).
  float spread = 1;
  float gain = 1;
  float pitch = 1;
  bool loop = false;
};

class Backend {
public:
  virtual ~Backend() = default;
  virtual const std::string& name() const = 0;
  // True for the null device: nothing is heard.
  virtual bool silent() const = 0;
  virtual int voiceCount() const = 0;

  // Plays `clip` on the voice from `offset` seconds, replacing whatever it played; false
  // when the device could not take the clip.
  virtual bool Start(int voice, const AudioClip& clip, const VoiceParams& params, float offset) = 0;
  virtual void Set(int voice, const VoiceParams& params) = 0;
  virtual void Pause(int voice, bool paused) = 0;
  virtual void Stop(int voice) = 0;
  // A voice that reached the end of a clip that does not loop is Stopped.
  virtual VoiceState State(int voice) const = 0;
  virtual float Offset(int voice) const = 0;
  virtual void Seek(int voice, float seconds) = 0;

  virtual void SetMasterGain(float gain) = 0;
  // Holds every voice where it is (application pause) without changing their states.
  virtual void SetDevicePaused(bool paused) = 0;
  // A real device plays in real time; the null device is moved on by the frame.
  virtual void Advance(float realSeconds) {}
};

// The default output device, or nullptr with the reason in `error` when there is none.
std::unique_ptr<Backend> OpenOpenAlBackend(int maxVoices, std::string& error);
std::unique_ptr<Backend> MakeNullBackend(int voices);

}  // namespace engine::audio
