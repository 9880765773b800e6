#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/level/ResourcesManager.h"
#include "game/persistence/DataManager.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

namespace persistencetest {

// A store of another format version, beside the game's.
class VersionTwoStore final : public game::ADataManager {
  HS_COMPONENT(VersionTwoStore)
public:
  // No prefix and version 2, so "LEVEL" is stored as "LEVEL2" next to the game's "LEVEL1".
  VersionTwoStore() : ADataManager("", 2) {}
};
HS_REGISTER_COMPONENT(VersionTwoStore, -1)

class PrefixedStore final : public game::ADataManager {
  HS_COMPONENT(PrefixedStore)
public:
  PrefixedStore() : ADataManager("QA_", 12) {}
};
HS_REGISTER_COMPONENT(PrefixedStore, -1)

// A catalogue whose first skin is "Hands".
class FakeCatalogue final : public game::ResourcesManager {
  HS_COMPONENT(FakeCatalogue)
public:
  // A fixed answer makes the default skin of a fresh install predictable.
  std::string FirstSkinLabel() const override { return "Hands"; }
};
HS_REGISTER_COMPONENT(FakeCatalogue, -1)

namespace {

using game::DataManager;
using game::KidSate;

class Progress : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::ClearHistory();
    store = &app.AddSystem(std::make_unique<engine::PreferenceStore>(engine::PreferenceStore::FileIn(dir.path())));
    engine::Object* o = app.CreateObject("Data");
    data = &o->AddComponent<DataManager>();
    game::QVBehaviour::RESOURCESMANAGER = &o->AddComponent<FakeCatalogue>();
  }
  void TearDown() override { engine::Log::SetEcho(true); }
  // Matches warnings only, by substring, so callers pass the stored key rather than the whole
  // message.
  bool Warned(const std::string& text) const {
    for (auto& line : engine::Log::History())
      if (line.level == engine::LogLevel::Warning && line.text.find(text) != std::string::npos) return true;
    return false;
  }

  testsupport::TempDir dir;
  engine::Engine app{{.contentDir = HS_TEST_DATA_DIR}};
  engine::PreferenceStore* store = nullptr;
  DataManager* data = nullptr;
};

// Three managers share one store and are kept apart by their key names alone. Prefix, key and
// version are joined without a separator: "QA_" + "LEVEL" + 12 gives "QA_LEVEL12".
TEST_F(Progress, StoredKeysArePrefixKeyAndVersion) {
  auto& other = app.CreateObject("v2")->AddComponent<VersionTwoStore>();
  auto& prefixed = app.CreateObject("qa")->AddComponent<PrefixedStore>();
  EXPECT_EQ(data->GetKey("LEVEL"), "LEVEL1");
  EXPECT_EQ(data->GetKey(std::string(DataManager::SKIN) + "Gold"), "SKINGold1");
  EXPECT_EQ(other.GetKey("LEVEL"), "LEVEL2");
  EXPECT_EQ(prefixed.GetKey("LEVEL"), "QA_LEVEL12");

  data->SetInt("LEVEL", 5);
  EXPECT_EQ(store->GetInt("LEVEL1", 0), 5);
  EXPECT_TRUE(data->HasKey("LEVEL"));
  EXPECT_FALSE(other.HasKey("LEVEL"));
  data->UnlockSkin("Gold");
  EXPECT_EQ(store->GetInt("SKINGold1", 0), 1);
}

TEST_F(Progress, BooleansAreOneAndZeroAndOnlyOneIsTrue) {
  // 2 is present but is not 1, so it reads as false even with a default of true; the default
  // counts only when the key is absent.
  store->SetInt("FLAG1", 2);
  EXPECT_FALSE(data->GetBool("FLAG", true));
  EXPECT_TRUE(data->GetBool("ABSENT", true));
  EXPECT_FALSE(data->GetBool("ABSENT", false));
  data->SetBool("FLAG", true);
  EXPECT_EQ(data->GetInt("FLAG", 0), 1);
  data->SetBool("FLAG", false);
  // The default of 7 tells a stored 0 apart from a missing key.
  EXPECT_EQ(data->GetInt("FLAG", 7), 0);
}

