/*
 * Runs the content validator over small fixture folders and compares the problems it reports with
 * what the fixtures were built to provoke. The tests register the map types first, so that the
 * validator finds the component and asset names the fixtures use. Most expectations share one
 * validation of the data folder, held by a test suite fixture. The remaining tests pass their own
 * check list, or call the name parser directly.
 */
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "tools/validate/Checks.h"
#include "tools/validate/Content.h"
#include "tools/validate/Validate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

using tools::Problem;

// Stand-ins for the game's map types, registered only under names the game has not
// registered itself: the fixtures below are then read by the real types once they exist.
class StandInMap final : public engine::Component {
  HS_COMPONENT(StandInMap)
public:
  engine::Ref<engine::Object> kids;
  engine::Ref<engine::Object> startPos;
  // The strings are the names the reflection knows the members by; "Map.startPos" in the expected
  // messages below is built from the second.
  static void Reflect(engine::Reflector<StandInMap>& r) { r.Field("kids", &StandInMap::kids).Field("startPos", &StandInMap::startPos); }
};
class StandInSpot final : public engine::Component {
  HS_COMPONENT(StandInSpot)
public:
  int hide = 0;
  bool occupied = false;
  static void Reflect(engine::Reflector<StandInSpot>& r) { r.Field("hide", &StandInSpot::hide).Field("occupied", &StandInSpot::occupied); }
};
class StandInKidGenerator final : public engine::Component {
  HS_COMPONENT(StandInKidGenerator)
public:
  int runDirection = 0;
  static void Reflect(engine::Reflector<StandInKidGenerator>& r) { r.Field("runDirection", &StandInKidGenerator::runDirection); }
};
class StandInMapList final : public engine::Asset {
  HS_ASSET(StandInMapList)
public:
  // An entry's position is the index of its map, which is what the expected "reads as map 7, but
  // the map is at position 3" compares against the scene's name.
  std::vector<std::string> _references;
  static void Reflect(engine::Reflector<StandInMapList>& r) { r.Field("_references", &StandInMapList::_references); }
};

// The function-local static registers the type on the first call and later calls return the same
// info. The registered name is "Map", not the class name.
const engine::TypeInfo& StandInMap::StaticType() {
  static const engine::TypeInfo& info = engine::TypeRegistry::RegisterComponent<StandInMap>("Map", 0);
  return info;
}
const engine::TypeInfo& StandInSpot::StaticType() {
  static const engine::TypeInfo& info = engine::TypeRegistry::RegisterComponent<StandInSpot>("Spot", 0);
  return info;
}
const engine::TypeInfo& StandInKidGenerator::StaticType() {
  static const engine::TypeInfo& info = engine::TypeRegistry::RegisterComponent<StandInKidGenerator>("KidGenerator", 0);
  return info;
}
const engine::TypeInfo& StandInMapList::StaticType() {
  static const engine::TypeInfo& info = engine::TypeRegistry::RegisterAsset<StandInMapList>("AssetDictionnary");
  return info;
}

// Has to run before ValidateContent. Each name is looked up separately, so a partly registered set
// is completed, and a repeated call from another test finds all four and does nothing. StaticType
// is called only for its side effect of registering.
void RegisterMissingMapTypes() {
  if (!engine::TypeRegistry::Find("Map")) StandInMap::StaticType();
  if (!engine::TypeRegistry::Find("Spot")) StandInSpot::StaticType();
  if (!engine::TypeRegistry::Find("KidGenerator")) StandInKidGenerator::StaticType();
  if (!engine::TypeRegistry::Find("AssetDictionnary")) StandInMapList::StaticType();
}

const std::string kFixtures = HS_TEST_DATA_DIR "/data";

TEST(MapIndexFromName, ReadsTheNumberAfterTheFirstLowercaseP) {
  // An empty optional means the name carries no index. "Map_p0" gives none because its first
  // lowercase p ends "Map" and an underscore follows it; "House_p1_copy" gives none because text
  // trails the number.
  const std::vector<std::pair<std::string, std::optional<int>>> cases = {
      {"House_p0", 0},        {"Yard_p3", 3},   {"Level_p12", 12}, {"Level_p1p2", 1},  // up to the next p
      {"House_p-1", -1},      {"Map_p0", {}},   {"House", {}},     {"House_p", {}},
      {"House_p1_copy", {}},  {"HOUSE_P1", {}}, {"p7", 7},
  };
  for (auto& [name, expected] : cases) EXPECT_EQ(tools::MapIndexFromName(name), expected) << name;
}

// Validates the fixture folder once for the whole suite, since the tests only read the result. No
// check list is passed, so the default one applies.
struct Fixtures : ::testing::Test {
  static void SetUpTestSuite() {
    RegisterMissingMapTypes();
    problems = tools::ValidateContent(kFixtures);
  }
  static std::vector<Problem> problems;
};
std::vector<Problem> Fixtures::problems;

