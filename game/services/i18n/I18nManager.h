#pragma once
// Localization: chooses the language (the device's on the first start, then the player's
// stored choice), answers text lookups and cycles through the languages, refreshing every
// registered text.
#include "engine/core/Event.h"
#include "engine/render/Texture.h"
#include "game/services/hub/BaseManager.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

class I18nResourcesManager;

// A text the manager refreshes on a language switch, seen from the manager: the
// I18nElement the content places registers itself as one, so the manager never names it.
class LocalizedText : public BaseManager {
public:
  virtual void UpdateText() = 0;
};

class I18nManager final : public BaseManager {
  HS_COMPONENT(I18nManager)
public:
  static constexpr const char* kDefaultLanguage = "EN";

  engine::Ref<I18nResourcesManager> i18NResourcesManager;
  // Raised after NextLanguages switched the language.
  engine::Event<> onChange;

  // A language forced for this run (the app's --lang); empty: the stored or device one.
  // Read when the manager wakes, which stores it as the player's choice.
  static void SetForcedLanguage(std::string_view codeOrLocale);
  static const std::string& forcedLanguage();

  // The code for a device language (ISO 639-1, any case: "ca", "pt"); "EN" when unlisted.
  static std::string LanguageCodeFor(std::string_view deviceLanguage);

  // The translation in the stored language, or `key`.
  std::string GetString(std::string_view key) const;
  // The stored language if the catalogue has it, else "EN".
  std::string GetLanguage() const;
  // Stores the choice; nothing is refreshed.
  void SetLanguage(std::string_view lang);
  // The next language of the catalogue (the last wraps to the first); refreshes the texts.
  void NextLanguages();
  // Switches to `lang` (a code of the catalogue) and refreshes the texts, as NextLanguages
  // does for the next one: what a list of languages calls.
  void ChooseLanguage(std::string_view lang);
  // The BCP 47 tag texts in the language are shaped with: "IW" is "he", "JA" is "ja".
  static std::string LanguageTag(std::string_view code);
  // The flag picture of GetLanguage(); nullptr when there is none.
  engine::Texture* GetCurrentStrite() const;

  void AddElement(LocalizedText* element);
  void DelElement(LocalizedText* element);
  size_t elementCount() const { return _elements.size(); }

  void Awake() override;

  static void Reflect(engine::Reflector<I18nManager>& r);

private:
  void InitLanguage();
  void ShowTextsIn(std::string_view code);
  // The run's language: a forced one, else the stored one.
  std::string StoredLanguage() const;

  std::vector<engine::Ref<LocalizedText>> _elements;
};

}  // namespace game
