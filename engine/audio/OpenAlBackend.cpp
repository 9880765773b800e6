// The real device over OpenAL Soft. OpenAL's own distance model is off: the audio system
// computes every gain, and voices are placed relative to a listener fixed at the origin.
#include "engine/audio/AudioClip.h"
#include "engine/audio/internal/AudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace engine::audio {
namespace {

// Owns the device, the context, one OpenAL source per voice and one buffer per clip played. A
// voice number is an index into sources_, which is filled in the constructor and keeps its size
// afterwards.
class OpenAlBackend final : public Backend {
public:
  // The context must already be current, because the al calls here act on the current context;
  // OpenOpenAlBackend sees to that first.
  OpenAlBackend(ALCdevice* device, ALCcontext* context, int maxVoices) : device_(device), context_(context) {
    const ALCchar* deviceName = alcGetString(device_, ALC_ALL_DEVICES_SPECIFIER);
    if (!deviceName) deviceName = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    name_ = deviceName ? deviceName : "OpenAL";

    alDistanceModel(AL_NONE);
    // Doppler is switched off, so pitch comes from VoiceParams alone.
    alDopplerFactor(0.0f);
    alListener3f(AL_POSITION, 0, 0, 0);
    const ALfloat orientation[6] = {0, 0, -1, 0, 1, 0};
    alListenerfv(AL_ORIENTATION, orientation);

    hasRadius_ = alIsExtensionPresent("AL_EXT_SOURCE_RADIUS") == AL_TRUE;
    if (alcIsExtensionPresent(device_, "ALC_SOFT_pause_device") == ALC_TRUE) {
      pauseDevice_ = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device_, "alcDevicePauseSOFT"));
      resumeDevice_ = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(device_, "alcDeviceResumeSOFT"));
    }

    // As many voices as the device gives, up to the limit.
    alGetError();
    // The first refusal ends the loop, so voiceCount() can be lower than maxVoices, even 0. The
    // error flag is cleared beforehand so that an older error is not taken for a refusal.
    for (int i = 0; i < maxVoices; ++i) {
      ALuint source = 0;
      alGenSources(1, &source);
      if (alGetError() != AL_NO_ERROR) break;
      alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
      alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
      sources_.push_back(source);
    }
  }

  // The order matters: OpenAL refuses to delete a buffer still attached to a source, so sources
  // are stopped and detached first. Sources and buffers go while the context is current, then the
  // context is released and destroyed, and the device closes last.
  ~OpenAlBackend() override {
    for (ALuint s : sources_) {
      alSourceStop(s);
      alSourcei(s, AL_BUFFER, 0);
    }
    if (!sources_.empty()) alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  const std::string& name() const override { return name_; }
  bool silent() const override { return false; }
  int voiceCount() const override { return static_cast<int>(sources_.size()); }

  bool Start(int voice, const AudioClip& clip, const VoiceParams& params, float offset) override {
    // The buffer is fetched before the source is touched, so a clip that cannot be uploaded leaves
    // the voice as it was.
    const ALuint buffer = BufferOf(clip);
    if (!buffer) return false;
    const ALuint s = sources_[static_cast<size_t>(voice)];
    // OpenAL rejects a new AL_BUFFER on a playing or paused source, so the voice has to be stopped
    // first.
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
    // Applied before the play call so that the first samples already have the right gain, pitch
    // and place.
    Set(voice, params);
    alSourcef(s, AL_SEC_OFFSET, std::clamp(offset, 0.0f, clip.length()));
    alSourcePlay(s);
    return alGetError() == AL_NO_ERROR;
  }

  void Set(int voice, const VoiceParams& p) override {
    const ALuint s = sources_[static_cast<size_t>(voice)];
    // Our axes have +Z ahead; OpenAL's listener looks down -Z.
    alSource3f(s, AL_POSITION, p.direction.x, p.direction.y, -p.direction.z);
    // The direction has length 1, so a radius of 1 reaches the listener at the origin, while 0
    // leaves a point. Without the extension spread has no effect.
    if (hasRadius_) alSourcef(s, AL_SOURCE_RADIUS, p.spread);
    alSourcef(s, AL_GAIN, p.gain);
    alSourcef(s, AL_PITCH, p.pitch);
    alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
  }

  void Pause(int voice, bool paused) override {
    const ALuint s = sources_[static_cast<size_t>(voice)];
    // The state is checked because alSourcePlay on a stopped or playing source would start it from
    // the beginning instead of resuming it.
    const ALint state = StateOf(s);
    if (paused && state == AL_PLAYING) alSourcePause(s);
    else if (!paused && state == AL_PAUSED) alSourcePlay(s);
  }

  void Stop(int voice) override { alSourceStop(sources_[static_cast<size_t>(voice)]); }

  VoiceState State(int voice) const override {
    switch (StateOf(sources_[static_cast<size_t>(voice)])) {
      case AL_PLAYING: return VoiceState::Playing;
      case AL_PAUSED: return VoiceState::Paused;
      // Also covers AL_INITIAL, the state of a source that has not been played yet.
      default: return VoiceState::Stopped;
    }
  }

  float Offset(int voice) const override {
    ALfloat seconds = 0;
    alGetSourcef(sources_[static_cast<size_t>(voice)], AL_SEC_OFFSET, &seconds);
    return seconds;
  }

  void Seek(int voice, float seconds) override {
    alSourcef(sources_[static_cast<size_t>(voice)], AL_SEC_OFFSET, std::max(seconds, 0.0f));
    // Reading the error also clears it; left pending, it would make a later Start of an already
    // buffered clip return false.
    alGetError();  // an offset past the end is refused; the voice keeps its place
  }

  void SetMasterGain(float gain) override { alListenerf(AL_GAIN, gain); }

  void SetDevicePaused(bool paused) override {
    // Both entry points are needed, since a device paused without a way to resume would stay
    // silent.
    if (pauseDevice_ && resumeDevice_) {
      paused ? pauseDevice_(device_) : resumeDevice_(device_);
      return;
    }
    // Without the device extension: hold the playing voices and resume only those.
    if (paused) {
      heldByPause_.clear();
      for (ALuint s : sources_)
        if (StateOf(s) == AL_PLAYING) {
          alSourcePause(s);
          // A voice that was already paused is not listed, so it stays paused when the device
          // resumes.
          heldByPause_.push_back(s);
        }
    } else {
      // A voice stopped while held is no longer AL_PAUSED, so it is not started again.
      for (ALuint s : heldByPause_)
        if (StateOf(s) == AL_PAUSED) alSourcePlay(s);
      heldByPause_.clear();
    }
  }

private:
  static ALint StateOf(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
  }

  // Uploads a clip on its first use and returns the cached buffer afterwards. 0 means failure, as
  // OpenAL gives no real buffer that name; failures are not cached, so the next Start tries again.
  ALuint BufferOf(const AudioClip& clip) {
    auto it = buffers_.find(&clip);
    if (it != buffers_.end()) return it->second;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    // Every channel count other than 2 is treated as mono.
    const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, clip.samples().data(),
                 static_cast<ALsizei>(clip.samples().size() * sizeof(int16_t)), clip.sampleRate());
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &buffer);
      return 0;
    }
    buffers_.emplace(&clip, buffer);
    return buffer;
  }

  ALCdevice* device_;
  ALCcontext* context_;
  std::string name_;
  std::vector<ALuint> sources_;
  // Clips live as long as the resource cache, which outlives the rooms.
  std::unordered_map<const AudioClip*, ALuint> buffers_;
  std::vector<ALuint> heldByPause_;
  bool hasRadius_ = false;
  LPALCDEVICEPAUSESOFT pauseDevice_ = nullptr;
  LPALCDEVICERESUMESOFT resumeDevice_ = nullptr;
};

}  // namespace

// Until the backend is built, each failure path must release what was opened here. From then on
// the backend owns both handles, so the path for no voices just returns and its destructor closes
// them.
std::unique_ptr<Backend> OpenOpenAlBackend(int maxVoices, std::string& error) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    error = "no audio output device";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
    error = "cannot start the audio device";
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  auto backend = std::make_unique<OpenAlBackend>(device, context, maxVoices);
  if (backend->voiceCount() == 0) {
    error = "the audio device offers no voices";
    return nullptr;
  }
  return backend;
}

}  // namespace engine::audio