TEST_F(Fixtures, EachBrokenFileIsReportedWithWhatIsWrongAndNothingElse) {
  // Dangling.scene.json appears twice because one bad reference yields two problems: the reference
  // names nothing, and the field is therefore left unset.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Maps/FewSpots.scene.json", "only 2 free hiding spots for 3 kid placeholders"},  // one spot is switched off
      {"Maps/BadName.scene.json", "name \"Map_p2\" carries no index"},
      {"Maps/WrongIndex.scene.json", "\"Level_p7\" reads as map 7, but the map is at position 3"},
      {"Maps/Dangling.scene.json", "Map.startPos: reference {\"ref\":99} names nothing in this file"},
      {"Maps/Dangling.scene.json", "Map.startPos is not set"},
      {"Maps/OddSpot.scene.json", "spot \"Odd_p5/Spot1\": hide 5 is no posture"},
      {"Maps/NoKids.scene.json", "no active KidGenerator under the map object"},
      {"Maps/MapScenes.asset.json", "map 7 names no scene: Maps/Nowhere"},
      {"Templates/Broken.template.json", "Broken: unknown component type \"NoSuchThing\""},
      {"Templates/Broken.template.json", "no template at \"Templates/Missing\""},
      {"Templates/Broken.template.json", "Spot has no field \"hidden\""},
      {"Kids/Kid2.template.json", "is never loaded: Kids/Kid1 is missing"},
  };
  // The file must be equal, but the message need only contain the expected text, so an entry can
  // leave out the surrounding wording.
  auto matches = [](const Problem& p, const std::pair<std::string, std::string>& e) {
    return p.file == e.first && p.message.find(e.second) != std::string::npos;
  };
  // First direction: each expected problem was reported. EXPECT keeps going after a failure, so
  // one run lists all the differences.
  for (auto& e : expected)
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const Problem& p) { return matches(p, e); }))
        << "not reported: " << e.first << ": " << e.second;
  // Second direction: each reported problem is an expected one, which catches a check that
  // complains about sound content.
  for (auto& p : problems)
    EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [&](auto& e) { return matches(p, e); }))
        << "reported but not wrong: " << p.ToString();
}

TEST_F(Fixtures, SoundMapsCountSpotsFromTemplatesAndFollowReferences) {
  // Good_p0 has three placeholders and three spots, two of them from a template instance.
  for (auto& p : problems) {
    // Compares the file alone, so a problem of any kind in these two files fails the test.
    EXPECT_NE(p.file, "Maps/Good.scene.json") << p.ToString();
    EXPECT_NE(p.file, "Templates/SpotPair.template.json") << p.ToString();
  }
}

TEST(ValidateContent, RunsTheChecksItIsGivenOverTheLoadedContent) {
  RegisterMissingMapTypes();
  // Static, so the lambda below can use it without a capture. It outlives the test body, hence the
  // clear before use when the tests are repeated in one process.
  static std::vector<std::string> seen;
  seen.clear();
  const std::vector<tools::Check> checks = {{"names every scene", [](const tools::Content& c, std::vector<Problem>& out) {
                                               // Scene paths carry no extension: "Maps/Good" here,
                                               // but "Maps/Good.scene.json" as the file of a
                                               // problem.
                                               for (auto& s : c.scenes) seen.push_back(s.path);
                                               out.push_back({"Maps/Good.scene.json", "seen"});
                                             }}};
  const auto problems = tools::ValidateContent(kFixtures, checks);
  ASSERT_EQ(problems.size(), 1u) << "only the given checks run";
  EXPECT_EQ(problems[0].message, "seen");
  // Tied to the fixture folder: a scene added to the loaded set there changes this number.
  EXPECT_EQ(seen.size(), 7u);
  EXPECT_TRUE(std::find(seen.begin(), seen.end(), "Maps/Good") != seen.end());

  // A folder that does not exist comes back as a single problem.
  const auto missing = tools::ValidateContent(kFixtures + "/NoSuchFolder");
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_NE(missing[0].message.find("is not a content folder"), std::string::npos);
}

}  // namespace

namespace {

// A table 0.75 m high and a wall turned 45 degrees, with spots under, beside and inside them.
TEST(KidsFitSpots, AKidInsideWhatStandsAtItsSpotIsRejectedAndOnlyThere) {
  RegisterMissingMapTypes();
  const std::vector<tools::Check> checks = {{"a kid fits each hiding spot", &tools::CheckKidsFitSpots}};
  const auto problems = tools::ValidateContent(HS_TEST_DATA_DIR "/kidfit", checks);
  std::vector<std::string> spots;
  for (const Problem& p : problems) {
    EXPECT_EQ(p.file, "Maps/Tight.scene.json");
    spots.push_back(p.message);
  }
  // Stops here on a wrong count, because both entries are indexed below. Exactly two also means
  // that the spots that do fit were not reported.
  ASSERT_EQ(spots.size(), 2u) << ::testing::PrintToString(spots);
  EXPECT_NE(spots[0].find("spot \"Tight_p0/Spots/StandingUnderTheTable\": a kid standing there would be partly inside "
                          "\"Tight_p0/Table\""),
            std::string::npos)
      << spots[0];
  // The order matters: the table's spot comes first, the wall's second. Spot and obstacle are
  // searched for separately, leaving the words between them open.
  EXPECT_NE(spots[1].find("\"Tight_p0/Spots/InsideTheTurnedWall\""), std::string::npos) << spots[1];
  EXPECT_NE(spots[1].find("\"Tight_p0/Wall\""), std::string::npos) << spots[1];
}

}  // namespace
