// The skin shop as a player meets it: a card per skin of the catalogue, the first one open
// on a fresh install, a skin unlocked only by a video watched to its end, equipping that
// rebuilds both hands and moves the highlight, and the stored skin worn again at the next
// start (a skin gone from the catalogue gives way to the first one).
#include "tests/game/menus/MenuWorld.h"

#include "engine/ui/Button.h"
#include "game/level/Skin.h"
#include "game/menus/BSkin.h"

#include <string>

namespace menustest {
namespace {

using game::BSkin;

class ShopWorld : public MenuWorld {
public:
  // The store holds `storedSkin` as the current skin when the game starts ("": a fresh one).
  explicit ShopWorld(const std::string& storedSkin = "") {
    seeker = gametest::MainSetup::Seeker::FromTemplate;
    if (!storedSkin.empty()) beforeWake = [storedSkin](game::DataManager& d) { d.SetSkin(storedSkin); };
    BuildMain();
  }
  void Open() {
    ASSERT_TRUE(Press(home->bShop.get()));
    Frame();  // the cards start
    ASSERT_TRUE(Shown(home->menuShop.get()));
    shop = home->menuShop.get();
  }
  BSkin* Card(const std::string& label) const {
    for (auto& card : shop->Cards())
      if (card && card->label == label) return card.get();
    return nullptr;
  }
  std::string Hands() const {
    const std::string left = character->curHandL ? character->curHandL->label : "none";
    const std::string right = character->curHandR ? character->curHandR->label : "none";
    return left == right ? left : left + "/" + right;
  }
  bool Highlighted(const BSkin* card) const {
    return card->bgActive->activeSelf() && card->tActive->activeSelf() && shop->curBG.get() == card->bgActive.get();
  }
  // Presses the video offer of `card` and plays the video, to its end or cut short.
  void Unlock(BSkin* card, bool toEnd) {
    FillRewarded();
    Frame();  // the offer follows what is loaded
    ASSERT_TRUE(Press(card->bReward.get())) << card->label;
    WatchAd(toEnd);
  }

  game::MenuShop* shop = nullptr;
};

TEST(Shop, EverySkinHasACardAndTheFirstIsOpenOnAFreshInstall) {
  ShopWorld w;
  w.Open();
  ASSERT_GE(w.catalogue->skins.size(), 6u) << "six hand skins or more";
  ASSERT_EQ(w.shop->Cards().size(), w.catalogue->skins.size());
  for (size_t i = 0; i < w.catalogue->skins.size(); ++i) {
    const BSkin& card = *w.shop->Cards()[i];
    EXPECT_EQ(card.label, w.catalogue->skins[i]->label);
    EXPECT_TRUE(card.iSkin->sprite) << card.label << ": a picture rendered from the model";
    EXPECT_EQ(card.unlocked(), i == 0) << card.label;
    EXPECT_EQ(w.Shown(card.bReward), i != 0) << card.label;
    EXPECT_EQ(card.GetComponent<engine::Button>()->interactable, i == 0) << card.label;
  }
  EXPECT_TRUE(w.Highlighted(w.shop->Cards()[0].get())) << "the skin worn is highlighted";
  EXPECT_FALSE(w.Press(w.Card("robot")->bReward.get())) << "no video ready: the offer cannot be pressed";
}

TEST(Shop, AVideoCutShortUnlocksNothingAndAWatchedOneUnlocksWithoutChangingTheHands) {
  ShopWorld w;
  w.Open();
  BSkin* robot = w.Card("robot");
  ASSERT_TRUE(robot);
  w.Unlock(robot, /*toEnd=*/false);
  EXPECT_FALSE(robot->unlocked());
  EXPECT_FALSE(w.data->IsUnlockSkin("robot"));
  EXPECT_EQ(w.data->GetSkin(), "classic");

  w.Unlock(robot, /*toEnd=*/true);
  EXPECT_TRUE(robot->unlocked());
  EXPECT_TRUE(w.data->IsUnlockSkin("robot"));
  EXPECT_EQ(w.data->GetSkin(), "robot") << "stored as the current skin";
  EXPECT_FALSE(w.Shown(robot->bReward));
  EXPECT_EQ(w.Hands(), "classic") << "the hands change when the card is tapped";
  EXPECT_TRUE(w.Highlighted(w.Card("classic")));
}

TEST(Shop, TappingAnOpenCardEquipsItEachTime) {
  ShopWorld w;
  w.Open();
  w.Unlock(w.Card("monster"), true);
  for (int tap = 0; tap < 2; ++tap) {
    ASSERT_TRUE(w.Press(w.Card("monster")->GetComponent<engine::Button>())) << "tap " << tap;
    EXPECT_EQ(w.Hands(), "monster");
    EXPECT_TRUE(w.Highlighted(w.Card("monster")));
    EXPECT_FALSE(w.Card("classic")->bgActive->activeSelf());
  }
  // The tools stay in the new right hand.
  EXPECT_EQ(w.character->Torche()->parent(), &w.character->curHandR->object());
  w.Frame();
  EXPECT_TRUE(w.Card("classic")->tEquip->activeInHierarchy()) << "an unlocked card not worn says Equip";
  EXPECT_FALSE(w.Card("monster")->tEquip->activeInHierarchy()) << "the worn one says Equipped";
  ASSERT_TRUE(w.Press(w.Card("classic")->GetComponent<engine::Button>()));
  EXPECT_EQ(w.Hands(), "classic");
  EXPECT_EQ(w.data->GetSkin(), "classic");
  w.Frame();
  EXPECT_FALSE(w.Card("classic")->tEquip->activeInHierarchy());
  EXPECT_TRUE(w.Card("monster")->tEquip->activeInHierarchy());
}

TEST(Shop, TheStoredSkinIsWornFromTheStartAndAnUnknownOneGivesWayToTheFirst) {
  struct Case {
    const char* stored;
    const char* worn;
    int warnings;
  };
  for (const Case& c : {Case{"robot", "robot", 0}, Case{"gone", "classic", 1}}) {
    ShopWorld w(c.stored);
    EXPECT_EQ(w.Hands(), c.worn) << c.stored;
    w.Open();
    EXPECT_TRUE(w.Highlighted(w.Card(c.worn))) << c.stored;
    int lines = 0;
    for (auto& line : engine::Log::History()) lines += line.text.find("is not in the catalogue") != std::string::npos;
    EXPECT_EQ(lines, c.warnings) << "said once, however often the skin is asked for";
  }
}

}  // namespace
}  // namespace menustest
