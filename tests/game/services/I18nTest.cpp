#include "ServicesWorld.h"

#include "engine/ui/Text.h"
#include "game/services/i18n/I18nElement.h"
#include "game/services/i18n/I18nResourcesManager.h"

#include <fstream>

namespace servicestest {
namespace {

using game::I18nManager;

// Adds generated translation files and translated labels to the hub fixture.
class I18nTest : public HubTest {
protected:
  // A content folder with the game's hub and configuration and the given translation files
  // ("I18n/EN" -> text).
  std::filesystem::path Content(std::initializer_list<std::pair<std::string, std::string>> files) {
    const std::filesystem::path root = dir.path() / "content";
    // A second call in one test needs an empty tree: copy_file throws when its target exists, and
    // a leftover translation would join the new catalogue.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    for (const char* file : {"QVConfigData.asset.json", "QVManager.template.json"})
      std::filesystem::copy_file(std::filesystem::path(HS_CONTENT_DIR) / file, root / file);
    // I18n and I18nBase are not among the copied folders, so the catalogue holds just the files
    // passed in.
    for (const char* folder : {"Services", "UI", "Sprites", "Sounds"})
      std::filesystem::copy(std::filesystem::path(HS_CONTENT_DIR) / folder, root / folder,
                            std::filesystem::copy_options::recursive);
    for (auto& [path, text] : files) {
      // The paths come without extension: "I18n/EN" makes the folder I18n and then I18n/EN.json.
      // An ofstream creates no folders, so they must exist first.
      std::filesystem::create_directories((root / path).parent_path());
      std::ofstream(root / (path + ".json")) << text;
    }
    return root;
  }
  // EN, FR and DE (loaded DE, EN, FR), FR and DE completed by base files.
  std::filesystem::path SmallCatalogue() {
    // "base text" marks entries that the main file also has, so its appearance in a result means a
    // base file has overridden a translation.
    return Content({{"I18n/EN", R"({"NEXT": "Next", "PLAY": "Play"})"},
                    {"I18n/FR", R"({"PLAY": "Jouer"})"},
                    {"I18n/DE", R"({"NEXT": "Weiter", "PLAY": "Spielen"})"},
                    {"I18nBase/FR", R"({"NEXT": "Suivant", "PLAY": "base text"})"},
                    {"I18nBase/DE", R"({"NEXT": "base text"})"}});
  }
  std::string Stored() const { return store->GetString("LANGUAGE1", "<none>"); }

