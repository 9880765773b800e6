#include "game/services/i18n/I18nManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/ui/UiSystem.h"
#include "game/services/hub/QVDataManager.h"
#include "game/services/hub/QVManager.h"
#include "game/services/i18n/I18nResourcesManager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace game {

HS_REGISTER_COMPONENT(I18nManager, -14)

namespace {

std::string& Forced() {
  static std::string forced;
  return forced;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Device languages (ISO 639-1, with the older codes some systems still report) and the
// code of the translation they read. Anything else reads English.
constexpr std::array<std::pair<std::string_view, std::string_view>, 47> kDeviceLanguages{{
    {"af", "AF"}, {"ar", "AR"}, {"bg", "BG"}, {"cs", "CS"}, {"da", "DA"}, {"de", "DE"},
    {"el", "EL"}, {"en", "EN"}, {"hi", "EN"}, {"es", "ES"}, {"eu", "ES"}, {"ca", "ES"},
    {"et", "ET"}, {"fi", "FI"}, {"fo", "FO"}, {"fr", "FR"}, {"hu", "HU"}, {"id", "IN"},
    {"in", "IN"}, {"is", "IS"}, {"it", "IT"}, {"he", "IW"}, {"iw", "IW"}, {"ja", "JA"},
    {"ko", "KO"}, {"lt", "LT"}, {"lv", "LV"}, {"nl", "NL"}, {"no", "NO"}, {"nb", "NO"},
    {"nn", "NO"}, {"pl", "PL"}, {"pt", "PT"}, {"ro", "RO"}, {"ru", "RU"}, {"be", "RU"},
    {"uk", "RU"}, {"sh", "SH"}, {"sr", "SH"}, {"hr", "SH"}, {"sk", "SK"}, {"sl", "SL"},
    {"sv", "SV"}, {"th", "TH"}, {"tr", "TR"}, {"vi", "VI"}, {"zh", "ZH"},
}};

}  // namespace

void I18nManager::Reflect(engine::Reflector<I18nManager>& r) {
  BaseManager::Reflect(r);
  r.Field("i18NResourcesManager", &I18nManager::i18NResourcesManager);
}

void I18nManager::SetForcedLanguage(std::string_view codeOrLocale) {
  if (codeOrLocale.empty()) {
    Forced().clear();
    return;
  }
  // "fr", "FR" and "fr_FR.UTF-8" all name French.
  std::string code = engine::Device::LanguageCode(codeOrLocale);
  if (code.size() != 2) {
    engine::Log::Error("[QVManager.i18nManager] \"", codeOrLocale, "\" is not a language code; not forced");
    Forced().clear();
    return;
  }
  Forced() = Upper(code);
}

const std::string& I18nManager::forcedLanguage() { return Forced(); }

std::string I18nManager::LanguageCodeFor(std::string_view deviceLanguage) {
  std::string lower(deviceLanguage);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (auto& [device, code] : kDeviceLanguages)
    if (device == lower) return std::string(code);
  return kDefaultLanguage;
}

void I18nManager::Awake() {
  BaseManager::Awake();
  if (QVManager* hub = qvManager()) hub->i18nManager = this;
  if (!i18NResourcesManager) i18NResourcesManager = GetComponentInChildren<I18nResourcesManager>(true);
  if (!i18NResourcesManager) engine::Log::Error("[QVManager.i18nManager] no translation catalogue; texts stay untranslated");
  else i18NResourcesManager->Load();
  InitLanguage();
  ShowTextsIn(StoredLanguage());
}

std::string I18nManager::LanguageTag(std::string_view code) {
  // The table's codes are the old ISO 639 ones for Hebrew and Indonesian.
  if (code == "IW") return "he";
  if (code == "IN") return "id";
  std::string tag(code);
  std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return tag;
}

void I18nManager::ShowTextsIn(std::string_view code) {
  // Shaping and the fonts' fallback order follow the language the texts are in.
  if (auto* ui = engine().GetSystem<engine::UiSystem>()) ui->fonts().SetLanguage(LanguageTag(code));
}

void I18nManager::InitLanguage() {
  QVManager* hub = qvManager();
  QVDataManager* data = hub ? hub->dataManager.get() : nullptr;
  if (!data) {
    engine::Log::Error("[QVManager.i18nManager] no data store; the language is not stored");
    return;
  }
  // A forced language is for this run only: the stored one stays for the next.
  if (!Forced().empty() || data->HasLanguage()) return;
  // Stored even when no table exists for it: the player's device decides once.
  data->SetLanguage(LanguageCodeFor(engine::Device::systemLanguage()));
}

std::string I18nManager::StoredLanguage() const {
  if (!Forced().empty()) return Forced();
  QVManager* hub = qvManager();
  return hub && hub->dataManager ? hub->dataManager->GetLanguage() : std::string(kDefaultLanguage);
}

std::string I18nManager::GetString(std::string_view key) const {
  if (!i18NResourcesManager) return std::string(key);
  std::string text = i18NResourcesManager->GetString(key, StoredLanguage());
  return text.empty() ? std::string(key) : text;
}

std::string I18nManager::GetLanguage() const {
  std::string stored = StoredLanguage();
  if (i18NResourcesManager && i18NResourcesManager->GetStrings(stored)) return stored;
  return kDefaultLanguage;
}

void I18nManager::SetLanguage(std::string_view lang) {
  Forced().clear();  // the player's own choice wins over the run's, and is kept
  QVManager* hub = qvManager();
  if (hub && hub->dataManager) hub->dataManager->SetLanguage(lang);
  ShowTextsIn(lang);
}

void I18nManager::NextLanguages() {
  // The languages that have a table.
  const std::vector<std::string> codes =
      i18NResourcesManager ? i18NResourcesManager->languages() : std::vector<std::string>{};
  if (codes.empty()) return;  // nothing to switch to
  // The one after the stored language; the last wraps to the first. The stored code is
  // looked up, not GetLanguage(): a stored language without a table selects the first one
  // rather than the one after "EN".
  auto at = std::find(codes.begin(), codes.end(), StoredLanguage());
  const size_t i = at == codes.end() ? codes.size() - 1 : static_cast<size_t>(at - codes.begin());
  ChooseLanguage(codes[(i + 1) % codes.size()]);
}

void I18nManager::ChooseLanguage(std::string_view lang) {
  SetLanguage(lang);
  // Every text follows. Elements may go while texts refresh: walk a copy.
  std::erase_if(_elements, [](const engine::Ref<LocalizedText>& e) { return !e; });
  const auto elements = _elements;
  for (const auto& element : elements)
    if (element) element->UpdateText();
  // Then the listeners hear of it.
  onChange.Invoke();
}

engine::Texture* I18nManager::GetCurrentStrite() const {
  return i18NResourcesManager ? i18NResourcesManager->GetSprite(GetLanguage()) : nullptr;
}

void I18nManager::AddElement(LocalizedText* element) {
  if (!element) return;
  if (std::find(_elements.begin(), _elements.end(), element) == _elements.end()) _elements.emplace_back(element);
}

void I18nManager::DelElement(LocalizedText* element) {
  std::erase_if(_elements, [element](const engine::Ref<LocalizedText>& e) { return !e || e.get() == element; });
}

}  // namespace game
