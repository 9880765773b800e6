#pragma once
// Sound effects by clip name, optionally riding a moving object and optionally looping,
// with one reusable audio source per effect key and a minimum replay interval in game time;
// and one music source that the ads pause and resume. Effects and music obey the player's
// switches (QVDataManager) and the configuration's master switches.
//
//   QVMANAGER->soundManager->PlayEffect("Door", 1, random.Range(0.8f, 1.2f));
//   QVMANAGER->soundManager->PlayEffect("taunt", 0.9f, 1, &kid.object(), 100);
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "game/services/hub/BaseManager.h"
#include "game/services/sound/SoundEffectSetup.h"

#include <concepts>
#include <map>
#include <string>
#include <string_view>

namespace game {

class SoundElement;
class SoundResourcesManager;

class SoundManager final : public BaseManager {
  HS_COMPONENT(SoundManager)
public:
  static constexpr float kDefaultDelta = 0.03f;
  static constexpr float kDefaultMusicVolume = 0.5f;

  // Template of a SoundElement with its preconfigured source (roll-off curve included).
  engine::TemplateRef pfSoundElement;

  // 1: a one-shot at normal pitch.
  void PlayEffect(std::string_view song, float volume = 1, std::string_view key = "", float delta = kDefaultDelta);
  // 2: with a pitch.
  void PlayEffect(std::string_view song, float volume, float pitch, std::string_view key = "",
                  float delta = kDefaultDelta);
  // 3: looping or not. `loop` must be a real bool, so a key given as text never lands here.
  template <std::same_as<bool> B>
  void PlayEffect(std::string_view song, float volume, float pitch, B loop, std::string_view key = "",
                  float delta = kDefaultDelta) {
    Play(song, {.delta = delta, .key = std::string(key), .volume = volume, .pitch = pitch, .loop = loop});
  }
  // 4: riding `spacialParent`, heard up to `spacialMaxDistance`.
  template <std::same_as<bool> B = bool>
  void PlayEffect(std::string_view song, float volume, float pitch, engine::Object* spacialParent,
                  float spacialMaxDistance, B loop = false, std::string_view key = "", float delta = kDefaultDelta) {
    Play(song, {.delta = delta, .key = std::string(key), .volume = volume, .pitch = pitch, .loop = loop,
                .spacialParent = spacialParent, .spacialMaxDistance = spacialMaxDistance});
  }
  // The common play step of every overload.
  void Play(std::string_view song, const SoundEffectSetup& setup);

  // Looping effects only.
  void PauseEffect(std::string_view key);
  void UnPauseEffect(std::string_view key);
  void StopEffect(std::string_view key);
  // nullptr (logged) for a key that has no element.
  engine::AudioSource* GetEffectAudioSource(std::string_view key);
  // Catalogue lookups; nullptr for a name that is not there.
  engine::AudioClip* GetEffectAudioClip(std::string_view name) const;
  engine::AudioClip* GetMusicAudioClip(std::string_view name) const;

  // Music allowed by the configuration and by the player.
  bool CanMusic() const;
  void PlayMusic(std::string_view song, float volume = kDefaultMusicVolume);
  void PauseMusic();
  // Resumes only while music is allowed.
  void UnPauseMusic();
  void StopMusic();
  // Follows the player's music switch (the settings panel calls it after a toggle); a
  // music refused while music was off starts now.
  void CheckStartStopMusic();

  // The element of an effect key, if any (tests and tools look at it).
  SoundElement* FindElement(std::string_view effectKey) const;
  size_t elementCount() const { return _effects.size(); }
  engine::AudioSource* musicSource() const { return _audioSourceMusics.get(); }
  SoundResourcesManager* resources() const;

  void Awake() override;

  static void Reflect(engine::Reflector<SoundManager>& r);

private:
  bool CanEffect() const;
  void DropDestroyedElements();
  SoundElement* CreateElement(const std::string& effectKey, std::string_view song);

  engine::Ref<engine::AudioSource> _audioSourceMusics;
  std::map<std::string, engine::Ref<SoundElement>, std::less<>> _effects;
  engine::Ref<SoundResourcesManager> _rc;
  // A music asked for while music was off; it starts when the player switches music on.
  std::string _pendingMusic;
  float _pendingMusicVolume = kDefaultMusicVolume;
};

}  // namespace game
