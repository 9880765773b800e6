// The map coming alive: how many kids a fresh map gets, a map in progress brought back,
// stale records, the spot draw, and the win once the last kid has gone.
#include "LevelWorld.h"

#include "engine/audio/AudioClip.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/hub/QVManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace leveltest {

// Stands in for the slate: counts the map's live kids later in the frame they are placed in.
class SlateProbe final : public engine::Component {
  HS_COMPONENT(SlateProbe)
public:
  Map* map = nullptr;
  size_t liveSeen = 0;
  // LateUpdate comes after the map's start in the same frame, yet before objects marked for
  // destruction go. The count is kept from the first frame that has kids, so later frames cannot
  // lower it.
  void LateUpdate() override {
    if (liveSeen > 0 || !map) return;
    for (auto& k : map->kidsInMap) liveSeen += k ? 1 : 0;
  }
};
HS_REGISTER_COMPONENT(SlateProbe, 0)

namespace {

// One row of the table: the layout, the level and the set of possible results.
struct CountCase {
  int placeholders;
  int level;
  std::set<int> counts;  // every count a draw may give, and each must show up
};

class PlacementCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(PlacementCount, FollowsPlaceholdersAndLevel) {
  const CountCase c = GetParam();
  std::set<int> seen;
  // A fresh seed per world; twelve are enough to bring out each count in the set, such as both 6
  // and 7 for eight placeholders.
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    LevelWorld w(seed);
    w.BuildMain(c.level);
    MapLayout layout;
    layout.placeholders = c.placeholders;
    // Two spots more than placeholders, so a shortage of spots can never be what limits the count.
    layout.spots.assign(c.placeholders + 2, HideType::StandUp);
    w.BuildMap(layout);
    w.Frame();  // the map starts and places its kids; placeholders go at the end of the frame

    const int placed = static_cast<int>(w.map->kidsInMap.size());
    EXPECT_TRUE(c.counts.count(placed)) << "seed " << seed << ": " << placed << " kids";
    seen.insert(placed);
    EXPECT_EQ(w.kids->childCount(), static_cast<size_t>(placed)) << "placeholders are gone, kids stay";
    ASSERT_EQ(w.map->KidSates().size(), static_cast<size_t>(placed));
    // The first placeholders get the kids, each on its own spot, recorded in order.
    std::set<int> spots;
    for (int i = 0; i < placed; ++i) {
      Kid* kid = w.map->kidsInMap[i].get();
      ASSERT_NE(kid, nullptr);
      // Placeholders stand 2 units apart along x, so kid i at x = 2i proves that the first ones
      // were used, in order.
      EXPECT_NEAR(kid->transform().position().x, 2.0f * i, 1e-4f);
      EXPECT_EQ(w.map->KidSates()[i], kid->kidSate);
      EXPECT_TRUE(w.map->_spots[kid->kidSate.spotId]->occupied);
      EXPECT_EQ(kid->SpotKid(), w.map->_spots[kid->kidSate.spotId].get());
      spots.insert(kid->kidSate.spotId);
    }
    // A set drops duplicates, so a size equal to the kid count means that no two kids share a
    // spot.
    EXPECT_EQ(spots.size(), static_cast<size_t>(placed));
    EXPECT_EQ(w.map->SpotOccupied().size(), static_cast<size_t>(placed));
  }
  // Equality works both ways: no count outside the set, and none in it left unseen.
  EXPECT_EQ(seen, c.counts);
}

INSTANTIATE_TEST_SUITE_P(Levels, PlacementCount,
                         ::testing::Values(CountCase{3, 5, {3}},      // fewer than 4: every placeholder
                                           CountCase{4, 5, {3}},      // [4 - 1, 4)
                                           CountCase{4, 2, {4}},      // levels 1 and 2 fill every one
                                           CountCase{8, 3, {6, 7}}),  // [8 - 2, 8)
                         [](const ::testing::TestParamInfo<CountCase>& p) {
                           return "placeholders" + std::to_string(p.param.placeholders) + "_level" +
                                  std::to_string(p.param.level);
                         });

TEST(MapStart, RegistersItselfAndPlacesTheSeeker) {
  LevelWorld w;
  w.BuildMain();
  // Moved away first, so that standing at the start position can only come from the map.
  w.character->transform().SetPosition({5, 5, 5});
  w.BuildMap({});
  w.map->startPos->transform().SetPositionAndRotation({1, 0, -4}, engine::math::FromEuler({0, 90, 0}));
  w.Frame();
  EXPECT_EQ(w.game->map.get(), w.map);
  EXPECT_NEAR(glm::distance(w.character->transform().position(), engine::Vec3(1, 0, -4)), 0, 1e-4f);
  EXPECT_NEAR(w.character->transform().eulerAngles().y, 90, 1e-3f);
  EXPECT_EQ(w.map->_spots.size(), 5u);
}

