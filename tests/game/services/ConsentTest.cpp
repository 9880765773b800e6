// Privacy consent: who is asked at start-up, what each answer stores and hands on (the
// mediation's personalised ads, attribution, the analytics SDK), whether the session goes
// out, and the settings panel's privacy button asking again.
#include "engine/platform/HttpClient.h"
#include "engine/ui/Button.h"
#include "game/services/ads/GdprManager.h"
#include "game/services/analytics/RequestManager.h"
#include "game/services/analytics/SessionOutbox.h"
#include "game/services/sdk/AttributionSdk.h"
#include "game/services/settings/SettingManager.h"
#include "tests/game/services/AdsFixture.h"
#include "tests/game/services/DevServer.h"

#include <chrono>
#include <thread>

namespace servicestest {
namespace {

using game::sdk::ConsentDialogState;

class ConsentTest : public AdsTest {
protected:
  void SetUp() override {
    server = std::make_unique<DevServer>((dir.path() / "received.jsonl").string());
    game::RequestManager::SetBaseUrlOverride(server->url());
    AdsTest::SetUp();
  }
  void TearDown() override {
    app.reset();
    game::RequestManager::SetBaseUrlOverride("");
    AdsTest::TearDown();
  }
  void AddRooms(engine::Engine& e) override {
    e.AddSystem(std::make_unique<engine::HttpClient>());
    e.AddSystem(std::make_unique<game::sdk::AttributionSdk>());
  }
  // A run where the SDK reports `state` once it starts.
  void Relaunch(ConsentDialogState state) {
    LaunchAds();
    game::sdk::AdNetworkSettings settings = mediation->settings();
    settings.consentDialogState = static_cast<int>(state);
    mediation->SetNetworkSettings(settings);
    StartNetwork();
    Run(2 * kFrame);
  }
  bool PromptOpen() const { return mediation->consentPrompt() && mediation->consentPrompt()->open(); }
  size_t Kept() const { return store->Queued(game::SessionOutbox::kQueue).size(); }
  // Ends the run; true when its session reached the games API.
  bool QuitDelivers() {
    const size_t before = server->Received().size();
    app.reset();
    store = nullptr;
    return server->Received().size() > before;
  }

  std::unique_ptr<DevServer> server;
};

TEST_F(ConsentTest, EachAnswerIsStoredHandedOnAndDecidesWhetherTheSessionGoesOut) {
  struct Case {
    const char* name;
    std::function<void(game::sdk::ConsentPrompt&)> answer;
    bool ads, analytics;
  };
  const Case cases[] = {
      {"accept all", [](auto& p) { p.AcceptAll(); }, true, true},
      {"refuse all", [](auto& p) { p.RefuseAll(); }, false, false},
      {"ads only", [](auto& p) { p.ToggleAnalytics(); p.Save(); }, true, false},
      {"analytics only", [](auto& p) { p.ToggleAds(); p.Save(); }, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app.reset();
    std::filesystem::remove(prefsFile());
    Relaunch(ConsentDialogState::Applies);
    ASSERT_TRUE(PromptOpen()) << "a player the dialog applies to is asked at start-up";
    EXPECT_FALSE(mediation->hasUserConsent()) << "nothing is personalised before the answer";
    const int personalisedBefore = mediation->personalisedLoads();
    EXPECT_EQ(personalisedBefore, 0);
    EXPECT_EQ(mediation->consentPrompt()->choice().analytics, true) << "the prompt opens on the stored defaults";
    c.answer(*mediation->consentPrompt());
    EXPECT_FALSE(PromptOpen());
    EXPECT_EQ(data().GetGdprAds(), c.ads);
    EXPECT_EQ(data().GetGdprAnalytics(), c.analytics);
    EXPECT_EQ(mediation->hasUserConsent(), c.ads);
    EXPECT_EQ(game::sdk::AttributionSdk::Of(*app).optedOut(), !c.analytics);
    mediation->LoadInterstitial("after-the-answer");
    EXPECT_EQ(mediation->personalisedLoads() > personalisedBefore, c.ads);
    EXPECT_EQ(QuitDelivers(), c.analytics);
    // The next start asks nobody and hands the stored answers to the SDK at once.
    Relaunch(ConsentDialogState::Applies);
    EXPECT_FALSE(PromptOpen());
    EXPECT_EQ(mediation->hasUserConsent(), c.ads);
    EXPECT_EQ(Kept(), 0u) << "delivered, or refused and not kept either";
    EXPECT_EQ(QuitDelivers(), c.analytics);
  }
}

TEST_F(ConsentTest, APlayerTheDialogDoesNotApplyToIsNotAsked) {
  Relaunch(ConsentDialogState::DoesNotApply);
  EXPECT_FALSE(PromptOpen());
  EXPECT_TRUE(mediation->hasUserConsent()) << "the stored default";
  EXPECT_TRUE(QuitDelivers());
}

TEST_F(ConsentTest, ThePrivacyButtonAsksAgainAndTheNewAnswerHolds) {
  Relaunch(ConsentDialogState::DoesNotApply);
  hub().settingManager->bDataPrivacy->onClick.Invoke();
  Run(2 * kFrame);
  ASSERT_TRUE(PromptOpen());
  mediation->consentPrompt()->RefuseAll();
  EXPECT_FALSE(data().GetGdprAnalytics());
  EXPECT_FALSE(mediation->hasUserConsent());
  EXPECT_FALSE(QuitDelivers()) << "refused from now on, whoever was not asked at first";
}

TEST(ConsentRule, OnlyPlayersTheDialogAppliesToAreAskedAndOnlyOnce) {
  EXPECT_TRUE(game::GdprManager::MustAsk(ConsentDialogState::Applies, false));
  EXPECT_FALSE(game::GdprManager::MustAsk(ConsentDialogState::Applies, true));
  EXPECT_FALSE(game::GdprManager::MustAsk(ConsentDialogState::DoesNotApply, false));
  EXPECT_FALSE(game::GdprManager::MustAsk(ConsentDialogState::Unknown, false));
}

}  // namespace
}  // namespace servicestest
