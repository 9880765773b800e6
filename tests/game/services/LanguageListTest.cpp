#include "ServicesWorld.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/i18n/I18nElement.h"
#include "game/services/i18n/I18nResourcesManager.h"
#include "game/services/i18n/LanguageList.h"

namespace servicestest {
namespace {

class LanguageListTest : public HubTest {
protected:
  // The list as the settings panel holds it, over the game's own catalogue and cell.
  game::LanguageList& MakeList() {
    engine::Object* root = app->CreateObject("LanguageList");
    root->SetActive(false);
    engine::Object* grid = app->CreateObject("Grid", root);
    auto& list = root->AddComponent<game::LanguageList>();
    list.content = engine::Ref<engine::Object>(root);
    list.grid = engine::Ref<engine::Object>(grid);
    list.bClose = engine::Ref<engine::Button>(&root->AddComponent<engine::Button>());
    list.pLanguage = engine::TemplateRef("UI/LanguageCell", app->resources().Load<engine::Template>("UI/LanguageCell"));
    return list;
  }
  engine::Object* Cell(game::LanguageList& list, const char* code) {
    for (const auto& child : list.grid->children())
      if (child->name() == code) return child.get();
    return nullptr;
  }
  template <class T> static T* Part(engine::Object& cell, const char* name) {
    for (T* part : cell.GetComponentsInChildren<T>(true))
      if (part->object().name() == name) return part;
    return nullptr;
  }
};

TEST_F(LanguageListTest, EveryLanguageIsOneTapAwayAndTheTapSwitchesEveryText) {
  Launch();
  engine::Object* label = app->CreateObject("Label");
  auto& text = label->AddComponent<engine::Text>();
  text.text = "PLAY";
  label->AddComponent<game::I18nElement>();
  game::LanguageList& list = MakeList();
  int changes = 0;
  i18n().onChange.AddListener([&] { ++changes; });
  list.Show();
  Run(kFrame);
  ASSERT_TRUE(list.shown());

  // One cell per language of the catalogue, in its order, with its flag and its own name.
  const std::vector<std::string> codes = i18n().i18NResourcesManager->languages();
  ASSERT_EQ(codes.size(), 36u);
  EXPECT_EQ(list.codes(), codes);
  ASSERT_EQ(list.grid->children().size(), codes.size());
  engine::Object* japanese = Cell(list, "JA");
  ASSERT_NE(japanese, nullptr);
  EXPECT_EQ(Part<engine::Text>(*japanese, "Name")->text, "日本語");
  EXPECT_NE(Part<engine::Image>(*japanese, "Flag")->sprite.get(), nullptr);
  EXPECT_EQ(Part<engine::Text>(*Cell(list, "IW"), "Name")->text, "עברית");

  // A tap on Japanese: stored, every text in Japanese, the list closed, one change raised.
  japanese->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(store->GetString("LANGUAGE1", ""), "JA");
  EXPECT_EQ(text.text, "あそぶ");
  EXPECT_FALSE(list.shown());
  EXPECT_EQ(changes, 1);

  // The backdrop closes it and changes nothing; opening it again builds no second grid.
  list.Show();
  Run(kFrame);
  list.bClose->onClick.Invoke();
  EXPECT_FALSE(list.shown());
  EXPECT_EQ(store->GetString("LANGUAGE1", ""), "JA");
  EXPECT_EQ(changes, 1);
  list.Show();
  EXPECT_EQ(list.grid->children().size(), codes.size());
}

}  // namespace
}  // namespace servicestest
