/*
 * Turns play, pause and stop requests on an object into voices of the audio system. The source
 * keeps only the id of its clip's voice; one-shots are found by the system through their owner.
 * Volume, pitch and the other settings are plain fields that the system reads when a voice starts
 * and again each frame, so changing them needs no call here. A start time set while no clip voice
 * is live waits in startTime_ until the next Play uses it up.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Rolloff.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

HS_REGISTER_COMPONENT(AudioSource, 0)

void AudioSource::Reflect(Reflector<AudioSource>& r) {
  r.Field("clip", &AudioSource::clip_);
  r.Field("volume", &AudioSource::volume_);
  r.Field("pitch", &AudioSource::pitch_);
  r.Field("loop", &AudioSource::loop_);
  r.Field("playOnAwake", &AudioSource::playOnAwake_);
  r.Field("spatialBlend", &AudioSource::spatialBlend_);
  r.Field("minDistance", &AudioSource::minDistance_);
  r.Field("maxDistance", &AudioSource::maxDistance_);
  r.Field("rolloff", &AudioSource::rolloff_);
  r.Field("mute", &AudioSource::mute_);
}

namespace {
bool SortKeys(std::vector<Vec2>& keys) {
  const auto byDistance = [](const Vec2& a, const Vec2& b) { return a.x < b.x; };
  if (std::is_sorted(keys.begin(), keys.end(), byDistance)) return false;
  // Stable, so keys at the same distance keep their given order.
  std::stable_sort(keys.begin(), keys.end(), byDistance);
  return true;
}
}  // namespace

AudioSource::~AudioSource() {
  // Voices point at their source: give them back even if OnDestroy never ran.
  if (AudioSystem* s = SystemIfAny()) {
    s->StopVoice(clipVoice_);
    s->StopOneShots(*this);
  }
}

AudioSystem* AudioSource::SystemIfAny() const {
  Engine* e = Engine::TryGet();
  return e ? e->GetSystem<AudioSystem>() : nullptr;
}

// The warning flag is shared by all sources, so a missing system is reported once per run rather
// than once per source.
AudioSystem* AudioSource::System() const {
  AudioSystem* s = engine().GetSystem<AudioSystem>();
  static bool warned = false;
  if (!s && !warned) {
    Log::Warning("[Audio] no AudioSystem in the engine: sounds are not played");
    warned = true;
  }
  return s;
}

void AudioSource::SetClip(AudioClip* clip) {
  // Setting the current clip again leaves it playing and keeps its position.
  if (clip == clip_.get()) return;
  // The voice holds a plain pointer to the clip, so it is stopped before clip_ lets go of it.
  // One-shots play on.
  if (clipVoice_)
    if (AudioSystem* s = System()) s->StopVoice(clipVoice_);
  clipVoice_ = 0;
  startTime_ = 0;
  clip_ = clip ? ResourceRef<AudioClip>(clip->path(), clip) : ResourceRef<AudioClip>();
}

void AudioSource::SetRolloff(std::vector<Vec2> keys) {
  SortKeys(keys);
  rolloff_ = std::move(keys);
}

float AudioSource::DistanceGain(float distance) const {
  const float blend = std::clamp(spatialBlend_, 0.0f, 1.0f);
  if (blend <= 0) return 1.0f;
  const float gain = RolloffGain(rolloff_, distance, minDistance_, maxDistance_);
  // Blends between full volume and the roll-off gain: a gain of 0.2 at blend 0.5 gives 1 + (0.2 -
  // 1) * 0.5 = 0.6.
  return 1.0f + (gain - 1.0f) * blend;
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("[Audio] cannot play the disabled audio source on \"", object().name(), "\"");
    return;
  }
  if (!clip_) {
    Log::Warning("[Audio] the audio source on \"", object().name(), "\" has no clip to play");
    return;
  }
  AudioSystem* s = System();
  if (!s) return;
  // Stopping first returns the old slot, so a restart finds a free one even when all voices were
  // busy.
  s->StopVoice(clipVoice_);
  // The result is 0 when no voice could be started; later calls with that id do nothing. The start
  // time is used up either way.
  clipVoice_ = s->StartVoice(*this, *clip_.get(), 1.0f, false, startTime_);
  startTime_ = 0;
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
  if (!isActiveAndEnabled()) {
    Log::Warning("[Audio] cannot play the disabled audio source on \"", object().name(), "\"");
    return;
  }
  if (!clip) {
    Log::Warning("[Audio] PlayOneShot without a clip on \"", object().name(), "\"");
    return;
  }
  AudioSystem* s = System();
  if (!s) return;
  // The id is dropped on purpose: the system reaches one-shots by owner, so any number can
  // overlap.
  s->StartVoice(*this, *clip, volumeScale, true, 0.0f);
}

void AudioSource::Pause() {
  if (AudioSystem* s = System()) {
    s->PauseVoice(clipVoice_, true);
    s->PauseOneShots(*this, true);
  }
}

void AudioSource::UnPause() {
  if (AudioSystem* s = System()) {
    s->PauseVoice(clipVoice_, false);
    s->PauseOneShots(*this, false);
  }
}

void AudioSource::Stop() {
  startTime_ = 0;
  // Without a room nothing plays, and a stop needs no warning.
  if (AudioSystem* s = SystemIfAny()) {
    s->StopVoice(clipVoice_);
    s->StopOneShots(*this);
  }
  clipVoice_ = 0;
}

bool AudioSource::isPlaying() const {
  AudioSystem* s = SystemIfAny();
  return s && (s->IsPlaying(clipVoice_) || s->OneShotPlaying(*this));
}

float AudioSource::time() const {
  AudioSystem* s = SystemIfAny();
  // Once the clip's voice has ended its id no longer resolves, and the pending start time is the
  // answer.
  if (s && s->IsLive(clipVoice_)) return s->VoiceTime(clipVoice_);
  return startTime_;
}

void AudioSource::SetTime(float seconds) {
  // Without a clip the length is 0, so any requested time becomes 0.
  const float length = clip_ ? clip_->length() : 0.0f;
  seconds = std::clamp(seconds, 0.0f, length);
  AudioSystem* s = System();
  if (s && s->IsLive(clipVoice_)) s->SeekVoice(clipVoice_, seconds);
  else startTime_ = seconds;
}

void AudioSource::Awake() {
  if (SortKeys(rolloff_))
    Log::Warning("[Audio] roll-off keys of the audio source on \"", object().name(), "\" were out of order; sorted");
  // One warning covers the whole curve, however many keys are out of range. The keys themselves
  // stay unchanged.
  for (const Vec2& key : rolloff_)
    if (key.x < 0 || key.x > 1 || key.y < 0 || key.y > 1) {
      Log::Warning("[Audio] roll-off keys of the audio source on \"", object().name(),
                   "\" leave 0..1; gains are clamped");
      break;
    }
}

void AudioSource::OnEnable() {
  // Runs on every enable, not just the first. Testing the clip here spares sources meant only for
  // one-shots the warning in Play.
  if (playOnAwake_ && clip_) Play();
}

// Ends the one-shots too and forgets a pending start time, so enabling again plays from the
// beginning.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