TEST_F(Progress, DeleteAllEmptiesEveryStoreOnlyWhenForced) {
  data->SetInt("LEVEL", 3);
  store->SetInt("QV_PLAYER_LAUNCH_COUNT1", 4);  // the services layer's key
  data->DeleteAll(false);
  EXPECT_TRUE(data->HasKey("LEVEL"));
  // Forced deletion clears the whole store, including keys this manager never wrote.
  data->DeleteAll(true);
  EXPECT_FALSE(data->HasKey("LEVEL"));
  EXPECT_FALSE(store->HasKey("QV_PLAYER_LAUNCH_COUNT1"));
}

TEST_F(Progress, AFreshInstallStartsAtLevelOneWithTheFirstSkin) {
  EXPECT_EQ(data->GetLevel(), 1);
  EXPECT_EQ(data->GetSkin(), "Hands");
  EXPECT_FALSE(data->HasKidHugeKey());
  EXPECT_EQ(data->GetMapID(), 0);
  EXPECT_FALSE(data->IsForceMap());

  EXPECT_FALSE(data->IsUnlockSkin("X"));
  EXPECT_EQ(store->GetInt("SKINHands1", 0), 1) << "asking writes the first skin's flag";
  EXPECT_TRUE(data->IsUnlockSkin("Hands"));

  // NextLevel both returns and stores the new level: an absent level counts as 1, so 2 is written.
  EXPECT_EQ(data->NextLevel(), 2);
  EXPECT_EQ(store->GetInt("LEVEL1", 0), 2);
  data->SetSkin("Gold");
  EXPECT_EQ(data->GetSkin(), "Gold");
}

TEST_F(Progress, KidRecordsAreStoredAsCompactJsonInPlacementOrder) {
  const std::vector<KidSate> kids{{4, 17, false}, {5, 3, true}};
  data->SetKidHuge(kids);
  // The exact text pins the field names, their order and the lack of spaces.
  EXPECT_EQ(store->GetString("KIDS_HUGE1"),
            R"([{"skinId":4,"spotId":17,"haveBeenFound":false},{"skinId":5,"spotId":3,"haveBeenFound":true}])");
  EXPECT_TRUE(data->HasKidHugeKey());
  EXPECT_EQ(data->GetKidHuge(), kids);

  // Names match without regard to case; unknown names are skipped, missing ones default.
  store->SetString("KIDS_HUGE1", R"([{"SKINID":1,"spotid":2,"HaveBeenFound":true,"extra":9},{"spotId":6}])");
  // The first record ignores "extra"; the second has only a spot, so its skin becomes 0 and its
  // found flag false.
  EXPECT_EQ(data->GetKidHuge(), (std::vector<KidSate>{{1, 2, true}, {0, 6, false}}));
}

TEST_F(Progress, NullOrAnEmptyListIsNoMapInProgress) {
  data->SetKidHuge({});
  // The key exists here while HasKidHugeKey says no: that method asks for a usable, non-empty
  // list, not for the key's presence.
  EXPECT_TRUE(data->HasKey(DataManager::KIDS_HUGE));
  EXPECT_FALSE(data->HasKidHugeKey());
  store->SetString("KIDS_HUGE1", "null");
  EXPECT_FALSE(data->HasKidHugeKey());
  EXPECT_TRUE(data->GetKidHuge().empty());
}

TEST_F(Progress, AHandEditedRecordListIsLoggedAndReadAsAbsent) {
  // In order: cut-off JSON, an object instead of a list, a field of the wrong type, elements that
  // are not records, empty text and plain words.
  for (const char* bad : {R"([{"skinId":4,)", R"({"skinId":4})", R"([{"skinId":"four"}])", "[1,2]", "", "nonsense"}) {
    SCOPED_TRACE(bad);
    // Cleared for each value, so a warning left by the previous one cannot satisfy the check.
    engine::Log::ClearHistory();
    store->SetString("KIDS_HUGE1", bad);
    EXPECT_FALSE(data->HasKidHugeKey());
    EXPECT_TRUE(data->GetKidHuge().empty());
    EXPECT_TRUE(Warned("KIDS_HUGE1"));
  }
  store->SetInt("KIDS_HUGE1", 3);  // not even text
  EXPECT_FALSE(data->HasKidHugeKey());
}

