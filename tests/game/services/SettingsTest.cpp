// The settings panel on the game's hub: its switches (tint, stored value, effect at once
// and after a relaunch), the version line, close and backdrop; the haptic pulses and their
// interval per key; the no-connection overlay following the platform's reachability.
#include "engine/platform/Device.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/analytics/ABTestingManager.h"
#include "game/services/i18n/LanguageList.h"
#include "game/services/settings/NoInternetManager.h"
#include "game/services/settings/SettingManager.h"
#include "game/services/settings/VibrationManager.h"
#include "game/services/sound/SoundElement.h"
#include "tests/game/services/ServicesWorld.h"

#include <cmath>
#include <functional>

namespace servicestest {
namespace {

using game::SettingManager;

// Gives tests the panel and the vibration manager of the running hub.
class SettingsTest : public HubTest {
protected:
  // Looked up at each call, because a relaunch builds a new hub and a reference kept from the old
  // one would dangle.
  SettingManager& panel() const { return *hub().settingManager; }
  game::VibrationManager& vibration() const { return *hub().vibrationManager; }
  // A launch with the panel open, as the player sees it (a hidden button takes no tap).
  void Open() {
    Launch();
    panel().Show();
  }
  static engine::Color Tint(const engine::Ref<engine::Button>& b) { return b->image()->color; }
};

// One row of the switch tests. Pointers to members name the panel's button and the stored value's
// getter, so one test body serves every switch. The effect takes the base fixture because
// SwitchTable is declared only later; the functions in the table cast down to it, which holds
// because SwitchTable is the fixture that calls them.
struct Switch {
  const char* name;
  engine::Ref<engine::Button> SettingManager::*button;
  bool (game::QVDataManager::*stored)() const;
  // Whether the switch's effect is heard (or felt) right now.
  std::function<bool(SettingsTest&)> effect;
};

// Probes whether each effect really comes through, beyond what the switch has stored.
class SwitchTable : public SettingsTest, public ::testing::WithParamInterface<Switch> {
public:
  bool EffectOn() { return GetParam().effect(*this); }
  // Compares the number of voices before and after, so sounds started earlier do not count as
  // heard.
  bool SoundHeard() {
    const uint64_t before = audio->voicesStarted();
    sound().PlayEffect("Door", 1, "probe", 0);
    Run(0.05f);
    return audio->voicesStarted() > before;
  }
  // The source has to be tested first: it is null when music was asked for while switched off, as
  // after the relaunch with the switch off.
  bool MusicHeard() {
    sound().PlayMusic("Theme");
    Run(0.05f);
    return sound().musicSource() && sound().musicSource()->isPlaying();
  }
  // An interval of 0 keeps one probe from holding back the next, and the "probe" key keeps it
  // apart from other pulses.
  bool PulseFelt() {
    const uint64_t before = engine::Haptics::pulseCount();
    vibration().HeavyImpact(0, "probe");
    return engine::Haptics::pulseCount() > before;
  }
};

TEST_P(SwitchTable, ATapTintsStoresAndSilencesAtOnceAndAfterARelaunch) {
  const Switch& s = GetParam();
  Open();
  // Belongs to the first launch. After the second Open() this button is gone, so the lines there
  // go through panel() again.
  engine::Button& button = *(panel().*s.button);
  ASSERT_TRUE(button.object().activeSelf()) << "the game's configuration enables every switch";
  EXPECT_EQ(Tint(panel().*s.button), SettingManager::COLOR_ON);
  EXPECT_TRUE((data().*s.stored)());
  // Must hold before the tap; otherwise the silence checked afterwards could have another cause.
  EXPECT_TRUE(EffectOn());

  button.Click();
  EXPECT_FALSE((data().*s.stored)());
  EXPECT_EQ(Tint(panel().*s.button), SettingManager::COLOR_OFF);
  EXPECT_FALSE(EffectOn());

  // A relaunch over the same preference file: the tint and the effect now have to come from the
  // stored value, not from the tap.
  Open();
  EXPECT_FALSE((data().*s.stored)()) << "stored";
  EXPECT_EQ(Tint(panel().*s.button), SettingManager::COLOR_OFF);
  EXPECT_FALSE(EffectOn());

  (panel().*s.button)->Click();
  EXPECT_TRUE((data().*s.stored)());
  EXPECT_EQ(Tint(panel().*s.button), SettingManager::COLOR_ON);
  EXPECT_TRUE(EffectOn());
}

// The last argument names each test after its switch. googletest needs these names unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Settings, SwitchTable,
    ::testing::Values(Switch{"SoundEffect", &SettingManager::bSoundEffect, &game::QVDataManager::GetSoundEffect,
                             [](SettingsTest& self) { return static_cast<SwitchTable&>(self).SoundHeard(); }},
                      Switch{"Music", &SettingManager::bSoundMusic, &game::QVDataManager::GetSoundMusic,
                             [](SettingsTest& self) { return static_cast<SwitchTable&>(self).MusicHeard(); }},
                      Switch{"Vibration", &SettingManager::bVibration, &game::QVDataManager::GetVibration,
                             [](SettingsTest& self) { return static_cast<SwitchTable&>(self).PulseFelt(); }}),
    [](const ::testing::TestParamInfo<Switch>& p) { return std::string(p.param.name); });

TEST_F(SettingsTest, MusicSwitchedOffPausesTheThemeAndOnResumesIt) {
  Open();
  sound().PlayMusic("Theme");
  Run(0.1f);
  ASSERT_TRUE(sound().musicSource()->isPlaying());
  panel().bSoundMusic->Click();
  // The source is still there after the switch goes off, only not playing, which is why the next
  // tap can resume it.
  EXPECT_FALSE(sound().musicSource()->isPlaying());
  panel().bSoundMusic->Click();
  EXPECT_TRUE(sound().musicSource()->isPlaying());
}

TEST_F(SettingsTest, AMusicAskedForWhileMusicWasOffStartsWhenTheSwitchTurnsOn) {
  Open();
  // Switched off through the data manager, so the tap below is the one that turns music on.
  data().SetSoundMusic(false);
  sound().PlayMusic("Theme");
  // The request makes no source while music is off, but it is remembered: the tap starts the theme
  // without a second PlayMusic().
  EXPECT_EQ(sound().musicSource(), nullptr);
  panel().bSoundMusic->Click();
  ASSERT_NE(sound().musicSource(), nullptr);
  EXPECT_TRUE(sound().musicSource()->isPlaying());
}

TEST_F(SettingsTest, SwitchingVibrationOnPulsesOnceAndSwitchingItOffDoesNot) {
  Open();
  // The pulse counter is static and runs on from earlier tests, so only the difference from here
  // means anything.
  const uint64_t start = engine::Haptics::pulseCount();
  panel().bVibration->Click();  // off
  EXPECT_EQ(engine::Haptics::pulseCount(), start);
  Run(0.1f);
  panel().bVibration->Click();  // on
  EXPECT_EQ(engine::Haptics::pulseCount(), start + 1);
  EXPECT_EQ(engine::Haptics::lastPreset(), static_cast<int>(game::VibrationManager::Preset::LightImpact));
}

TEST_F(SettingsTest, ShowOpensThePanelAndTheCloseButtonAndTheBackdropCloseIt) {
  Launch();
  EXPECT_FALSE(panel().shown()) << "hidden at start";
  // The panel is opened anew for each closer, so the backdrop is not tested on a panel the button
  // has already closed.
  for (engine::Button* closer : {panel().bClose.get(), panel().bCloseBlackBG.get()}) {
    panel().Show();
    EXPECT_TRUE(panel().shown());
    closer->Click();
    EXPECT_FALSE(panel().shown()) << closer->object().name();
  }
}

TEST_F(SettingsTest, TheVersionLineNamesTheApplicationAndTheLayerButNotTheSample) {
  EXPECT_EQ(SettingManager::VersionLine("1.2"), "v1.2  sdk1.43.1");
  Open();
  EXPECT_EQ(panel().tVersion->text, SettingManager::VersionLine(engine::Device::appVersion()));
}

TEST_F(SettingsTest, TheBoardsFitTheScreenAboveTheBanner) {
  Open();
  ASSERT_EQ(panel().fitted.size(), 2u) << "the panel and the language list";
  struct Case {
    float screenH, bannerPx, unitPixels;
  };
  // A tall phone, a phone turned over with a banner, one without.
  for (const Case c : {Case{2688, 150, 1}, Case{1080, 118, 0.6f}, Case{1080, 0, 0.6f}}) {
    SCOPED_TRACE(testing::Message() << c.screenH << " px high, banner " << c.bannerPx);
    panel().FitBoards(c.screenH, c.bannerPx, c.unitPixels);
    for (const auto& board : panel().fitted) {
      const float scale = board->transform().localScale().x;
      const float heightPx = board->sizeDelta.y * scale * c.unitPixels;
      const float centrePx = c.screenH * 0.5f + board->anchoredPosition().y * c.unitPixels;
      EXPECT_LE(scale, 1.0f) << board->object().name() << " never grows";
      EXPECT_GE(centrePx - heightPx * 0.5f, c.bannerPx) << board->object().name() << " stays above the banner";
      EXPECT_LE(centrePx + heightPx * 0.5f, c.screenH) << board->object().name() << " stays on screen";
    }
  }
}

TEST_F(SettingsTest, TheLanguageListHasATitleACloseButtonAndEveryCellOnItsBoard) {
  Open();
  game::LanguageList& list = *panel().languageList;
  list.Show();
  Run(0.1f);
  // In the board's units: the grid is centred on it, each cell placed by the list.
  const engine::Object* board = list.grid->parent();
  const engine::Vec2 half = board->GetComponent<engine::RectTransform>()->sizeDelta * 0.5f;
  const engine::Vec2 gridAt = list.grid->GetComponent<engine::RectTransform>()->anchoredPosition();
  ASSERT_EQ(list.grid->children().size(), list.codes().size());
  for (const auto& cell : list.grid->children()) {
    const auto* rect = cell->GetComponent<engine::RectTransform>();
    const engine::Vec2 at = gridAt + rect->anchoredPosition(), extent = rect->sizeDelta * 0.5f;
    EXPECT_TRUE(std::abs(at.x) + extent.x <= half.x && std::abs(at.y) + extent.y <= half.y)
        << cell->name() << " stands past the board's edge";
  }
  const engine::Object* title = board->Find("Header/Title");
  ASSERT_TRUE(title) << "the list says what it is";
  const float headerBottom = half.y - board->Find("Header")->GetComponent<engine::RectTransform>()->sizeDelta.y;
  for (const auto& cell : list.grid->children())
    EXPECT_LE(gridAt.y + cell->GetComponent<engine::RectTransform>()->anchoredPosition().y + list.cellSize.y * 0.5f, headerBottom)
        << cell->name() << " under the title";
  ASSERT_TRUE(list.bDone);
  list.bDone->onClick.Invoke();
  EXPECT_FALSE(list.shown());
}

TEST(SettingsLanguage, TheButtonShowsTheCodesPlayersKnow) {
  struct Case {
    const char* stored;
    const char* shown;
  };
  for (const Case c : {Case{"IW", "HE"}, Case{"IN", "ID"}, Case{"EN", "EN"}, Case{"ZH", "ZH"}})
    EXPECT_EQ(SettingManager::ShownCode(c.stored), c.shown) << c.stored;
}

TEST_F(SettingsTest, TwoQuickTapsOnTheVersionLineOpenTheMediationDebugger) {
  Open();
  struct Case {
    float gap;
    int debuggers;
  };
  // The longest gap that still counts as a double tap lies between these two: 0.2 opens the
  // debugger and 0.4 does not.
  for (const Case c : {Case{0.2f, 1}, Case{0.4f, 0}}) {
    // Keeps the last tap of one case from pairing with the first tap of the next.
    Run(1);
    engine::Log::ClearHistory();
    panel().bVersion->Click();
    Run(c.gap);
    panel().bVersion->Click();
    EXPECT_EQ(LogLines("mediation debugger"), c.debuggers) << c.gap;
  }
}

TEST_F(SettingsTest, APulseKindAndKeyWaitsOutItsIntervalButOthersDoNot) {
  Open();
  game::VibrationManager& v = vibration();
  const uint64_t start = engine::Haptics::pulseCount();
  v.LightImpact(0.03f, "");
  v.LightImpact(0.03f, "");
  EXPECT_EQ(engine::Haptics::pulseCount(), start + 1) << "same kind and key in one frame";
  // These two go out in the same frame as the first pulse, giving 1 + 2 = 3: the wait belongs to a
  // kind and key together, not to vibration as a whole.
  v.HeavyImpact(0.03f, "");
  v.LightImpact(0.03f, "dog");
  EXPECT_EQ(engine::Haptics::pulseCount(), start + 3) << "another kind, another key";
  // 0.05 is longer than the interval of 0.03, so the same kind and key may pulse again.
  Run(0.05f);
  v.LightImpact(0.03f, "");
  EXPECT_EQ(engine::Haptics::pulseCount(), start + 4) << "after the interval";

  data().SetVibration(false);
  v.SoftImpact(0.03f, "");
  EXPECT_EQ(engine::Haptics::pulseCount(), start + 4);
  // The stored name joins the kind, a dash and the key, which is empty here. With no time stored,
  // a refused pulse cannot delay one asked for after switching back on.
  EXPECT_FALSE(v.HasKey("SoftImpact-")) << "no time stored while switched off";
}

TEST_F(SettingsTest, SmartImpactPicksTheStrengthFromTheImpact) {
  Open();
  using P = game::VibrationManager::Preset;
  struct Case {
    float impact;
    P preset;
  };
  // 0.33 still counts as light and 0.66 still as medium, so the steps to the next strength lie
  // above these values.
  for (const Case c : {Case{0.9f, P::HeavyImpact}, Case{0.5f, P::MediumImpact}, Case{0.33f, P::LightImpact},
                       Case{0.66f, P::MediumImpact}}) {
    // The interval is 0 because medium comes up twice under one key with no frame between; a wait
    // would drop the pulse for 0.66 and leave light as the last preset.
    vibration().SmartImpact(c.impact, 0, "smart");
    EXPECT_EQ(engine::Haptics::lastPreset(), static_cast<int>(c.preset)) << c.impact;
  }
}

TEST_F(SettingsTest, TheOverlayFollowsReachabilityFromOneCheckToTheNext) {
  Open();
  game::NoInternetManager& check = *hub().noInternetManager;
  EXPECT_FALSE(check.overlayShown()) << "hidden at start";
  // Goes through offline twice in a row, then back and forth, so the overlay has to stay up on a
  // repeated check as well as appear and disappear.
  for (const bool offline : {true, true, false, true, false}) {
    engine::Device::Configure({.language = "en", .launchBrowser = false, .offline = offline});
    check.CheckInternet();
    Run(kFrame);
    // Online, the overlay follows this machine's own routes.
    EXPECT_EQ(check.overlayShown(), offline || !engine::Device::IsNetworkReachable());
  }
  EXPECT_EQ(hub().pushNotificationManager->GetStatus(), "");
}

}  // namespace
}  // namespace servicestest
