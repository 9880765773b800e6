/*
 * Shares a fixed set of backend voices among the audio sources. StartVoice takes a slot from the
 * free list and returns an id for it; the other voice calls turn that id back into a slot and
 * ignore ids that have gone stale. After the late updates of a frame, ended voices are released
 * and the rest get fresh gain, pitch and direction relative to the current listener. On a silent
 * backend each start is also written to a play history, which is updated until the voice ends.
 * Voices point at their sources without owning them, so a source must stop its voices before it
 * goes away.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/internal/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {
// A voice id is the slot + 1 in the low bits and the slot's generation above them, so an id
// kept after its voice ended never reaches the sound that reuses the slot.
constexpr uint32_t kSlotBits = 10;
// Slot 4 in generation 3 gives (3 << 10) | 5 = 3077; masking yields 5, so slot 4, and shifting
// right by 10 yields 3. Storing slot + 1 leaves 0 free to mean no voice.
constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
constexpr uint32_t kGenerationMask = (1u << (32 - kSlotBits)) - 1;
}  // namespace

AudioSystem::AudioSystem(Settings settings) : played_(0) {
  assert(settings.maxVoices > 0 && settings.maxVoices < static_cast<int>(kSlotMask) && "maxVoices out of range");
  if (settings.forceNullDevice) {
    Log::Info("[Audio] null device: the game runs silent");
  } else {
    std::string error;
    backend_ = audio::OpenOpenAlBackend(settings.maxVoices, error);
    if (!backend_) Log::Warning("[Audio] ", error, "; the game runs silent on the null device");
  }
  if (!backend_) {
    // Reached both when silence was asked for and when the device failed to open, so backend_ is
    // never null afterwards. The history gets its capacity only here.
    backend_ = audio::MakeNullBackend(settings.maxVoices);
    played_ = PlayHistory(kPlayedHistory);
  } else Log::Info("[Audio] playing on \"", backend_->name(), "\" with ", backend_->voiceCount(), " voices");

  // The tables follow the backend's own voice count, which need not be the number asked for.
  const int count = backend_->voiceCount();
  voices_.resize(static_cast<size_t>(count));
  free_.reserve(static_cast<size_t>(count));
  active_.reserve(static_cast<size_t>(count));
  // Pushed from high to low because slots are taken from the back: slot 0 goes out first.
  for (int slot = count - 1; slot >= 0; --slot) free_.push_back(slot);
  backend_->SetMasterGain(volume_);
}

AudioSystem::~AudioSystem() = default;

bool AudioSystem::silent() const { return backend_->silent(); }
const std::string& AudioSystem::deviceName() const { return backend_->name(); }

void AudioSystem::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->SetMasterGain(volume_);
}

void AudioSystem::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  backend_->SetDevicePaused(paused);
}

void AudioSystem::ClearPlayed() { played_.Clear(); }

// Unscaled, so the recorded times do not depend on the game's time scale.
float AudioSystem::Now() {
  Engine* e = Engine::TryGet();
  return e ? e->clock().unscaledTime() : 0.0f;
}

// --- Voices -----------------------------------------------------------------------------

int AudioSystem::SlotOf(VoiceId id) const {
  if (id == 0) return -1;
  // If the low bits are 0 the subtraction wraps to the largest value, which the range check
  // rejects.
  const uint32_t slot = (id & kSlotMask) - 1;
  if (slot >= voices_.size()) return -1;
  const Voice& v = voices_[slot];
  // A null owner marks a free slot; a different generation means the slot has since gone to
  // another sound.
  if (!v.owner || v.generation != (id >> kSlotBits)) return -1;
  return static_cast<int>(slot);
}

AudioSystem::VoiceId AudioSystem::StartVoice(AudioSource& owner, const AudioClip& clip, float volumeScale,
                                             bool oneShot, float offset) {
  // A new sound never displaces a playing one. The warning appears once, but each further refusal
  // still returns 0.
  if (free_.empty()) {
    if (!warnedBusy_) Log::Warning("[Audio] all ", voices_.size(), " voices are busy; \"", clip.path(), "\" is not played");
    warnedBusy_ = true;
    return 0;
  }
  // The slot stays on the free list until the backend has accepted the clip, so a failed start
  // only has to clear the owner.
  const int slot = free_.back();
  Voice& v = voices_[static_cast<size_t>(slot)];
  v.owner = &owner;
  v.clip = &clip;
  v.volumeScale = volumeScale;
  v.oneShot = oneShot;
  // Cleared so that this voice cannot update the record of the slot's previous sound.
  v.record = 0;

  Vec3 world;
  // Needs the owner, volume scale and one-shot flag set above, since the parameters are computed
  // from them.
  const audio::VoiceParams params = ParamsFor(v, CurrentListener(), world);
  if (!backend_->Start(slot, clip, params, offset)) {
    Log::Warning("[Audio] the device cannot play \"", clip.path(), "\"");
    v.owner = nullptr;
    return 0;
  }
  free_.pop_back();
  active_.push_back(slot);
  ++voicesStarted_;

  if (backend_->silent()) {
    PlayRecord r;
    r.clip = clip.path();
    // The volume as requested, before mute and distance; the gain below includes both.
    r.volume = std::clamp(owner.volume(), 0.0f, 1.0f) * std::max(volumeScale, 0.0f);
    r.pitch = params.pitch;
    r.loop = params.loop;
    r.oneShot = oneShot;
    r.position = r.lastPosition = world;
    r.gain = params.gain;
    r.startTime = Now();
    v.record = played_.Push(r);
  }
  return (v.generation << kSlotBits) | static_cast<uint32_t>(slot + 1);
}

// Only does the bookkeeping: the caller has already stopped the backend voice or found it ended.
// Moving to the next generation makes every id handed out for this sound stale.
void AudioSystem::Release(int slot, bool reachedEnd) {
  Voice& v = voices_[static_cast<size_t>(slot)];
  if (PlayRecord* r = RecordOf(v)) {
    r->stopTime = Now();
    r->reachedEnd = reachedEnd;
  }
  v.owner = nullptr;
  v.clip = nullptr;
  v.generation = (v.generation + 1) & kGenerationMask;
  // After 4194303 the counter wraps to 0, which is skipped.
  if (v.generation == 0) v.generation = 1;
  // Fills the gap with the last entry instead of shifting the rest, so the order of active_
  // changes. Loops that release while iterating must look at the same index again.
  auto it = std::find(active_.begin(), active_.end(), slot);
  if (it != active_.end()) {
    *it = active_.back();
    active_.pop_back();
  }
  free_.push_back(slot);
}

void AudioSystem::StopVoice(VoiceId id) {
  const int slot = SlotOf(id);
  if (slot < 0) return;
  backend_->Stop(slot);
  Release(slot, false);
}

void AudioSystem::PauseVoice(VoiceId id, bool paused) {
  const int slot = SlotOf(id);
  if (slot >= 0) backend_->Pause(slot, paused);
}

bool AudioSystem::IsPlaying(VoiceId id) const {
  const int slot = SlotOf(id);
  return slot >= 0 && backend_->State(slot) == audio::VoiceState::Playing;
}

float AudioSystem::VoiceTime(VoiceId id) const {
  const int slot = SlotOf(id);
  return slot >= 0 ? backend_->Offset(slot) : 0.0f;
}

void AudioSystem::SeekVoice(VoiceId id, float seconds) {
  const int slot = SlotOf(id);
  if (slot >= 0) backend_->Seek(slot, seconds);
}

void AudioSystem::StopOneShots(const AudioSource& owner) {
  // The index advances only past voices that stay, because a release puts an unvisited slot at i.
  for (size_t i = 0; i < active_.size();) {
    const int slot = active_[i];
    const Voice& v = voices_[static_cast<size_t>(slot)];
    if (v.owner != &owner || !v.oneShot) {
      ++i;
      continue;
    }
    backend_->Stop(slot);
    Release(slot, false);  // the last active slot moves to i
  }
}

void AudioSystem::PauseOneShots(const AudioSource& owner, bool paused) {
  // Pausing leaves active_ unchanged, so a plain loop will do here.
  for (const int slot : active_) {
    const Voice& v = voices_[static_cast<size_t>(slot)];
    if (v.owner == &owner && v.oneShot) backend_->Pause(slot, paused);
  }
}

bool AudioSystem::OneShotPlaying(const AudioSource& owner) const {
  return std::any_of(active_.begin(), active_.end(), [&](int slot) {
    const Voice& v = voices_[static_cast<size_t>(slot)];
    return v.owner == &owner && v.oneShot && backend_->State(slot) == audio::VoiceState::Playing;
  });
}

PlayRecord* AudioSystem::RecordOf(const Voice& voice) { return played_.Find(voice.record); }

// --- Placement --------------------------------------------------------------------------

audio::VoiceParams AudioSystem::ParamsFor(const Voice& voice, const ListenerPose& listener, Vec3& world) const {
  const AudioSource& s = *voice.owner;
  world = s.transform().position();
  // Moves the source into the listener's space, so the backend gets a direction as seen from the
  // listener. The rotation does not change the distance.
  const Vec3 relative = listener.inverseRotation * (world - listener.position);
  const float distance = glm::length(relative);
  const float blend = std::clamp(s.spatialBlend(), 0.0f, 1.0f);

  audio::VoiceParams p;
  // A source at the listener's position has no direction, and dividing by a distance near 0 would
  // give unusable values. Purely 2D sounds get the zero vector too.
  p.direction = blend > 0 && distance > 1e-4f ? relative / distance : Vec3(0, 0, 0);
  p.spread = 1 - blend;
  const float volume = std::clamp(s.volume(), 0.0f, 1.0f) * std::max(voice.volumeScale, 0.0f);
  // With volume 0.8, scale 0.5 and a distance gain of 0.6 the result is 0.24. The scale has no
  // upper limit, so a one-shot can exceed a gain of 1. Muting only zeroes the gain: the voice
  // keeps running and holding its slot.
  p.gain = s.mute() ? 0.0f : volume * s.DistanceGain(distance);
  p.pitch = std::max(s.pitch(), 0.01f);  // devices play forwards only
  // One-shots ignore the source's loop flag, so they end by themselves and give their slot back.
  p.loop = !voice.oneShot && s.loop();
  return p;
}

void AudioSystem::Refresh(int slot, const ListenerPose& listener) {
  Voice& v = voices_[static_cast<size_t>(slot)];
  Vec3 world;
  const audio::VoiceParams params = ParamsFor(v, listener, world);
  backend_->Set(slot, params);
  if (PlayRecord* r = RecordOf(v)) {
    r->lastPosition = world;
    r->gain = params.gain;
  }
}

AudioSystem::ListenerPose AudioSystem::CurrentListener() const {
  if (listeners_.empty()) return {};
  const Transform& t = listeners_.back()->transform();
  // The inverse turns world offsets into the listener's axes, as ParamsFor needs.
  return {t.position(), glm::inverse(t.rotation())};
}

void AudioSystem::AfterLateUpdate() {
  // Waits for the first frame update and is done once; later listeners sign in through OnEnable.
  if (!sweptListeners_) FindEarlyListeners();
  Engine* e = Engine::TryGet();
  // Comes before the state checks, so a voice that this step brings to its end is released in the
  // same frame. Unscaled time keeps sounds running at normal speed when game time is slowed.
  backend_->Advance(e ? e->clock().unscaledDeltaTime() : 0.0f);
  // After every move of the frame: voices that ended give their slot back, the others
  // follow their objects.
  const ListenerPose listener = CurrentListener();
  for (size_t i = 0; i < active_.size();) {
    const int slot = active_[i];
    if (backend_->State(slot) == audio::VoiceState::Stopped) {
      Release(slot, true);  // the last active slot moves to i
      continue;
    }
    Refresh(slot, listener);
    ++i;
  }
}

// --- Listeners --------------------------------------------------------------------------

void AudioSystem::AddListener(AudioListener& listener) {
  // The sweep can meet a listener that has already signed in. It keeps its place, which matters
  // because the last entry is the one that hears.
  if (std::find(listeners_.begin(), listeners_.end(), &listener) != listeners_.end()) return;
  listeners_.push_back(&listener);
  if (listeners_.size() > 1 && !warnedListeners_) {
    Log::Warning("[Audio] ", listeners_.size(), " audio listeners are enabled; the one on \"",
                 listener.object().name(), "\" hears");
    warnedListeners_ = true;
  }
}

// Does nothing for an absent listener, so disabling and then destroying one is fine. If the last
// entry goes, the one enabled before it hears again.
void AudioSystem::RemoveListener(AudioListener& listener) { std::erase(listeners_, &listener); }

void AudioSystem::FindEarlyListeners() {
  // Listeners enabled before this room was added could not sign in.
  sweptListeners_ = true;
  if (Engine* e = Engine::TryGet())
    for (AudioListener* l : e->FindObjectsOfType<AudioListener>())
      if (l->isActiveAndEnabled()) AddListener(*l);
}

}  // namespace engine