TEST_F(Progress, AStoredListLongerThanAnyMapIsRefusedAndTheMapStartsFresh) {
  struct Case { const char* what; size_t kids; bool kept; };
  // The bound is inclusive. The refused lists hold well-formed records, so length alone decides.
  const Case cases[] = {{"at the bound", DataManager::kMaxStoredKids, true},
                        {"one past the bound", DataManager::kMaxStoredKids + 1, false},
                        {"about 10 MB of valid records", 200'000, false}};
  for (const Case& c : cases) {
    store->SetString("KIDS_HUGE1", engine::DumpJson(engine::Json(std::vector<engine::Json>(
                                       c.kids, engine::Json{{"skinId", 1}, {"spotId", 2}, {"haveBeenFound", false}}))));
    EXPECT_EQ(data->GetKidHuge().size(), c.kept ? c.kids : 0u) << c.what;
    EXPECT_EQ(data->HasKidHugeKey(), c.kept) << c.what;
  }
  int warnings = 0;
  for (auto& line : engine::Log::History())
    warnings += line.level == engine::LogLevel::Warning && line.text.find("KIDS_HUGE1") != std::string::npos;
  // Two refused lists, each read by two calls, make four refusals but one warning.
  EXPECT_EQ(warnings, 1) << "the refusal is said once in a run";
}

TEST_F(Progress, AnUnusableStoredValueIsReportedOnceHoweverOftenItIsRead) {
  store->SetString("KIDS_HUGE1", "[{\"skinId\":");
  for (int read = 0; read < 9; ++read) (void)data->HasKidHugeKey();
  int warnings = 0;
  for (auto& line : engine::Log::History())
    if (line.level == engine::LogLevel::Warning && line.text.find("KIDS_HUGE1") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
}

TEST_F(Progress, TheLevelIsAtLeastOneAndStopsAtTheLargest) {
  // The cases share one store, and each setter overwrites what the previous case left there.
  struct Case { const char* what; std::function<void()> store; int level, next; };
  const Case cases[] = {
      {"zero", [&] { store->SetInt("LEVEL1", 0); }, 1, 2},
      {"negative", [&] { store->SetInt("LEVEL1", -40); }, 1, 2},
      {"text", [&] { store->SetString("LEVEL1", "12"); }, 1, 2},
      {"the largest", [&] { store->SetInt("LEVEL1", INT_MAX); }, INT_MAX, INT_MAX},
  };
  for (const Case& c : cases) {
    c.store();
    EXPECT_EQ(data->GetLevel(), c.level) << c.what;
    // At INT_MAX the level stays put, since adding one would overflow a signed int. The read that
    // follows proves the result was stored.
    EXPECT_EQ(data->NextLevel(), c.next) << c.what;
    EXPECT_EQ(data->GetLevel(), c.next) << c.what;
  }
}

TEST_F(Progress, ResettingTheMapInProgressKeepsTheMapIndex) {
  data->SetKidHuge({{1, 1, false}});
  data->SetMapID(4);
  data->SetForceMap(true);
  data->SetNightMode(true);
  // Drops the kid list and the forced-map flag together; the map index and the night flag survive.
  data->ResetKidsHuge();
  EXPECT_FALSE(data->HasKey(DataManager::KIDS_HUGE));
  EXPECT_FALSE(data->IsForceMap());
  EXPECT_EQ(data->GetMapID(), 4);
  EXPECT_EQ(store->GetInt("NIGHT1", 0), 1);
}

}  // namespace
}  // namespace persistencetest
