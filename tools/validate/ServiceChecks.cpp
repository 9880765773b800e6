// Checks of what the services layer reads from the content: the sound effects the game
// asks for by name (game/core's list of them), the translation keys of the texts, and the
// fonts the texts name.
#include "tools/validate/Checks.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Font.h"
#include "game/core/SoundEffects.h"
#include "game/services/i18n/I18nManager.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace tools {

namespace {

namespace fs = std::filesystem;

// A content whose hub carries a sound manager is a game that plays the effects.
bool HasSoundManager(const Content& content) {
  for (const LoadedTree& tree : content.templates) {
    if (tree.path != "QVManager") continue;
    return tree.source.dump().find("\"SoundManager\"") != std::string::npos;
  }
  return false;
}

// Calls `visit(node, component)` for every component of the built tree.
template <class Visit> void ForEachComponent(const engine::Json& node, Visit&& visit) {
  if (!node.is_object()) return;
  if (auto comps = node.find("components"); comps != node.end() && comps->is_array())
    for (const engine::Json& c : *comps) visit(node, c);
  if (auto children = node.find("children"); children != node.end() && children->is_array())
    for (const engine::Json& child : *children) ForEachComponent(child, visit);
}

// The keys of a translation file; nothing (and a problem) when it is not an object of texts.
std::set<std::string> ReadKeys(const fs::path& file, const std::string& relative, std::vector<Problem>& problems) {
  std::set<std::string> keys;
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  const engine::Json json = engine::Json::parse(text.str(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    problems.push_back({relative, "is not a JSON object of texts"});
    return keys;
  }
  for (auto& [key, value] : json.items()) {
    if (value.is_string()) keys.insert(key);
    else problems.push_back({relative, "\"" + key + "\" is not a text"});
  }
  return keys;
}

}  // namespace

void CheckSoundEffects(const Content& content, std::vector<Problem>& problems) {
  if (!HasSoundManager(content)) return;
  const fs::path folder = content.dir / "Sounds" / "Effects";
  for (std::string_view name : game::effect::kAll) {
    const std::string base(name);
    if (fs::exists(folder / (base + ".wav")) || fs::exists(folder / (base + ".ogg"))) continue;
    problems.push_back({"Sounds/Effects", "the game plays \"" + base + "\", which is not there"});
  }
}

void CheckTranslationKeys(const Content& content, std::vector<Problem>& problems) {
  // Every language: its own keys and those its base file adds.
  std::map<std::string, std::set<std::string>> languages;
  const fs::path folder = content.dir / "I18n";
  if (fs::is_directory(folder)) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().extension() != ".json") continue;
      const std::string code = entry.path().stem().string();
      std::set<std::string> keys = ReadKeys(entry.path(), "I18n/" + code + ".json", problems);
      const fs::path base = content.dir / "I18nBase" / (code + ".json");
      if (fs::exists(base)) keys.merge(ReadKeys(base, "I18nBase/" + code + ".json", problems));
      languages[code] = std::move(keys);
    }
  }

  if (!languages.empty() && !languages.contains(game::I18nManager::kDefaultLanguage))
    problems.push_back({"I18n/" + std::string(game::I18nManager::kDefaultLanguage) + ".json",
                        "is missing: every language falls back on English, and without it players see raw keys"});

  // Every language speaks the same keys as English: a missing one shows the raw key to a
  // player, a stray one is a typo or a key the game no longer asks for.
  if (auto english = languages.find(game::I18nManager::kDefaultLanguage); english != languages.end()) {
    for (auto& [code, keys] : languages) {
      const std::string file = "I18n/" + code + ".json";
      for (const std::string& key : english->second)
        if (!keys.contains(key)) problems.push_back({file, "has no translation for \"" + key + "\""});
      for (const std::string& key : keys)
        if (!english->second.contains(key)) problems.push_back({file, "\"" + key + "\" is not an English key"});
    }
  }

  for (auto* list : {&content.scenes, &content.templates}) {
    for (const LoadedTree& tree : *list) {
      std::set<std::string> reported;
      ForEachComponent(tree.built, [&](const engine::Json& node, const engine::Json& component) {
        if (component.value("type", "") != "I18nElement") return;
        std::string key;
        for (const engine::Json& other : node["components"])
          if (other.value("type", "") == "Text") key = other["fields"].value("text", "");
        if (key.empty()) {
          const std::string name = node.value("name", "");
          problems.push_back({tree.file, engine::Log::Join("\"", name, "\" translates a text it does not have")});
          return;
        }
        if (languages.empty() && reported.insert("").second)
          problems.push_back({tree.file, "texts are translated but the content has no I18n files"});
        for (auto& [code, keys] : languages)
          if (!keys.contains(key) && reported.insert(code + key).second)
            problems.push_back({tree.file, "key \"" + key + "\" has no " + code + " translation"});
      });
    }
  }
}

void CheckFonts(const Content& content, std::vector<Problem>& problems) {
  // The content's own fonts and those the build cuts from the Noto families.
  std::vector<fs::path> dirs = engine::FontLibrary::DefaultDirectories();
  dirs.push_back(content.dir / "Fonts");
  const auto exists = [&](const std::string& name) {
    for (const fs::path& dir : dirs)
      if (fs::exists(dir / (name + ".ttf")) || fs::exists(dir / (name + ".otf"))) return true;
    return false;
  };
  for (auto* list : {&content.scenes, &content.templates}) {
    for (const LoadedTree& tree : *list) {
      std::set<std::string> reported;
      ForEachComponent(tree.built, [&](const engine::Json&, const engine::Json& component) {
        if (component.value("type", "") != "Text") return;
        const auto fields = component.find("fields");
        const std::string font = fields != component.end() && fields->is_object()
                                     ? fields->value("font", std::string(engine::FontLibrary::kDefaultFont))
                                     : std::string(engine::FontLibrary::kDefaultFont);
        if (!exists(font) && reported.insert(font).second)
          problems.push_back({tree.file, "a text names the font \"" + font + "\", which the game does not ship"});
      });
    }
  }
}


void CheckRequiredReferences(const Content& content, std::vector<Problem>& problems) {
  for (const LoadedTree& scene : content.scenes) {
    ForEachComponent(scene.built, [&](const engine::Json& node, const engine::Json& component) {
      const std::string typeName = component.value("type", "");
      const engine::TypeInfo* type = engine::TypeRegistry::Find(typeName);
      if (!type) return;  // reported by the build check
      const auto fields = component.find("fields");
      for (const engine::FieldInfo& field : type->fields) {
        if (!field.required) continue;
        const bool empty = fields == component.end() || !fields->contains(field.name) || (*fields)[field.name].is_null() ||
                           (*fields)[field.name] == "";
        if (empty)
          problems.push_back({scene.file, engine::Log::Join("\"", node.value("name", ""), "\" ", typeName, ".",
                                                            field.name, " is required and empty")});
      }
    });
  }
}

}  // namespace tools
