// The inventory's answers, and which tool a level starts with, when, and what the launcher
// does with content it cannot use.
#include "tests/game/tools/ToolsWorld.h"

#include <string>
#include <vector>

namespace toolstest {
namespace {

// The expected integers are the tools' enumeration values: Compass 1, Xray 2, Dog 3, Stick 4, and
// 0 for a slot that reports no tool.
struct OwnedCase {
  const char* name;
  std::vector<Bonus> owned;
  bool any;
  int prevBonus;
  int prevBonus2;
};

class HasBonusTable : public ::testing::TestWithParam<OwnedCase> {};

TEST_P(HasBonusTable, ReportsUpToTwoToolsInEnumerationOrder) {
  const OwnedCase& c = GetParam();
  ToolsWorld w;
  // Cases add tools out of enumeration order on purpose: XrayAndStick sets Stick first, yet
  // expects 2 and then 4.
  for (Bonus b : c.owned) w.inventory->SetBonus(b);
  int prev = 0, prev2 = 0;
  EXPECT_EQ(w.inventory->HasBonus(prev, prev2), c.any);
  EXPECT_EQ(prev, c.prevBonus);
  EXPECT_EQ(prev2, c.prevBonus2);
  w.inventory->ResetBonuses();
  // Both slots go back to zero so that the second call starts from the same state as the first;
  // only its return value is checked.
  prev = prev2 = 0;
  EXPECT_FALSE(w.inventory->HasBonus(prev, prev2)) << "emptied";
}

// In ThreeKeepTheFirstTwo the owned values are 3, 1 and 2. The two lowest, 1 and 2, are reported
// and the Dog drops out.
INSTANTIATE_TEST_SUITE_P(
    Inventory, HasBonusTable,
    ::testing::Values(OwnedCase{"None", {}, false, 0, 0}, OwnedCase{"DogOnly", {Bonus::Dog}, true, 3, 0},
                      OwnedCase{"XrayAndStick", {Bonus::Stick, Bonus::Xray}, true, 2, 4},
                      OwnedCase{"ThreeKeepTheFirstTwo", {Bonus::Dog, Bonus::Compass, Bonus::Xray}, true, 1, 2},
                      OwnedCase{"All", {Bonus::Compass, Bonus::Xray, Bonus::Dog, Bonus::Stick}, true, 1, 2}),
    [](const ::testing::TestParamInfo<OwnedCase>& p) { return std::string(p.param.name); });

// What a player sees of each tool once it has taken effect.
bool InEffect(const ToolsWorld& w, Bonus tool) {
  // The character answers for three of the tools. X-ray is read from the scene's item instead, and
  // without such an item the answer is false, which is why the pointer is tested first.
  switch (tool) {
    case Bonus::Compass: return w.character->HaveCompass();
    case Bonus::Stick: return w.character->HaveStick();
    case Bonus::Dog: return w.character->haveDog;
    case Bonus::Xray: {
      const auto* x = w.Find<game::Xvision>();
      return x && x->active();
    }
    default: return false;
  }
}

struct LaunchCase {
  const char* name;
  std::vector<Bonus> owned;
  Bonus launched;
};

class LevelStart : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(LevelStart, TheFirstOwnedToolArrivesThreeAndAHalfSecondsIntoTheLevel) {
  const LaunchCase& c = GetParam();
  ToolsWorld w;
  for (Bonus b : c.owned) w.inventory->SetBonus(b);
  w.Play();
  // The two steps bracket the 3.5 s delay: at 3.4 s nothing may act yet, at 3.6 s the tool must.
  w.Step(3.4f);
  for (Bonus b : {Bonus::Compass, Bonus::Xray, Bonus::Dog, Bonus::Stick}) EXPECT_FALSE(InEffect(w, b)) << "too early";
  w.Step(0.2f);
  // All four tools are checked, not just the expected one, so launching the second owned tool as
  // well would fail here.
  for (Bonus b : {Bonus::Compass, Bonus::Xray, Bonus::Dog, Bonus::Stick})
    EXPECT_EQ(InEffect(w, b), b == c.launched) << game::BonusName(b);
  for (Bonus b : c.owned) EXPECT_TRUE(w.inventory->GetBonus(b)) << "the launch leaves the inventory as it was";
}

INSTANTIATE_TEST_SUITE_P(Launch, LevelStart,
                         ::testing::Values(LaunchCase{"CompassBeforeDog", {Bonus::Dog, Bonus::Compass}, Bonus::Compass},
                                           LaunchCase{"XrayBeforeStick", {Bonus::Stick, Bonus::Xray}, Bonus::Xray},
                                           LaunchCase{"DogBeforeStick", {Bonus::Stick, Bonus::Dog}, Bonus::Dog},
                                           LaunchCase{"StickAlone", {Bonus::Stick}, Bonus::Stick}),
                         [](const ::testing::TestParamInfo<LaunchCase>& p) { return std::string(p.param.name); });

TEST(LevelStart, NothingOwnedMakesNoToolObject) {
  ToolsWorld w;
  const size_t before = w.trash->childCount();
  w.Play();
  // Six seconds is well past the 3.5 s launch, so a late tool would be seen too.
  w.Step(6);
  EXPECT_EQ(w.Find<game::Compass>(), nullptr);
  EXPECT_FALSE(w.character->HaveCompass() || w.character->HaveStick() || w.character->haveDog);
  // The default layout has three placeholders, hence the allowance of three new children.
  EXPECT_LE(w.trash->childCount(), before + 3) << "only the kids' spots join the trash";
}

TEST(ForceBehaviour, GivesAtOnceWhateverTheInventoryHolds) {
  ToolsWorld w;
  w.PlayUntilHidden();
  // The zero delay makes it immediate; the two frames are the same wait as in Give.
  w.bonuses->ForceBehaviour(Bonus::Stick, 0);
  w.Frame();
  w.Frame();
  EXPECT_TRUE(w.character->HaveStick());
  EXPECT_FALSE(w.inventory->GetBonus(Bonus::Stick));
}

TEST(BonusCreator, ToolsWithoutATemplateAreLoggedAndSkipped) {
  ToolsWorld w;
  w.creator->_bonusDic[static_cast<size_t>(Bonus::Dog)] = nullptr;
  w.PlayUntilHidden();
  // Counted after the kids have hidden, so the spots they add to the trash do not blur the
  // comparison.
  const size_t before = w.trash->childCount();
  w.creator->LaunchBonus(Bonus::Dog, 0);
  w.creator->LaunchBonus(Bonus::None, 0);
  w.Step(0.1f);
  EXPECT_EQ(w.trash->childCount(), before) << "nothing is made";
  EXPECT_TRUE(w.Logged("no template for the tool Dog"));
  EXPECT_TRUE(w.Logged("no template for the tool None"));
}

TEST(BonusCreator, ASecondEntryForOneToolIsAnErrorAndTheFirstIsKept) {
  ToolsWorld w;
  game::BonusCreator::Bonus compass = w.creator->_bonuses[0];
  engine::Object* o = w.e.CreateObject("Twice");
  // The object stays inactive until its entries are in place; the duplicate is expected in the log
  // once it is activated.
  o->SetActive(false);
  auto& twice = o->AddComponent<game::BonusCreator>();
  // The second entry pairs Compass with another tool's template, so the path checked below tells
  // which of the two entries was kept.
  twice._bonuses = {compass, {Bonus::Compass, w.creator->_bonuses[3]._template}};
  o->SetActive(true);
  EXPECT_TRUE(w.Logged("Compass has two entries"));
  ASSERT_NE(twice._bonusDic[1], nullptr);
  EXPECT_EQ(twice._bonusDic[1]->_template.path(), "Tools/Compass");
}

// The result is the smaller of the argument and 3.5: 5 gives 3.5, while 0 and 2 come back
// unchanged.
TEST(BonusCreator, TheUseDelayIsTheShorterOfTheTwo) {
  ToolsWorld w;
  EXPECT_FLOAT_EQ(w.creator->UseDelay(5), 3.5f);
  EXPECT_FLOAT_EQ(w.creator->UseDelay(0), 0.0f);
  EXPECT_FLOAT_EQ(w.creator->UseDelay(2), 2.0f);
}

}  // namespace
}  // namespace toolstest
