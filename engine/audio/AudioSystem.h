#pragma once
// The audio room: opens the sound device, places every playing voice relative to the
// listener after the frame's movement, and applies each source's distance roll-off.
// Without a sound device (CI, headless) it runs on a null device that says so once in the
// log, keeps time like a real one and records what was played; sources behave the same.
//
//   engine.AddSystem(std::make_unique<engine::AudioSystem>());                 // real device
//   engine.AddSystem(std::make_unique<engine::AudioSystem>(
//       engine::AudioSystem::Settings{.forceNullDevice = true}));              // tests
#include "engine/core/Math.h"
#include "engine/audio/PlayHistory.h"
#include "engine/core/System.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;

namespace audio {
class Backend;
struct VoiceParams;
}

class AudioSystem final : public System {
public:
  struct Settings {
    bool forceNullDevice = false;
    int maxVoices = 64;
  };
  explicit AudioSystem(Settings settings);
  AudioSystem() : AudioSystem(Settings{}) {}
  ~AudioSystem() override;

  bool silent() const;
  const std::string& deviceName() const;

  // Master volume 0..1 over every sound.
  void SetVolume(float volume);
  float volume() const { return volume_; }
  // Holds every sound where it is (application pause); sources keep their own state.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

  // What the null device played, oldest first (a bounded history); empty on a real device.
  const PlayHistory& played() const { return played_; }
  void ClearPlayed();
  static constexpr size_t kPlayedHistory = 1024;

  int voicesInUse() const { return static_cast<int>(active_.size()); }
  // Sounds started since the room was made, on any device.
  uint64_t voicesStarted() const { return voicesStarted_; }

  void AfterLateUpdate() override;
  void OnPause(bool paused) override { SetPaused(paused); }

private:
  friend class AudioSource;
  friend class AudioListener;
  using VoiceId = uint32_t;  // 0 is no voice

  struct Voice {
    uint32_t generation = 1;
    AudioSource* owner = nullptr;  // the source releases its voices before it goes
    const AudioClip* clip = nullptr;
    float volumeScale = 1;
    bool oneShot = false;
    uint64_t record = 0;  // its number in the history of the null device, 0 for none
  };
  struct ListenerPose {
    Vec3 position{0, 0, 0};
    Quat inverseRotation{1, 0, 0, 0};
  };

  // --- For AudioSource ---
  VoiceId StartVoice(AudioSource& owner, const AudioClip& clip, float volumeScale, bool oneShot, float offset);
  void StopVoice(VoiceId id);
  void PauseVoice(VoiceId id, bool paused);
  bool IsLive(VoiceId id) const { return SlotOf(id) >= 0; }
  bool IsPlaying(VoiceId id) const;
  float VoiceTime(VoiceId id) const;
  void SeekVoice(VoiceId id, float seconds);
  // The one-shots still playing on a source: the voices know their source, so a source
  // keeps no list that would grow as it plays.
  void StopOneShots(const AudioSource& owner);
  void PauseOneShots(const AudioSource& owner, bool paused);
  bool OneShotPlaying(const AudioSource& owner) const;
  // --- For AudioListener ---
  void AddListener(AudioListener& listener);
  void RemoveListener(AudioListener& listener);

  int SlotOf(VoiceId id) const;
  void Release(int slot, bool reachedEnd);
  ListenerPose CurrentListener() const;
  audio::VoiceParams ParamsFor(const Voice& voice, const ListenerPose& listener, Vec3& world) const;
  void Refresh(int slot, const ListenerPose& listener);
  void FindEarlyListeners();
  PlayRecord* RecordOf(const Voice& voice);
  static float Now();

  std::unique_ptr<audio::Backend> backend_;
  std::vector<Voice> voices_;
  std::vector<int> free_;
  std::vector<int> active_;
  std::vector<AudioListener*> listeners_;  // enabled ones, in enabling order; the last hears
  PlayHistory played_;
  uint64_t voicesStarted_ = 0;
  float volume_ = 1;
  bool paused_ = false;
  bool warnedBusy_ = false;
  bool warnedListeners_ = false;
  bool sweptListeners_ = false;
};

}  // namespace engine
