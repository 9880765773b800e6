#pragma once
// A sound emitter on an object. It plays its clip (looping or not) and any number of
// overlapping one-shots; spatial sounds follow the object every frame and fade with the
// distance to the listener by the source's roll-off curve. Needs an AudioSystem in the
// engine; without one it stays silent and says so once.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/core/Resources.h"

#include <cstdint>
#include <vector>

namespace engine {

class AudioSystem;

class AudioSource final : public Component {
  HS_COMPONENT(AudioSource)
public:
  static void Reflect(Reflector<AudioSource>& r);
  ~AudioSource() override;

  AudioClip* clip() const { return clip_.get(); }
  // Changing the clip stops the one playing.
  void SetClip(AudioClip* clip);

  float volume() const { return volume_; }
  void SetVolume(float volume) { volume_ = volume; }
  float pitch() const { return pitch_; }
  void SetPitch(float pitch) { pitch_ = pitch; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  bool mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }

  // 0: heard the same everywhere (2D); 1: placed at the object and fading with distance.
  float spatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float blend) { spatialBlend_ = blend; }
  float minDistance() const { return minDistance_; }
  void SetMinDistance(float d) { minDistance_ = d; }
  float maxDistance() const { return maxDistance_; }
  void SetMaxDistance(float d) { maxDistance_ = d; }
  // Keys (distance / maxDistance, gain); kept sorted by distance. Empty: inverse distance.
  const std::vector<Vec2>& rolloff() const { return rolloff_; }
  void SetRolloff(std::vector<Vec2> keys);

  // How much of the volume is left at `distance` from the listener (spatial blend included).
  float DistanceGain(float distance) const;

  // Plays the clip from the start (or from the time set while stopped).
  void Play();
  // Plays `clip` once over whatever this source plays, at volume() * volumeScale.
  void PlayOneShot(AudioClip* clip, float volumeScale = 1);
  // Pause and UnPause hold and resume the clip and the one-shots; Stop ends them all.
  void Pause();
  void UnPause();
  void Stop();

  // The clip or a one-shot is audible (not paused, not ended).
  bool isPlaying() const;
  // Playback position of the clip, in seconds of the clip.
  float time() const;
  void SetTime(float seconds);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  friend class AudioSystem;
  AudioSystem* System() const;
  // The room, without the warning System() gives when there is none.
  AudioSystem* SystemIfAny() const;

  ResourceRef<AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool playOnAwake_ = true;
  float spatialBlend_ = 0;
  float minDistance_ = 1;
  float maxDistance_ = 500;
  std::vector<Vec2> rolloff_;
  bool mute_ = false;

  uint32_t clipVoice_ = 0;  // one-shots are the room's to track
  float startTime_ = 0;  // where the next Play starts
};

}  // namespace engine
