#include "game/services/sound/SoundManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/services/hub/QVConfig.h"
#include "game/services/hub/QVDataManager.h"
#include "game/services/hub/QVManager.h"
#include "game/services/sound/SoundElement.h"
#include "game/services/sound/SoundResourcesManager.h"

namespace game {

HS_REGISTER_COMPONENT(SoundManager, -10)

namespace {
constexpr const char* kEffectNotFound = "[SOUNDMANAGER] EFFECT NOT FOUND ";
constexpr const char* kNotLooping = "[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING ";
constexpr const char* kMusicNotFound = "[SOUNDMANAGER] MUSIC NOT FOUND ";
}  // namespace

void SoundManager::Reflect(engine::Reflector<SoundManager>& r) {
  BaseManager::Reflect(r);
  r.Field("pfSoundElement", &SoundManager::pfSoundElement);
}

void SoundManager::Awake() {
  BaseManager::Awake();
  if (QVManager* hub = qvManager()) hub->soundManager = this;
  engine::Object* holder = engine().CreateObject("SoundResourcesManager", &object());
  _rc = &holder->AddComponent<SoundResourcesManager>();
  _rc->Load();  // at once, whether or not the new component has woken yet
  if (!pfSoundElement) engine::Log::Warning("[SOUNDMANAGER] no sound element template; effects play on plain sources");
}

SoundResourcesManager* SoundManager::resources() const { return _rc.get(); }

bool SoundManager::CanEffect() const {
  QVManager* hub = qvManager();
  if (!hub || !hub->config().SoundEffect) return false;
  return hub->dataManager && hub->dataManager->GetSoundEffect();
}

bool SoundManager::CanMusic() const {
  QVManager* hub = qvManager();
  if (!hub || !hub->config().SoundMusic) return false;
  return hub->dataManager && hub->dataManager->GetSoundMusic();
}

void SoundManager::DropDestroyedElements() {
  std::erase_if(_effects, [](const auto& entry) { return !entry.second || !entry.second->audioSource; });
}

SoundElement* SoundManager::FindElement(std::string_view effectKey) const {
  auto it = _effects.find(effectKey);
  if (it == _effects.end()) return nullptr;
  SoundElement* element = it->second.get();
  return element && element->audioSource ? element : nullptr;
}

SoundElement* SoundManager::CreateElement(const std::string& effectKey, std::string_view song) {
  engine::Object* made = nullptr;
  if (pfSoundElement) made = engine().Instantiate(*pfSoundElement.get(), &object());
  if (!made) made = engine().CreateObject("SoundElement", &object());
  made->SetName("AudioSourceEffects-" + std::string(song));
  SoundElement* element = made->GetComponent<SoundElement>();
  if (!element) element = &made->AddComponent<SoundElement>();
  if (!element->audioSource) {
    engine::AudioSource* source = made->GetComponent<engine::AudioSource>();
    if (!source) source = &made->AddComponent<engine::AudioSource>();
    element->audioSource = source;
  }
  element->audioSource->SetPlayOnAwake(false);
  const engine::Handle mine = element->handle();
  element->onDestroyAction.AddListener(this, [this, effectKey, mine] {
    auto it = _effects.find(effectKey);
    // Only the entry of this element: a newer one may already stand under the key.
    if (it != _effects.end() && it->second.handle() == mine) _effects.erase(it);
  });
  _effects[effectKey] = element;
  return element;
}

void SoundManager::PlayEffect(std::string_view song, float volume, std::string_view key, float delta) {
  Play(song, {.delta = delta, .key = std::string(key), .volume = volume});
}

void SoundManager::PlayEffect(std::string_view song, float volume, float pitch, std::string_view key, float delta) {
  Play(song, {.delta = delta, .key = std::string(key), .volume = volume, .pitch = pitch});
}

void SoundManager::Play(std::string_view song, const SoundEffectSetup& setup) {
  // Forget elements whose source has gone with its object.
  DropDestroyedElements();
  // Switched off: dropped before any lookup, silently.
  if (!CanEffect()) return;
  // The clip, by name.
  engine::AudioClip* clip = _rc ? _rc->GetEffect(song) : nullptr;
  if (!clip) {
    engine::Log::Error(kEffectNotFound, song);
    return;
  }
  // One element per effect and key.
  std::string effectKey(song);
  effectKey += setup.key;
  // At most one start per key within `delta` seconds of game time.
  const float now = engine().clock().time();
  SoundElement* element = FindElement(effectKey);
  if (element && now < element->time) return;
  // A new key gets its element.
  if (!element) element = CreateElement(effectKey, song);
  // The next start allowed, then this start's volume and pitch.
  element->time = now + setup.delta;
  engine::AudioSource& source = *element->audioSource;
  source.SetVolume(setup.volume);
  source.SetPitch(setup.pitch);
  // Ride the parent; the template's roll-off curve stays on the source.
  if (setup.spacialParent) {
    element->object().SetParent(setup.spacialParent, false);
    element->transform().SetLocalPosition({0, 0, 0});
    source.SetMaxDistance(setup.spacialMaxDistance);
    source.SetSpatialBlend(1);
  }
  // A looping effect owns the source; a one-shot shares it.
  if (setup.loop) {
    source.SetClip(clip);
    source.SetLoop(true);
    source.Play();
  } else {
    source.PlayOneShot(clip);
  }
}

void SoundManager::PauseEffect(std::string_view key) {
  if (!_effects.contains(key)) return;
  SoundElement* element = FindElement(key);
  if (element && element->audioSource->loop()) element->audioSource->Pause();
  else engine::Log::Error(kNotLooping, key);
}

void SoundManager::UnPauseEffect(std::string_view key) {
  if (!_effects.contains(key)) return;
  SoundElement* element = FindElement(key);
  if (element && element->audioSource->loop()) element->audioSource->UnPause();
  else engine::Log::Error(kNotLooping, key);
}

void SoundManager::StopEffect(std::string_view key) {
  if (SoundElement* element = FindElement(key)) element->audioSource->Stop();
  else engine::Log::Error(kEffectNotFound, key);
}

engine::AudioSource* SoundManager::GetEffectAudioSource(std::string_view key) {
  if (SoundElement* element = FindElement(key)) return element->audioSource.get();
  engine::Log::Error(kEffectNotFound, key);
  return nullptr;
}

engine::AudioClip* SoundManager::GetEffectAudioClip(std::string_view name) const {
  return _rc ? _rc->GetEffect(name) : nullptr;
}

engine::AudioClip* SoundManager::GetMusicAudioClip(std::string_view name) const {
  return _rc ? _rc->GetMusic(name) : nullptr;
}

void SoundManager::PlayMusic(std::string_view song, float volume) {
  // Music switched off plays nothing, but is remembered: switching music on in the
  // settings starts it then, rather than only at the next launch.
  if (!CanMusic()) {
    _pendingMusic.assign(song);
    _pendingMusicVolume = volume;
    return;
  }
  _pendingMusic.clear();
  // The music source is made on the first play.
  if (!_audioSourceMusics) {
    engine::Object* holder = engine().CreateObject("AudioSourceMusics", &object());
    auto& source = holder->AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetLoop(true);
    _audioSourceMusics = &source;
  }
  // The clip, by name, replaces what was playing.
  engine::AudioClip* clip = GetMusicAudioClip(song);
  if (!clip) {
    engine::Log::Error(kMusicNotFound, song);
    return;
  }
  _audioSourceMusics->SetClip(clip);
  _audioSourceMusics->SetVolume(volume);
  _audioSourceMusics->Play();
}

void SoundManager::PauseMusic() {
  if (_audioSourceMusics) _audioSourceMusics->Pause();
}

void SoundManager::UnPauseMusic() {
  if (_audioSourceMusics && CanMusic()) _audioSourceMusics->UnPause();
}

void SoundManager::StopMusic() {
  if (_audioSourceMusics) _audioSourceMusics->SetClip(nullptr);
}

void SoundManager::CheckStartStopMusic() {
  QVManager* hub = qvManager();
  const bool musicOn = hub && hub->dataManager && hub->dataManager->GetSoundMusic();
  if (!_audioSourceMusics) {
    if (musicOn && !_pendingMusic.empty()) PlayMusic(std::string(_pendingMusic), _pendingMusicVolume);
    return;
  }
  if (musicOn) _audioSourceMusics->UnPause();
  else _audioSourceMusics->Pause();
}

}  // namespace game
