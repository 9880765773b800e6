// The catalogue: numbered kid models and skins from a small fixture content folder, the
// kid hand-out cycle over the game's own models, the selected skin and the loading log.
#include "LevelWorld.h"

#include "engine/physics/CapsuleCollider.h"
#include "game/level/Skin.h"
#include "game/services/hub/QVConfig.h"
#include "game/services/hub/QVManager.h"

#include <gtest/gtest.h>

namespace leveltest {
namespace {

// A small folder with deliberate mistakes in its numbering; worlds built without it use the game's
// own content.
const std::string kFixtureContent = std::string(HS_TEST_DATA_DIR) + "/data";

TEST(Catalogue, NumberingStopsAtTheFirstGap) {
  LevelWorld w(1, kFixtureContent);
  w.BuildMain();
  // Kids/Kid0, Kid1 and Kid3: Kid3 is never reached.
  ASSERT_EQ(w.catalogue->_kids.size(), 2u);
  // IDs are positions in the list, so 2 is one past the end and gives null, as does -1.
  EXPECT_EQ(w.catalogue->GetKidFromId(0)->object().name(), "Kid0");
  EXPECT_EQ(w.catalogue->GetKidFromId(1)->object().name(), "Kid1");
  EXPECT_EQ(w.catalogue->GetKidFromId(2), nullptr);
  EXPECT_EQ(w.catalogue->GetKidFromId(-1), nullptr);
  // Kid1 carries skinId 5 by mistake: a restored kid is fetched by position, so that wins.
  EXPECT_EQ(w.catalogue->GetKidFromId(1)->kidSate.skinId, 1);
  // The mismatch is corrected and also logged, so whoever edits the content can find the wrong
  // number.
  EXPECT_TRUE(w.Logged("must equal its index"));
  // Skins/Skin2 exists but is no skin: the skins end there.
  ASSERT_EQ(w.catalogue->skins.size(), 2u);
  EXPECT_EQ(w.catalogue->FirstSkinLabel(), "Hands");
  // Models are patterns, never live kids.
  EXPECT_FALSE(w.catalogue->GetKidFromId(0)->object().activeInHierarchy());
  EXPECT_FALSE(w.catalogue->GetKidFromId(0)->awoken());
}

TEST(Catalogue, GetKidCyclesFromItsStartIndex) {
  LevelWorld w;
  w.BuildMain();
  ASSERT_GE(w.catalogue->_kids.size(), 6u);
  const int count = static_cast<int>(w.catalogue->_kids.size());
  for (int i = 0; i < count; ++i) EXPECT_EQ(w.catalogue->GetKidFromId(i)->kidSate.skinId, i);
  // The counter is static and outlives a world, so the test sets it itself. With six models it
  // starts at 4 and hands out 4, 5, 0, 1: the wrap comes after the last model.
  game::ResourcesManager::_kidId = count - 2;
  std::vector<int> handedOut;
  for (int i = 0; i < 4; ++i) handedOut.push_back(w.catalogue->GetKid()->kidSate.skinId);
  EXPECT_EQ(handedOut, (std::vector<int>{count - 2, count - 1, 0, 1}));
}

TEST(Catalogue, ConsecutiveMapsContinueTheCycle) {
  LevelWorld w;
  w.BuildMain(1);
  // Three placeholders at level 1 are all filled, so the map takes models 1, 2 and 3 and leaves
  // the counter at 4 for the next map.
  game::ResourcesManager::_kidId = 1;
  w.BuildMap({.placeholders = 3});
  w.Frame();
  std::vector<int> skins;
  for (auto& k : w.map->kidsInMap) skins.push_back(k->kidSate.skinId);
  EXPECT_EQ(skins, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(game::ResourcesManager::_kidId, 4);
}

TEST(Catalogue, EveryGameKidModelIsComplete) {
  LevelWorld w;
  w.BuildMain();
  // Counts the men so that the bounds after the loop prove the set has both kinds, without fixing
  // how many of each.
  int men = 0;
  for (auto& model : w.catalogue->_kids) {
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->kidSprite) << model->object().name() << " has a portrait";
    EXPECT_NE(model->GetComponentInChildren<engine::Animator>(true), nullptr);
    EXPECT_NE(model->GetComponentInChildren<engine::CapsuleCollider>(true), nullptr);
    men += model->_isMan ? 1 : 0;
  }
  EXPECT_GT(men, 0);
  EXPECT_LT(men, static_cast<int>(w.catalogue->_kids.size()));
}

TEST(Catalogue, SelectedSkinOrTheFirstOne) {
  struct Case {
    const char* stored;  // nullptr: nothing stored
    const char* label;
  };
  // A stored label that matches no skin, such as one since taken out of the content, must give the
  // first skin and not null.
  for (const Case& c : {Case{nullptr, "Hands"}, Case{"Gold", "Gold"}, Case{"Removed", "Hands"}}) {
    LevelWorld w(1, kFixtureContent);
    w.BuildMain();
    // Skipped for the null row, so the key is really absent there and not just empty.
    if (c.stored) w.data->SetSkin(c.stored);
    ASSERT_NE(w.catalogue->GetSkin(), nullptr);
    EXPECT_EQ(w.catalogue->GetSkin()->label, c.label) << (c.stored ? c.stored : "(none)");
  }
}

TEST(Catalogue, EmptyCatalogueHandsOutNothing) {
  // The folder does not exist, so no model or skin is found. Callers must cope with null from both
  // getters.
  LevelWorld w(1, std::string(HS_TEST_DATA_DIR) + "/no-such-content");
  w.BuildMain();
  EXPECT_EQ(w.catalogue->GetKid(), nullptr);
  EXPECT_EQ(w.catalogue->GetSkin(), nullptr);
  EXPECT_EQ(w.catalogue->FirstSkinLabel(), "");
  // Two placeholders are waiting, yet the map starts without kids and says why in the log.
  w.BuildMap({.placeholders = 2});
  w.Frame();
  EXPECT_TRUE(w.map->kidsInMap.empty());
  EXPECT_TRUE(w.Logged("kid catalogue is empty"));
}

TEST(Catalogue, LoadingIsLoggedOnlyWhenTheConfigurationAsksForIt) {
  for (bool on : {false, true}) {
    LevelWorld w(1, kFixtureContent);
    // The hub has to exist with its categories set before the main scene is built, because the
    // catalogue loads, and logs, during that build.
    engine::Object* hubObject = w.e.CreateObject("QVManager");
    game::QVManager& hub = hubObject->AddComponent<game::QVManager>();
    hub.config().activeLogs = on ? game::QVLogCategories::ResourceLoad : game::QVLogCategories::None;
    w.BuildMain();
    // Checked both ways: the line must appear when asked for and be absent otherwise.
    EXPECT_EQ(w.Logged("[QV - Ressource Loader] [Kids/Kid] : 2 Kid load !"), on);
    EXPECT_EQ(w.Logged("[QV - Ressource Loader] [Skins/Skin] : 2 Skin load !"), on);
    hub.config().activeLogs = game::QVLogCategories::None;  // the defaults are shared
  }
}

}  // namespace
}  // namespace leveltest
