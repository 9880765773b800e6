#include "game/services/i18n/I18nResourcesManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

#include <optional>

namespace game {

HS_REGISTER_COMPONENT(I18nResourcesManager, -15)

I18nResourcesManager::Strings I18nResourcesManager::ParseTable(std::string_view text, std::string_view path) {
  Strings strings;
  std::string error;
  const std::optional<engine::Json> json = engine::ParseJson(text, &error);
  if (!json || !json->is_object()) {
    engine::Log::Error("[QVManager.i18nManager] \"", path, "\" is not a JSON object of texts",
                       json ? std::string() : " (" + error + ")");
    return strings;
  }
  for (auto& [key, value] : json->items()) {
    if (value.is_string()) strings.emplace(key, value.get<std::string>());
    else engine::Log::Error("[QVManager.i18nManager] \"", path, "\": \"", key, "\" is not a text");
  }
  return strings;
}

void I18nResourcesManager::Awake() {
  AResourcesManager::Awake();
  Load();
}

void I18nResourcesManager::Load() {
  if (loaded_) return;
  loaded_ = true;
  auto& resources = engine().resources();
  // Languages come in the order of loading: the folder's, by name.
  for (auto& [code, asset] : LoadDictionary<engine::TextAsset>(kFolder)) {
    Strings strings = ParseTable(asset->text(), asset->path());
    // The base file fills the gaps and never overrides the language's own texts.
    const std::string basePath = std::string(kBaseFolder) + "/" + code;
    if (resources.Exists<engine::TextAsset>(basePath))
      if (engine::TextAsset* base = resources.Load<engine::TextAsset>(basePath))
        for (auto& [key, text] : ParseTable(base->text(), base->path())) strings.try_emplace(key, text);
    i18ns.emplace_back(code, std::move(strings));
  }
  if (!GetStrings("EN"))
    engine::Log::Error("[QVManager.i18nManager] no English table (", kFolder,
                       "/EN.json) in the content: texts without a translation show their keys");
}

const I18nResourcesManager::Strings* I18nResourcesManager::GetStrings(std::string_view lang) const {
  for (auto& [code, strings] : i18ns)
    if (code == lang) return &strings;
  return nullptr;
}

std::string I18nResourcesManager::GetString(std::string_view key, std::string_view lang) const {
  const Strings* strings = GetStrings(lang);
  if (!strings) return std::string(key);
  if (auto it = strings->find(key); it != strings->end()) return it->second;
  if (!strings->empty())
    engine::Log::Error("[QVManager.i18nManager] Couldn't find the ", lang, " translation for \"", key, "\"");
  return std::string(key);
}

engine::Texture* I18nResourcesManager::GetSprite(std::string_view lang) const {
  const std::string path = std::string(kFlagFolder) + "/" + std::string(lang);
  auto& resources = engine().resources();
  return resources.Exists<engine::Texture>(path) ? resources.Load<engine::Texture>(path) : nullptr;
}

std::vector<std::string> I18nResourcesManager::languages() const {
  std::vector<std::string> codes;
  codes.reserve(i18ns.size());
  for (auto& [code, strings] : i18ns) codes.push_back(code);
  return codes;
}

}  // namespace game
