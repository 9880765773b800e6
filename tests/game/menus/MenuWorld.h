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
  void BuildMain(int level = 1) {
    GameWorld::BuildMain({.level = level, .menus = gametest::MainSetup::Menus::Layouts, .hub = true, .enterHome = false});
    // Interstitials may follow each other at once, and the first request of the run (which
    // never shows one) is spent, so a loaded ad shows on the next request.
    ads->delayInterstitialOverride = 0;
    ads->EnableInterstitial(kInterstitial);
    ads->EnableRewarded(kRewarded);
    ads->ShowInterstitial({}, -1, false);
    Frame();
  }

  // A map of `kids` placeholders and two spare spots; its kids are placed (or restored from
  // the stored records) on the frame run here, which builds the slate.
  game::Map* BuildMap(int kids) {
    GameWorld::BuildMap({.placeholders = kids, .spots = std::vector<gametest::HideType>(kids + 2, gametest::HideType::StandUp)});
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
  void FillInterstitial(bool fill = true) { mediation->SetFill(kInterstitial, fill); }
  void FillRewarded(bool fill = true) { mediation->SetFill(kRewarded, fill); }
  // The ad asked for plays out; `rewardGranted` only matters for rewarded videos.
  void WatchAd(bool rewardGranted) {
    ASSERT_TRUE(mediation->showing()) << "no ad was asked for";
    mediation->Display();
    Step(0.5f);
    if (rewardGranted) mediation->GrantReward();
    mediation->Hide();
  }

  bool Shown(const engine::Component* c) const { return c && c->object().activeInHierarchy(); }
  bool Shown(const engine::Ref<engine::Button>& b) const { return b && b->object().activeInHierarchy(); }
};

}  // namespace menustest