TEST(MapRestore, BringsBackTheStoredKidsAndDropsTheFoundOnesAtTheEndOfTheFrame) {
  LevelWorld w;
  w.BuildMain(5);
  // Model, spot and found flag. The order is mixed on purpose, and the found kids are at indexes 1
  // and 3, between the others, so a restore that closed up the gaps would be noticed.
  const std::vector<KidSate> stored{{4, 6, false}, {1, 2, true}, {0, 0, false}, {5, 7, true}, {2, 3, false}};
  w.data->SetKidHuge(stored);
  MapLayout layout;
  layout.placeholders = 6;
  layout.spots.assign(8, HideType::Crouch);
  w.BuildMap(layout);

  w.Frame();
  ASSERT_EQ(w.map->kidsInMap.size(), 5u) << "one kid per record; the sixth placeholder stays empty";
  EXPECT_EQ(w.map->KidSates(), stored);
  std::vector<Kid*> live = w.LiveKids();
  EXPECT_EQ(live.size(), 3u) << "found kids are destroyed as they are placed";
  EXPECT_EQ(w.kids->childCount(), 3u);
  for (size_t i = 0; i < stored.size(); ++i) {
    Spot* spot = w.map->_spots[stored[i].spotId].get();
    // A found kid gives its spot back, while its entry in the occupied list below stays, so that
    // list keeps one entry per record.
    EXPECT_EQ(spot->occupied, !stored[i].haveBeenFound) << "record " << i;
    EXPECT_EQ(w.map->SpotOccupied()[i].get(), spot);
    // References to found kids are empty by now, so only the live ones are compared.
    if (Kid* kid = w.map->kidsInMap[i].get()) {
      EXPECT_EQ(kid->kidSate, stored[i]);
      EXPECT_EQ(kid->SpotKid(), spot);
      // Position follows the record's index and not the count of live kids: record 2 stands at x =
      // 4 although record 1 has gone.
      EXPECT_NEAR(kid->transform().position().x, 2.0f * i, 1e-4f) << "at placeholder " << i;
    }
  }
  EXPECT_EQ(w.data->GetKidHuge(), stored) << "a restore changes nothing stored";
}

TEST(MapRestore, FoundKidsAreStillThereForTheRestOfTheStartFrame) {
  LevelWorld w;
  w.BuildMain();
  w.data->SetKidHuge({{0, 0, true}, {1, 1, false}});
  w.BuildMap({});
  SlateProbe& slate = w.e.CreateObject("Slate")->AddComponent<SlateProbe>();
  slate.map = w.map;
  w.Frame();
  // Two even though one record is marked found: the destruction waits for the end of the frame, so
  // code that runs later in the start frame can still read that kid.
  EXPECT_EQ(slate.liveSeen, 2u) << "the slate is built with the found kid still there";
  EXPECT_EQ(w.LiveKids().size(), 1u);
}

TEST(MapRestore, SkipsRecordsWhoseModelOrSpotIsGone) {
  LevelWorld w;
  w.BuildMain(5);
  // Records 1 and 2 are unusable, one by its model and the other by its spot. Of the two that
  // remain, the last is already found, which leaves two entries and one live kid.
  w.data->SetKidHuge({{1, 0, false}, {99, 1, false}, {2, 50, false}, {3, 2, true}});
  w.BuildMap({.placeholders = 4});
  w.Frame();
  EXPECT_TRUE(w.Logged("names kid model 99"));
  EXPECT_TRUE(w.Logged("names spot 50"));
  ASSERT_EQ(w.map->kidsInMap.size(), 2u);
  EXPECT_EQ(w.map->KidSates(), (std::vector<KidSate>{{1, 0, false}, {3, 2, true}})) << "records stay paired with the kids";
  EXPECT_EQ(w.LiveKids().size(), 1u);
  EXPECT_EQ(w.LiveKids()[0]->kidSate.skinId, 1);
  // The rest of the map plays: the live kid runs off and hides.
  w.Play();
  w.Step(3.2f);
  EXPECT_TRUE(w.LiveKids()[0]->_isHidden);
}

TEST(MapRestore, AMapWithNoUsableRecordStartsAfresh) {
  LevelWorld w;
  w.BuildMain(1);
  // Neither model exists, so every record is skipped. A map left with no kids would count as
  // finished and win at once; it places three new ones instead.
  w.data->SetKidHuge({{42, 0, false}, {43, 1, false}});
  w.BuildMap({.placeholders = 3});
  w.Frame();
  EXPECT_EQ(w.map->kidsInMap.size(), 3u);
  EXPECT_EQ(w.LiveKids().size(), 3u);
  EXPECT_EQ(w.map->KidSates().size(), 3u);
  EXPECT_FALSE(w.data->HasKidHugeKey()) << "the stale list is no longer the map in progress";
  w.Step(0.5f);
  EXPECT_FALSE(w.map->_win);
}

