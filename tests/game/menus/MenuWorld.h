#pragma once
// The menus' scenario tests run in the shared game world with every menu built from its
// real layout on a phone-sized portrait screen, the services hub with its ads manager over
// the ad-mediation stand-in, and small maps built beside it. Buttons are pressed the way a
// finger does it, through the UI room at the button's place on screen.
#include "engine/ui/RectTransform.h"
#include "game/menus/UiKids.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

namespace menustest {

using game::Game;
using States = game::Game::States;

class MenuWorld : public gametest::GameWorld {
public:
  static constexpr int kScreenW = 624, kScreenH = 1344;
  static constexpr const char* kInterstitial = "interstitial-unit";
  static constexpr const char* kRewarded = "rewarded-unit";

  MenuWorld()
      : GameWorld({.seed = 3, .screenW = kScreenW, .screenH = kScreenH, .dpi = 320, .ui = true, .adMediation = true}) {}

  // The main scene at `level`; the state machine has entered Home when this returns.
  // With `tools`, the inventory, the bonus launcher and both offer screens join it.
  void BuildMain(int level = 1, bool tools = false) {
    config.AndroidInterstitial = kInterstitial;
    config.AndroidRewarded = kRewarded;
    config.UseBanners = false;
    config.AdsSdkKey = std::string(game::sdk::AdMediation::kSdkKeyLength, 'k');
    config.AdNetwork.interstitialSeconds = 0.5f;
    config.AdNetwork.rewardedSeconds = 3.0f;
    config.AdNetwork.rewardedCloseAfter = 0.25f;
    GameWorld::BuildMain({.level = level, .seeker = seeker, .menus = gametest::MainSetup::Menus::Layouts, .hub = true,
                          .hubConfig = &config, .abTesting = abTesting, .tools = tools, .mapList = mapList,
                          .beforeWake = beforeWake, .enterHome = false});
    Frame();  // the game sets its own interval before its first frame
    // Interstitials may follow each other at once, and the first request of the run (which
    // never shows one) is spent, so a loaded ad shows on the next request.
    ads->delayInterstitialOverride = 0;
    Frame();  // the ad network starts
    ads->ShowInterstitial({}, -1, false);
  }

  // A map of `kids` placeholders and two spare spots; its kids are placed (or restored from
  // the stored records) on the frame run here, which builds the slate.
  game::Map* BuildMap(int kids) {
    GameWorld::BuildMap(
        {.placeholders = kids, .spots = std::vector<gametest::HideType>(kids + 2, gametest::HideType::StandUp)});
    Frame();
    return map;
  }

  // A finger down and up at the middle of the button as it was drawn last frame. False when
  // the finger landed on another button or on none (hidden, covered or off screen).
  bool Press(engine::Button* button) {
    if (!button) return false;
    Frame();
    const engine::Rect& r = button->object().GetComponent<engine::RectTransform>()->screenRect();
    if (r.max.x - r.min.x < 1 || r.max.y - r.min.y < 1) return false;  // nothing a finger can hit
    const engine::Vec2 at = (r.min + r.max) * 0.5f;
    if (ui->ButtonAt(at) != button || !button->IsInteractable()) return false;
    ui->PressTouch(1, at);
    ui->ReleaseTouch(1, at, false);
    return true;
  }

  // The ads the tests answer with.
  void FillInterstitial(bool fill = true) { mediation->SetUnitFill(kInterstitial, game::sdk::AdFormat::Interstitial, fill); }
  void FillRewarded(bool fill = true) { mediation->SetUnitFill(kRewarded, game::sdk::AdFormat::Rewarded, fill); }
  // The ad asked for plays, to its end or (`toEnd` false) until it may be closed, and the
  // player presses its close button.
  void WatchAd(bool toEnd) {
    ASSERT_TRUE(mediation->IsShowingFullScreenAd()) << "no ad was asked for";
    for (int frame = 0; frame < 600; ++frame) {
      Frame();
      const game::sdk::AdCreative* c = mediation->creative();
      const bool video = mediation->onScreen().format == game::sdk::AdFormat::Rewarded;
      if (c && c->closable() && (!toEnd || !video || c->watchedToEnd())) break;
    }
    ASSERT_TRUE(Press(mediation->creative()->closeButton())) << "the close button cannot be pressed";
    Step(game::AdsManager::kLateRewardSeconds + 0.1f);
  }

  game::QVConfig config;
  // Set before BuildMain: the seeker's kind, the hub's A/B manager and a list of map scenes
  // (none: maps are built beside the main scene with BuildMap).
  gametest::MainSetup::Seeker seeker = gametest::MainSetup::Seeker::Bare;
  bool abTesting = false;
  std::string mapList;
  std::function<void(game::DataManager&)> beforeWake;

  bool Shown(const engine::Component* c) const { return c && c->object().activeInHierarchy(); }
  bool Shown(const engine::Ref<engine::Button>& b) const { return b && b->object().activeInHierarchy(); }
};

}  // namespace menustest
