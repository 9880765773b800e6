// The count over the seeker's covered eyes as a player reads it: the number is the whole
// seconds still to run, with any hiding time and through pauses; the line under it is in
// the player's language and reads over hands of any colour.
#include "tests/game/menus/MenuWorld.h"
#include "tests/game/support/Contrast.h"

#include "engine/core/Json.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/EyeCoverCount.h"
#include "game/seeker/Character.h"
#include "game/services/hub/QVDataManager.h"
#include "game/services/i18n/I18nManager.h"
#include "game/services/i18n/I18nResourcesManager.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace menustest {
namespace {

using game::Character;
using game::EyeCoverCount;

// Another hiding time for one test; the game's own comes back after it.
struct HidingTime {
  explicit HidingTime(float seconds) { Character::TIME_TO_HIDE = seconds; }
  ~HidingTime() { Character::TIME_TO_HIDE = kGameDefault; }
  static constexpr float kGameDefault = 3.0f;
};

struct CountWorld : MenuWorld {
  CountWorld() {
    seeker = gametest::MainSetup::Seeker::FromTemplate;
    BuildMain();
    count = hud->object().GetComponentInChildren<EyeCoverCount>(true);
  }
  void Play() {
    game->SetState(States::Playing);
    playedAt = e.clock().time();
    Frame();
  }
  // What the player sees over the hands: the number, or "" when no count is shown.
  std::string Shown() const {
    if (!count || !count->gCount || !count->gCount->activeInHierarchy()) return "";
    return count->tCount ? count->tCount->text : "?";
  }
  // The seconds of hiding still to run, from the game's own clock.
  float Left() { return Character::TIME_TO_HIDE - (e.clock().time() - playedAt); }

  EyeCoverCount* count = nullptr;
  float playedAt = 0;
};

struct Moment {
  float hidingTime;
  float after;           // seconds of game time after play started
  const char* expected;  // "" once the count is over
};

class CountShown : public ::testing::TestWithParam<Moment> {};

TEST_P(CountShown, IsTheWholeSecondsLeftRoundedUp) {
  const Moment& m = GetParam();
  HidingTime hiding(m.hidingTime);
  CountWorld w;
  ASSERT_NE(w.count, nullptr) << "the in-game menu has no count";
  w.Play();
  w.Step(m.after - gametest::GameWorld::kFrame);
  EXPECT_EQ(w.Shown(), m.expected) << m.after << " s into a count of " << m.hidingTime << " s";
  const int left = static_cast<int>(std::ceil(w.Left() - 1e-3f));
  EXPECT_EQ(w.Shown(), left > 0 ? std::to_string(left) : "") << "the count is the time left on the game's clock";
  EXPECT_EQ(w.player->IsControllable, std::string(m.expected).empty()) << "control comes back when the count ends";
}

INSTANTIATE_TEST_SUITE_P(Moments, CountShown,
                         ::testing::Values(Moment{3, 0.02f, "3"}, Moment{3, 0.95f, "3"}, Moment{3, 1.05f, "2"},
                                           Moment{3, 1.95f, "2"}, Moment{3, 2.05f, "1"}, Moment{3, 2.95f, "1"},
                                           Moment{3, 3.05f, ""}, Moment{5, 0.02f, "5"}, Moment{5, 1.5f, "4"},
                                           Moment{5, 4.5f, "1"}, Moment{5, 5.05f, ""}, Moment{1.5f, 0.02f, "2"},
                                           Moment{1.5f, 0.6f, "1"}));

TEST(EyeCoverCount, StandsStillWhileTheGameIsPausedAndGoesOnAfter) {
  CountWorld w;
  w.Play();
  w.Step(1.2f);
  ASSERT_EQ(w.Shown(), "2");
  // An ad stops game time.
  w.e.clock().SetTimeScale(0);
  w.Step(5);
  EXPECT_EQ(w.Shown(), "2");
  w.e.clock().SetTimeScale(1);
  // The app sent to the background: its first frame back is a long one.
  w.e.SetPaused(true);
  w.e.SetPaused(false);
  w.e.Tick(30);
  const float left = w.character->HidingTimeLeft();
  ASSERT_GT(left, 0) << "a stall does not end the count at once";
  EXPECT_EQ(w.Shown(), std::to_string(static_cast<int>(std::ceil(left))));
  w.Step(left - gametest::GameWorld::kFrame);
  EXPECT_EQ(w.Shown(), "1");
  w.Step(2 * gametest::GameWorld::kFrame);
  EXPECT_EQ(w.Shown(), "");
  EXPECT_TRUE(w.player->IsControllable);
}

TEST(EyeCoverCount, TheLineIsInThePlayersLanguage) {
  std::ifstream in(std::string(HS_CONTENT_DIR) + "/I18n/DE.json");
  std::stringstream file;
  file << in.rdbuf();
  const auto german = engine::ParseJson(file.str());
  ASSERT_TRUE(german && german->contains("KIDS_HIDING"));

  // Forced for this run only (never stored): it holds until the test ends.
  game::I18nManager::SetForcedLanguage("DE");
  struct Unforce {
    ~Unforce() { game::I18nManager::SetForcedLanguage(""); }
  } unforce;
  gametest::GameWorld w({.screenW = MenuWorld::kScreenW, .screenH = MenuWorld::kScreenH, .ui = true});
  w.e.BeginBuild();  // the translations wake with the hub, before the menus' texts
  w.BuildMain({.seeker = gametest::MainSetup::Seeker::FromTemplate,
               .menus = gametest::MainSetup::Menus::Layouts,
               .hub = true,
               .enterHome = false});
  w.e.CreateObject("QVDataManager", &w.hub->object())->AddComponent<game::QVDataManager>();  // keeps the choice
  engine::Object* i18n = w.e.CreateObject("I18nManager", &w.hub->object());
  i18n->AddComponent<game::I18nManager>();
  w.e.CreateObject("I18nResourcesManager", i18n)->AddComponent<game::I18nResourcesManager>();
  w.e.EndBuild();
  w.Frame();
  w.game->SetState(States::Playing);
  w.Frame();

  engine::Object* line = w.hud->object().Find("EyeCover/Count/Plate/tHiding");
  ASSERT_NE(line, nullptr);
  ASSERT_TRUE(line->activeInHierarchy()) << "no line over the count";
  EXPECT_EQ(line->GetComponent<engine::Text>()->text, (*german)["KIDS_HIDING"].get<std::string>());
}

TEST(EyeCoverCount, ReadsOverHandsOfAnyColour) {
  CountWorld w;
  engine::Object* group = w.count->gCount.get();
  ASSERT_NE(group, nullptr);
  // The worst hand behind a plate is a white one in full light.
  const engine::Color white{1, 1, 1, 1};
  const std::pair<const char*, const char*> inkOnPlate[] = {{"tCount", "Disc"}, {"Plate/tHiding", "Plate"}};
  for (auto [inkPath, platePath] : inkOnPlate) {
    engine::Object* ink = group->Find(inkPath);
    engine::Object* plate = group->Find(platePath);
    ASSERT_TRUE(ink && plate) << inkPath << " on " << platePath;
    const engine::Color back = gametest::Over(plate->GetComponent<engine::Image>()->color, white);
    EXPECT_GE(gametest::ContrastRatio(ink->GetComponent<engine::Text>()->color, back), 4.5) << inkPath;
  }
}

}  // namespace
}  // namespace menustest