// Stored kids this map cannot take back: another map's records (the map in progress
// failed to load and a fallback stands in), or a list that parses but names nothing here.
struct UnusableStore {
  const char* name;
  std::function<void(game::DataManager&)> store;
};

class MapUnusableStore : public ::testing::TestWithParam<UnusableStore> {};

TEST_P(MapUnusableStore, PlacesFreshKidsOnTheirOwnSpotsAndStoresThem) {
  LevelWorld w;
  w.BuildMain(2);
  GetParam().store(*w.data);
  w.BuildMap({.placeholders = 3});
  w.Frame();
  ASSERT_EQ(w.LiveKids().size(), 3u) << "the home screen shows the kids";
  ASSERT_EQ(w.map->KidSates().size(), 3u) << "each fresh kid has its record, for the slate to store";
  std::set<int> spots;
  for (const KidSate& r : w.map->KidSates()) spots.insert(r.spotId);
  EXPECT_EQ(spots.size(), 3u) << "one spot each";
  EXPECT_FALSE(w.Logged("is not in this map"));
}

INSTANTIATE_TEST_SUITE_P(
    MapRestore, MapUnusableStore,
    ::testing::Values(UnusableStore{"AnotherMapsKids",
                                    [](game::DataManager& d) {
                                      d.SetKidHuge({{1, 0, false}, {2, 1, true}, {3, 2, false}, {0, 3, false}});
                                      d.SetMapID(1);
                                    }},
                      UnusableStore{"RecordsOfNoSpotHere",
                                    [](game::DataManager& d) {
                                      d.SetString(game::DataManager::KIDS_HUGE, R"([{"spotId":70},{"spotId":71}])");
                                    }}),
    [](const ::testing::TestParamInfo<UnusableStore>& p) { return std::string(p.param.name); });

TEST(MapSpots, RandomSpotIsDrawnFromTheFreeOnes) {
  std::set<int> drawn;
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    LevelWorld w(seed);
    w.BuildMain();
    // No placeholders means no kids, so all five spots are free until the test takes some.
    w.BuildMap({.placeholders = 0});
    w.Frame();
    ASSERT_EQ(w.map->_spots.size(), 5u);
    // Leaves 1 and 3. After one is drawn the other must follow, and 4 - index gives it: 4 - 1 = 3
    // and 4 - 3 = 1.
    for (int i : {0, 2, 4}) w.map->_spots[i]->occupied = true;

    auto [spot, index] = w.map->GetRandomSpot();
    ASSERT_NE(spot, nullptr);
    EXPECT_TRUE(index == 1 || index == 3) << index;
    EXPECT_EQ(spot, w.map->_spots[index].get());
    // The draw itself marks the spot as taken; without that, a second kid could get the same one.
    EXPECT_TRUE(spot->occupied);
    drawn.insert(index);

    auto [other, otherIndex] = w.map->GetRandomSpot();
    EXPECT_EQ(otherIndex, 4 - index) << "the last free one";
    EXPECT_TRUE(other->occupied);

    // With nothing left the result is null and -1, so callers have to check before using the spot.
    auto [none, noIndex] = w.map->GetRandomSpot();
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(noIndex, -1);
    EXPECT_TRUE(w.Logged("no free hiding spot"));
    EXPECT_EQ(w.map->GetSpotFromSave(3), w.map->_spots[3].get());
    // Five spots have indexes 0 to 4, so 5 is the first one outside.
    EXPECT_EQ(w.map->GetSpotFromSave(5), nullptr);
    EXPECT_EQ(w.map->GetSpotFromSave(-1), nullptr);
  }
  // Ten seeds have to show both free spots, which a draw that took the first free one would not.
  EXPECT_EQ(drawn, (std::set<int>{1, 3}));
}

TEST(MapSpots, MoreKidsThanSpotsPlacesOnlyThoseThatFit) {
  LevelWorld w;
  w.BuildMain(1);
  // Level 1 asks for all four placeholders but there are two spots. The two kids left over are not
  // placed, and their placeholders go too.
  w.BuildMap({.placeholders = 4, .spots = {HideType::Crouch, HideType::Crouch}});
  w.Frame();
  EXPECT_EQ(w.map->kidsInMap.size(), 2u);
  EXPECT_EQ(w.map->KidSates().size(), 2u);
  EXPECT_EQ(w.kids->childCount(), 2u);
  EXPECT_TRUE(w.Logged("no free hiding spot"));
}

