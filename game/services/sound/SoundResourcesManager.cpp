#include "game/services/sound/SoundResourcesManager.h"

namespace game {

HS_REGISTER_COMPONENT(SoundResourcesManager, -15)

namespace {
engine::AudioClip* Find(const std::map<std::string, engine::AudioClip*, std::less<>>& clips, std::string_view name) {
  auto it = clips.find(name);
  return it == clips.end() ? nullptr : it->second;
}
}  // namespace

void SoundResourcesManager::Awake() {
  AResourcesManager::Awake();
  Load();
}

void SoundResourcesManager::Load() {
  if (loaded_) return;
  loaded_ = true;
  for (auto& [name, clip] : LoadDictionary<engine::AudioClip>(kEffectsFolder)) effects[name] = clip;
  for (auto& [name, clip] : LoadDictionary<engine::AudioClip>(kMusicsFolder)) musics[name] = clip;
}

engine::AudioClip* SoundResourcesManager::GetEffect(std::string_view name) const { return Find(effects, name); }
engine::AudioClip* SoundResourcesManager::GetMusic(std::string_view name) const { return Find(musics, name); }

}  // namespace game
