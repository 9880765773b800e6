#pragma once
// The translation catalogue: one table per language, read from the text resources of the
// "I18n" folder (named by language code, "EN"), each completed by the same-named file of
// "I18nBase" where it lacks a key. Languages keep their loading order.
#include "engine/render/Texture.h"
#include "game/services/hub/AResourcesManager.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

class I18nResourcesManager final : public AResourcesManager {
  HS_COMPONENT(I18nResourcesManager)
public:
  static constexpr const char* kFolder = "I18n";
  static constexpr const char* kBaseFolder = "I18nBase";
  static constexpr const char* kFlagFolder = "Sprites/I18n";

  using Strings = std::map<std::string, std::string, std::less<>>;
  // (language code, translations), in loading order.
  std::vector<std::pair<std::string, Strings>> i18ns;

  // The language's table; nullptr when there is none.
  const Strings* GetStrings(std::string_view lang) const;
  // The translation, or `key` itself (logged when the language has a table without it).
  std::string GetString(std::string_view key, std::string_view lang) const;
  // The flag picture "Sprites/I18n/<lang>"; nullptr when there is none.
  engine::Texture* GetSprite(std::string_view lang) const;
  std::vector<std::string> languages() const;

  // Reads the tables; later calls do nothing. A catalogue without the English table (the
  // one every other falls back on) is logged once.
  void Load();

  // A translation table from its text: a JSON object whose members are all strings. Anything
  // else is bad content: logged with `path`, and the members that are strings are still kept.
  static Strings ParseTable(std::string_view text, std::string_view path);

  void Awake() override;

  static void Reflect(engine::Reflector<I18nResourcesManager>& r) { AResourcesManager::Reflect(r); }

private:
  bool loaded_ = false;
};

}  // namespace game