  engine::Text& MakeText(const std::string& key) {
    engine::Object* o = app->CreateObject("Label");
    // The object stays inactive until the key is in place, so the element starts with the key in
    // text.text and can replace it with the translation.
    o->SetActive(false);
    auto& text = o->AddComponent<engine::Text>();
    text.text = key;
    o->AddComponent<game::I18nElement>();
    o->SetActive(true);
    return text;
  }
};

TEST_F(I18nTest, TheFirstStartStoresTheDevicesLanguageAndLaterStartsKeepTheChoice) {
  struct Case {
    const char* device;
    const char* stored;
  };
  for (Case c : {Case{"ca", "ES"}, Case{"hi", "EN"}, Case{"fr_FR.UTF-8", "FR"}}) {
    SCOPED_TRACE(c.device);
    // The running engine and its store go before the file is removed. The next Launch() then finds
    // no stored language and takes the device's: "ca" gives ES, "hi" falls back to EN, and
    // "fr_FR.UTF-8" loses its region and encoding.
    app.reset();
    std::filesystem::remove(engine::PreferenceStore::FileIn(dir.path()));
    engine::Device::Configure({.language = c.device, .launchBrowser = false});
    Launch();
    EXPECT_EQ(Stored(), c.stored);
  }
  // The player's choice outlives a change of the device's language.
  i18n().SetLanguage("DE");
  engine::Device::Configure({.language = "it", .launchBrowser = false});
  Launch();
  EXPECT_EQ(Stored(), "DE");
  EXPECT_EQ(i18n().GetString("PLAY"), "SPIELEN");
}

TEST_F(I18nTest, DeviceLanguagesMapToTheirTranslation) {
  struct Case {
    const char* device;
    const char* code;
  };
  // Covers languages served by a neighbour's translation (eu and CA by ES, be and uk by RU), the
  // older codes IN and IW for id and he, upper-case input, and the EN fallback for an empty or
  // unknown language.
  for (Case c : {Case{"es", "ES"}, Case{"eu", "ES"}, Case{"CA", "ES"}, Case{"be", "RU"}, Case{"uk", "RU"},
                 Case{"id", "IN"}, Case{"he", "IW"}, Case{"zh", "ZH"}, Case{"nb", "NO"}, Case{"pt", "PT"},
                 Case{"tr", "TR"}, Case{"en", "EN"}, Case{"sw", "EN"}, Case{"", "EN"}, Case{"xyz", "EN"}})
    EXPECT_EQ(I18nManager::LanguageCodeFor(c.device), c.code) << c.device;
}

TEST_F(I18nTest, AForcedLanguageWinsOverTheStoredOne) {
  Launch();
  i18n().SetLanguage("DE");
  I18nManager::SetForcedLanguage("fr");
  Launch();
  EXPECT_EQ(i18n().GetLanguage(), "FR");
  EXPECT_EQ(i18n().GetString("PLAY"), "JOUER");
  EXPECT_EQ(Stored(), "DE") << "forced for one run, not stored";
  I18nManager::SetForcedLanguage("");
  Launch();
  EXPECT_EQ(i18n().GetLanguage(), "DE");
  // A choice the player makes in a forced run is theirs: shown and kept.
  I18nManager::SetForcedLanguage("fr");
  Launch();
  i18n().SetLanguage("DE");
  EXPECT_EQ(i18n().GetLanguage(), "DE");

  engine::Log::ClearHistory();
  I18nManager::SetForcedLanguage("not a language");
  EXPECT_EQ(I18nManager::forcedLanguage(), "");
  EXPECT_EQ(LogLines("not a language"), 1);
}

TEST_F(I18nTest, BaseFilesFillTheGapsAndNeverOverride) {
  Launch(SmallCatalogue());
  auto& rc = *i18n().i18NResourcesManager;
  EXPECT_EQ(rc.GetString("NEXT", "FR"), "Suivant") << "missing in FR, taken from its base";
  EXPECT_EQ(rc.GetString("PLAY", "FR"), "Jouer") << "the main file wins";
  EXPECT_EQ(rc.GetString("NEXT", "DE"), "Weiter");
  EXPECT_EQ(rc.GetString("PLAY", "EN"), "Play");
  // The order is by code, not the order in which the files were written, and NextLanguages() steps
  // through it.
  EXPECT_EQ(rc.languages(), (std::vector<std::string>{"DE", "EN", "FR"}));
}

TEST_F(I18nTest, AMissingTranslationAnswersTheKeyAndIsLoggedOnlyWhenTheLanguageHasATable) {
  Launch(SmallCatalogue());
  i18n().SetLanguage("FR");
  engine::Log::ClearHistory();
  EXPECT_EQ(i18n().GetString("SHOP"), "SHOP");
  EXPECT_EQ(LogLines("[QVManager.i18nManager] Couldn't find the FR translation for \"SHOP\""), 1);

  i18n().SetLanguage("JA");  // stored, but no table
  engine::Log::ClearHistory();
  EXPECT_EQ(i18n().GetString("Level"), "Level");
  EXPECT_EQ(i18n().GetString("PLAY"), "PLAY") << "the stored language, not the English fallback";
  EXPECT_EQ(engine::Log::History().size(), 0u);
  // With JA stored and no table for it, GetLanguage() and the flag fall back to EN, while
  // GetString() above answers the bare key.
  EXPECT_EQ(i18n().GetLanguage(), "EN");
  EXPECT_EQ(i18n().GetCurrentStrite(), app->resources().Load<engine::Texture>("Sprites/I18n/EN"));
}

TEST_F(I18nTest, NextLanguagesWrapsAndRefreshesEveryText) {
  Launch(SmallCatalogue());
  struct Case {
    const char* from;
    const char* to;
  };
  // FR is last and wraps round to DE; JA has no place in the list and also leads to its first
  // entry.
  for (Case c : {Case{"DE", "EN"}, Case{"EN", "FR"}, Case{"FR", "DE"}, Case{"JA", "DE"}}) {
    i18n().SetLanguage(c.from);
    i18n().NextLanguages();
    EXPECT_EQ(Stored(), c.to) << "from " << c.from;
  }

  i18n().SetLanguage("EN");
  engine::Text& next = MakeText("NEXT");
  engine::Text& play = MakeText("PLAY");
  EXPECT_EQ(next.text, "Next");
  int changes = 0;
  // Added after the loop, whose four steps would otherwise be counted too. NextLanguages() goes
  // from EN to FR, hence the French text.
  i18n().onChange.AddListener([&] {
    ++changes;
    EXPECT_EQ(play.text, "Jouer") << "texts are refreshed before the event";
  });
  i18n().NextLanguages();
  EXPECT_EQ(next.text, "Suivant");
  EXPECT_EQ(play.text, "Jouer");
  EXPECT_EQ(changes, 1);

  i18n().SetLanguage("DE");  // stored only: nothing refreshes
  EXPECT_EQ(next.text, "Suivant");
}

TEST_F(I18nTest, ElementsRegisterWhileTheyLiveAndOnlyWithAText) {
  Launch();
  // Counted relative to the launch, because the game's own content may have registered elements
  // already.
  const size_t before = i18n().elementCount();
  engine::Text& label = MakeText("SETTINGS");
  EXPECT_EQ(label.text, "Settings");
  EXPECT_EQ(i18n().elementCount(), before + 1);
  app->Destroy(&label.object());
  // The count is read after a full frame, once the destroyed label has gone.
  app->Tick(kFrame);
  EXPECT_EQ(i18n().elementCount(), before);

  engine::Log::ClearHistory();
  engine::Object* bare = app->CreateObject("NoText");
  bare->AddComponent<game::I18nElement>();
  EXPECT_EQ(LogLines("Text component not found for translation"), 1);
  EXPECT_EQ(i18n().elementCount(), before);
  // The history is not cleared again, so a count still at 1 shows that the refresh did not come
  // back to the element without a text.
  i18n().NextLanguages();
  EXPECT_EQ(LogLines("Text component not found for translation"), 1);
}

TEST_F(I18nTest, EveryLanguageOfTheGameHasItsFlag) {
  Launch();
  const auto languages = i18n().i18NResourcesManager->languages();
  // Without a lower bound, an empty catalogue would pass the loop with no flag checked.
  EXPECT_GE(languages.size(), 8u);
  for (const std::string& code : languages) {
    i18n().SetLanguage(code);
    EXPECT_NE(i18n().GetCurrentStrite(), nullptr) << code;
  }
}

}  // namespace
}  // namespace servicestest
