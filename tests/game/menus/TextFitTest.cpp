// Every translated text of every language, drawn in the box the real layout gives it on a
// phone: no word is broken across lines and no glyph leaves the box.
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Overlay2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/QVBehaviour.h"
#include "game/services/i18n/I18nElement.h"
#include "game/services/i18n/I18nManager.h"
#include "game/services/i18n/LanguageList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Table = std::map<std::string, std::string>;

std::map<std::string, Table> Translations() {
  std::map<std::string, Table> languages;
  for (const auto& entry : fs::directory_iterator(fs::path(HS_CONTENT_DIR) / "I18n")) {
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    Table& table = languages[entry.path().stem().string()];
    const engine::Json json = engine::Json::parse(text.str());
    for (auto it = json.begin(); it != json.end(); ++it) table[it.key()] = it.value().get<std::string>();
  }
  return languages;
}

struct Screen {
  int width, height;
};

class TextFit : public ::testing::TestWithParam<Screen> {
protected:
  TextFit() : e({.contentDir = HS_CONTENT_DIR, .seed = 1}) {
    engine::Log::SetEcho(false);
    engine::Screen::Set(GetParam().width, GetParam().height, 420);
    game::QVBehaviour::ClearRegistry();
    ui = &e.AddSystem(std::make_unique<engine::UiSystem>());
  }
  ~TextFit() override {
    e.Shutdown();
    game::QVBehaviour::ClearRegistry();
    engine::Overlay2D::Get().Clear();
    engine::Log::SetEcho(true);
  }

  // Every translated text of the game's screens, each with the key it shows (and what the
  // code puts after it), as the real layouts place them under a canvas like the main scene's.
  struct Placed {
    engine::Text* text;
    std::string key, suffix, where;
  };
  std::vector<Placed> PlaceScreens() {
    engine::Object* canvasObject = e.CreateObject("Canvas");
    canvasObject->AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 1;
    canvasObject->AddComponent<engine::Canvas>();
    std::vector<Placed> placed;
    for (const auto& entry : fs::directory_iterator(fs::path(HS_CONTENT_DIR) / "UI")) {
      const std::string file = entry.path().filename().string();
      if (!file.ends_with(".template.json")) continue;
      const std::string path = "UI/" + file.substr(0, file.size() - std::string(".template.json").size());
      const auto* tmpl = e.resources().Load<engine::Template>(path);
      engine::Object* root = tmpl ? e.Instantiate(*tmpl, canvasObject) : nullptr;
      if (!root) continue;
      for (game::I18nElement* element : root->GetComponentsInChildren<game::I18nElement>(true))
        if (auto* t = element->object().GetComponent<engine::Text>()) placed.push_back({t, t->text, "", path});
      // A cell of the language list: each language's name, in its own words.
      if (path == "UI/LanguageCell")
        for (engine::Text* t : root->GetComponentsInChildren<engine::Text>(true))
          placed.push_back({t, game::LanguageList::kNameKey, "", path});
      // The slate's level line: the word the code looks up, then the level.
      if (path == "UI/MenuArdoise")
        for (engine::Text* t : root->GetComponentsInChildren<engine::Text>(true))
          if (t->object().name() == "tLevelCount") placed.push_back({t, "LEVEL", " 128", path});
    }
    return placed;
  }

  engine::Engine e;
  engine::UiSystem* ui = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Phones, TextFit, ::testing::Values(Screen{540, 960}, Screen{1080, 1920}, Screen{800, 600}),
                         [](const auto& screen) {
                           return std::to_string(screen.param.width) + "x" + std::to_string(screen.param.height);
                         });

TEST_P(TextFit, EveryTranslationKeepsItsWordsWholeAndInsideItsBox) {
  const std::vector<Placed> placed = PlaceScreens();
  ASSERT_GT(placed.size(), 20u);
  e.Tick(1.0f / 60);
  ui->LayOutHidden();  // the screens' widgets are laid out where they show, hidden ones too
  engine::Overlay2D overlay;
  for (const auto& [code, table] : Translations()) {
    ui->fonts().SetLanguage(game::I18nManager::LanguageTag(code));
    for (const Placed& p : placed) {
      auto it = table.find(p.key);
      ASSERT_NE(it, table.end()) << code << " lacks " << p.key;
      engine::Text& t = *p.text;
      t.text = it->second + p.suffix;
      auto* rect = t.rectTransform();
      ASSERT_NE(rect, nullptr) << p.where << ": " << p.key;
      auto* canvas = t.object().GetComponentInParent<engine::Canvas>();
      engine::UiDrawContext ctx{overlay, ui->fonts(), canvas ? canvas->scaleFactor() : 1.0f};
      t.color.a = 1;
      t.Draw(ctx, rect->rect());
      const std::string what = code + " \"" + t.text + "\" in " + p.where + "/" + t.object().name();
      // Whole words: every line after the first starts where a line may start.
      for (size_t l = 1; l < t.lineCount(); ++l)
        EXPECT_TRUE(t.CanBreakBefore(t.lineSpan(l).begin)) << what << ": line " << l << " starts mid-word";
      // Every glyph inside the box, to a pixel of the raster.
      const float pixel = 1.0f / ctx.canvasScale;
      const engine::Rect& box = t.box();
      for (const auto& q : t.glyphQuads()) {
        const bool inside = q.local.min.x >= box.min.x - pixel && q.local.max.x <= box.max.x + pixel &&
                            q.local.min.y >= box.min.y - pixel && q.local.max.y <= box.max.y + pixel;
        if (!inside) {
          ADD_FAILURE() << what << ": a glyph leaves its box (" << box.size().x << " x " << box.size().y << ")";
          break;
        }
      }
    }
  }
}

}  // namespace
