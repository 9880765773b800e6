// The A/B draw: once per install, into a versioned group or control, kept across launches;
// the forced sample of developer builds; a new test version leaves the old draw answering no.
#include "ServicesWorld.h"
#include "game/services/analytics/ABTestingManager.h"

namespace servicestest {
namespace {

using game::ABTestingManager;

// One row pairs the groups on offer and a drawn number with the group it must land in, an empty
// string meaning none. The name becomes part of the test's name, so it must be unique and hold
// just letters, digits or underscores.
struct Draw {
  const char* name;
  std::vector<std::string> samples;
  float r;
  const char* expected;
};

class SampleDraws : public ::testing::TestWithParam<Draw> {};

// The groups share the range from 0 to 1 equally, and a number on a border belongs to the next
// group. With two groups 0.4999 is still the first and 0.5 the second; with three, 0.7 lies past
// 2/3 and gives the third. A draw of 1 is below no border, so it gives no group.
TEST_P(SampleDraws, TheFirstGroupWhoseShareTheDrawFallsBelow) {
  EXPECT_EQ(ABTestingManager::SampleForDraw(GetParam().samples, GetParam().r), GetParam().expected);
}

const std::vector<std::string> kTwo{"1-control", "1-night-mode"};
const std::vector<std::string> kThree{"1-control", "1-night-mode", "1-b"};

INSTANTIATE_TEST_SUITE_P(
    AB, SampleDraws,
    ::testing::Values(Draw{"Zero", kTwo, 0.0f, "1-control"}, Draw{"JustBelowHalf", kTwo, 0.4999f, "1-control"},
                      Draw{"Half", kTwo, 0.5f, "1-night-mode"}, Draw{"NearlyOne", kTwo, 0.999f, "1-night-mode"},
                      Draw{"OneFallsOutside", kTwo, 1.0f, ""}, Draw{"ThirdOfThree", kThree, 0.7f, "1-b"},
                      Draw{"NoGroups", {}, 0.2f, ""}),
    [](const ::testing::TestParamInfo<Draw>& p) { return std::string(p.param.name); });

class ABTest : public ServicesTest {
protected:
  // The forced sample is set through a static call, without a manager, so it is reset here before
  // the base teardown; otherwise the one set by the developer build test could reach a later test.
  void TearDown() override {
    ABTestingManager::SetCommandLineSample("");
    ServicesTest::TearDown();
  }
  // Looks the manager up at each call, so after another launch a test talks to the one the hub
  // holds then. It needs a launch first.
  ABTestingManager& ab() { return *game::QVManager::instance->abTestingManager; }
};

TEST_F(ABTest, GroupsAreVersionedWithControlFirst) {
  SetConfig("ABVersion", 3);
  SetConfig("ABSamples", {"night-mode", " b "});
  Launch();
  ASSERT_TRUE(game::QVManager::instance->abTestingManager);
  EXPECT_EQ(ab().GetABSamples(), (std::vector<std::string>{"3-control", "3-night-mode", "3-b"}));
  // Two configured groups plus the control make three equal shares.
  EXPECT_FLOAT_EQ(ab().GetABPercent(), 1.0f / 3);
  EXPECT_EQ(ab().ConvertSample(" night-mode ", true), "night-mode");
  EXPECT_TRUE(ABTestingManager::ABSamplesContain(ab().GetABSamples(), "3-b"));
  EXPECT_FALSE(ABTestingManager::ABSamplesContain({}, "3-b"));
}

TEST_F(ABTest, TheDrawIsStoredOnceAndKeptAcrossLaunches) {
  Launch();  // the game's configuration: the one group night-mode, version 1
  const std::string drawn = ab().GetPlayerSample();
  // The draw is random, so either group is accepted and the checks below follow the one drawn.
  ASSERT_TRUE(drawn == "1-control" || drawn == "1-night-mode") << drawn;
  EXPECT_EQ(data().GetPlayerSample(), drawn);
  EXPECT_EQ(ab().IsPlayerSample("night-mode"), drawn == "1-night-mode");
  // Whatever the seed of a later run, the stored draw stands.
  data().SetPlayerSample("1-night-mode");
  Launch();
  EXPECT_EQ(ab().GetPlayerSample(), "1-night-mode");
  EXPECT_TRUE(ab().IsPlayerSample("night-mode"));
  EXPECT_FALSE(ab().IsPlayerSample("control"));
}

TEST_F(ABTest, NoConfiguredGroupStoresAnEmptySampleThatAnswersNoToEverything) {
  // An empty list gets no control group either: with one, the draw would have stored it.
  SetConfig("ABSamples", engine::Json::array());
  Launch();
  EXPECT_EQ(ab().GetPlayerSample(), "");
  EXPECT_TRUE(data().HasPlayerSample()) << "an empty draw counts as a draw";
  EXPECT_FALSE(ab().IsPlayerSample("night-mode"));
  EXPECT_FALSE(ab().IsPlayerSample("control"));
}

TEST_F(ABTest, ANewTestVersionKeepsTheOldDrawWhichMatchesNoGroup) {
  Launch();
  data().SetPlayerSample("1-night-mode");
  // The groups now start with "2-", so the stored "1-night-mode" equals none of them, and the
  // partial match on "night" fails as well. Going back to version 1 below makes the same stored
  // draw match again.
  SetConfig("ABVersion", 2);
  Launch();
  EXPECT_EQ(ab().GetPlayerSample(), "1-night-mode") << "not drawn again";
  EXPECT_FALSE(ab().IsPlayerSample("night-mode"));
  EXPECT_FALSE(ab().IsPlayerSampleContains("night"));
  SetConfig("ABVersion", 1);
  Launch();
  EXPECT_TRUE(ab().IsPlayerSampleContains("night"));
}

TEST_F(ABTest, DeveloperBuildsTakeTheForcedSampleAndLeaveTheStoredDraw) {
  Launch();
  data().SetPlayerSample("1-control");
  SetConfig("ABForcedSample", "night-mode");
  Launch();
  EXPECT_TRUE(ab().IsPlayerSample("night-mode"));
  EXPECT_EQ(data().GetPlayerSample(), "1-control");

  // The command line wins over the configuration.
  ABTestingManager::SetCommandLineSample("b");
  Launch();
  EXPECT_EQ(ab().GetPlayerSample(), "1-b");

  // A store build plays what it drew.
  game::QVManager::SetInstallMode(game::QVManager::InstallMode::Store);
  Launch();
  EXPECT_EQ(ab().GetPlayerSample(), "1-control");
  EXPECT_FALSE(ab().IsPlayerSample("night-mode"));
}

TEST_F(ABTest, AnswersAreCachedUnderTheTextAskedWhileTheNameIsTrimmed) {
  Launch();
  data().SetPlayerSample("1-night-mode");
  Launch();
  EXPECT_TRUE(ab().IsPlayerSample(" night-mode "));
  // The cache answers for the run even when the store changes under it.
  data().SetPlayerSample("1-control");
  EXPECT_TRUE(ab().IsPlayerSample(" night-mode "));
}

}  // namespace
}  // namespace servicestest