TEST(MapSpots, PlayStartSwitchesOffTheFreeSpots) {
  LevelWorld w;
  w.BuildMain(1);
  w.BuildMap({.placeholders = 2});
  w.Frame();
  // A copy from before play starts, so the loop covers each spot the map had then, whatever play
  // does with the list.
  std::vector<engine::Ref<Spot>> spots = w.map->_spots;
  w.Play();
  for (auto& spot : spots) EXPECT_EQ(spot->object().activeSelf(), spot->occupied);
  w.Step(3.2f);
  for (auto& kid : w.map->kidsInMap) {
    Spot* spot = kid->SpotKid();
    // The hidden kid's spot now sits in the trash container, so it is cleared together with the
    // level's other transient objects and not with the map.
    EXPECT_EQ(spot->object().parent(), w.trash) << "a taken spot belongs to the level in progress";
    EXPECT_TRUE(spot->object().activeInHierarchy());
  }
}

TEST(MapWin, AllKidsFoundAlreadyWinsOneSecondAfterTheyAreGone) {
  LevelWorld w;
  w.BuildMain();
  // As after a restart between the last find and the win: no kid is left to tap, so the map has to
  // notice the empty container by itself.
  w.data->SetKidHuge({{0, 0, true}, {1, 1, true}});
  w.BuildMap({.placeholders = 2});
  w.Frame();  // placed and destroyed at the end of this frame
  EXPECT_FALSE(w.map->_win);
  w.Frame();  // the kid container is empty now
  EXPECT_TRUE(w.map->_win);
  w.Step(0.9f);
  EXPECT_EQ(w.game->state(), Game::States::Home);
  // 1.1 s after the flag, just past the delay; the check before it was at 0.9 s.
  w.Step(0.2f);
  EXPECT_EQ(w.game->state(), Game::States::Win) << "even under the home menu";
  EXPECT_FALSE(w.data->HasKidHugeKey()) << "the win discards the map in progress";
}

TEST(MapWin, TheWinJingleRingsOnOverTheWinCard) {
  // The map plays it when the last kid is gone and opens the card kWinDelay later: a jingle
  // over by then would greet the card in silence.
  LevelWorld w;
  const auto* jingle = w.e.resources().Load<engine::AudioClip>("Sounds/Effects/Win");
  ASSERT_NE(jingle, nullptr);
  EXPECT_GE(jingle->length(), Map::kWinDelay + 1.0f);
}

TEST(MapWin, WaitsWhileAnAdIsOnScreen) {
  // Runs once for each kind of ad, since either one alone must hold the win back.
  for (bool rewarded : {false, true}) {
    LevelWorld w;
    w.e.CreateObject("QVManager")->AddComponent<game::QVManager>();
    game::AdsManager& ads = w.e.CreateObject("Ads")->AddComponent<game::AdsManager>();
    w.BuildMain(1);
    w.BuildMap({.placeholders = 1});
    w.Frame();
    w.Play();
    w.Step(3.5f);
    Kid* kid = w.LiveKids().at(0);
    kid->OnClick({});
    (rewarded ? ads.rewardedVisible : ads.interstitialVisible) = true;
    // Without the ad the kid would be gone at 2 s and the win would come at 3 s, so 5 s proves
    // that it is held back and not just late.
    w.Step(5.0f);
    EXPECT_EQ(w.kids->childCount(), 0u);
    EXPECT_FALSE(w.map->_win) << "no win under an ad";
    EXPECT_EQ(w.game->state(), Game::States::Playing);
    (rewarded ? ads.rewardedVisible : ads.interstitialVisible) = false;
    w.Frame();
    EXPECT_TRUE(w.map->_win) << "the first frame after the ad";
    // The one-second delay starts when the ad has closed, so the time spent under it does not
    // count: still Playing after 0.9 s, Win after 1.05 s.
    w.Step(0.9f);
    EXPECT_EQ(w.game->state(), Game::States::Playing);
    w.Step(0.15f);
    EXPECT_EQ(w.game->state(), Game::States::Win);
  }
}

TEST(MapWin, AMapUnloadedWithinTheSecondDropsItsWin) {
  LevelWorld w;
  w.BuildMain();
  w.data->SetKidHuge({{0, 0, true}});
  w.BuildMap({.placeholders = 1});
  // Covers the frame that places and destroys the found kid and the one that sees the empty
  // container, but stays far below the delay, so the win is still pending.
  w.Step(0.1f);
  ASSERT_TRUE(w.map->_win);
  // The pending win has to go with the map; otherwise it would end a level that is no longer
  // loaded, and perhaps the next one.
  w.e.Destroy(&w.map->object());
  w.Step(2.0f);
  EXPECT_EQ(w.game->state(), Game::States::Home);
}

}  // namespace
}  // namespace leveltest
