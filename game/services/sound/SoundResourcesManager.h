#pragma once
// The clip catalogue of the sound manager: every clip of "Sounds/Effects" and of
// "Sounds/Musics", keyed by clip name, loaded once when it wakes.
#include "engine/audio/AudioClip.h"
#include "game/services/hub/AResourcesManager.h"

#include <map>
#include <string>
#include <string_view>

namespace game {

class SoundResourcesManager final : public AResourcesManager {
  HS_COMPONENT(SoundResourcesManager)
public:
  static constexpr const char* kEffectsFolder = "Sounds/Effects";
  static constexpr const char* kMusicsFolder = "Sounds/Musics";

  std::map<std::string, engine::AudioClip*, std::less<>> effects;
  std::map<std::string, engine::AudioClip*, std::less<>> musics;

  // nullptr when the catalogue has no clip of that name.
  engine::AudioClip* GetEffect(std::string_view name) const;
  engine::AudioClip* GetMusic(std::string_view name) const;

  // Fills both maps; later calls do nothing.
  void Load();
  bool loaded() const { return loaded_; }

  void Awake() override;

  static void Reflect(engine::Reflector<SoundResourcesManager>& r) { AResourcesManager::Reflect(r); }

private:
  bool loaded_ = false;
};

}  // namespace game
