// Session analytics end to end: the hub built from the game's template, sessions sent over
// real HTTP to the development receiver on loopback, and what happens when it misbehaves.
#include "engine/platform/HttpClient.h"
#include "game/services/analytics/ABTestingManager.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/AttributionAdapter.h"
#include "game/services/analytics/RequestManager.h"
#include "game/services/analytics/SessionOutbox.h"
#include "game/services/hub/MmpManager.h"
#include "game/services/sdk/AttributionSdk.h"
#include "tests/game/services/DevServer.h"
#include "tests/game/services/ServicesWorld.h"
#include "tests/support/AllocationCount.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <set>
#include <thread>

namespace servicestest {
namespace {

// Runs the services hub against a local HTTP receiver and checks which session documents arrive,
// which stay in the store and what they contain. A test starts a DevServer, points the request
// manager at it, launches, plays some frames and then pauses or quits, which ends the session and
// sends it. The receiver writes each document to a file in the test's temp folder, which Received
// reads back. The preference store lives in the same folder and outlasts each run, so a document
// that was not taken can be followed into the next launch.
class AnalyticsTest : public HubTest {
protected:
  // Called on each launch before the hub is built, so both pointers belong to the current engine
  // only. Attribution data has to be set before Launch; when it is empty the SDK is given no
  // answer by the test.
  void AddRooms(engine::Engine& engine) override {
    http = &engine.AddSystem(std::make_unique<engine::HttpClient>(httpSettings));
    attribution = &engine.AddSystem(std::make_unique<game::sdk::AttributionSdk>());
    if (!attributionData.empty()) attribution->SetInstallAttribution(attributionData);
  }
  // Frames until `done` holds, at most `seconds` of real time (the server runs in real time).
  template <class Done> bool TickUntil(Done done, float seconds = 5.0f) {
    // The deadline is in real time while each pass ticks a virtual 1/60 s and sleeps 5 ms. One
    // real second is thus at most 200 frames, or about 3.3 s of virtual time.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
    while (!done()) {
      // The deadline is looked at only after the condition has failed, so a condition that already
      // holds returns true without a tick.
      if (std::chrono::steady_clock::now() > end) return false;
      app->Tick(kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  // A file that was never created also counts as nothing received, because peek on a stream that
  // failed to open gives EOF.
  bool NothingReceived() const { return std::ifstream(received()).peek() == EOF; }
  void TearDown() override {
    // The engine goes first because closing it can still send a session, which has to go to the
    // test's address. The override is static and is cleared so that it does not reach the next
    // test.
    app.reset();
    game::RequestManager::SetBaseUrlOverride("");
    HubTest::TearDown();
  }
  void PointAt(const std::string& url) { game::RequestManager::SetBaseUrlOverride(url); }
  std::string received() const { return (dir.path() / "received.jsonl").string(); }
  game::AnalyticsManager& analytics() const { return *hub().analyticsManager; }
  // Documents waiting in the store (read from the file between runs).
  size_t Kept() const {
    // During a run the live store is asked. After QuitApp the pointer is null, and a second store
    // is opened on the same file to see what was really written.
    if (app && store) return store->Queued(game::SessionOutbox::kQueue).size();
    return engine::PreferenceStore(engine::PreferenceStore::FileIn(dir.path())).Queued(game::SessionOutbox::kQueue).size();
  }
  // Ends the run the way the application quits.
  void QuitApp() {
    // The engine owns the store, so the pointer is dangling once the engine is gone and has to be
    // cleared before Kept is called.
    app.reset();
    store = nullptr;
  }
  // Keeps the order in which the object lists its members, so comparing with a vector checks the
  // order as well as the names.
  static std::vector<std::string> Keys(const engine::Json& object) {
    std::vector<std::string> keys;
    for (auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
  }
  static std::vector<std::string> SessionKeys(const std::vector<engine::Json>& lines) {
    std::vector<std::string> keys;
    for (auto& line : lines) keys.push_back(line["document"]["session"]["key"]);
    return keys;
  }

  // Both limits are whole seconds, far above a frame's time, so a frame that blocked on the
  // network would stand out clearly in the timing test.
  engine::HttpClient::Settings httpSettings{.connectTimeoutSeconds = 2, .totalTimeoutSeconds = 5};
  engine::HttpClient* http = nullptr;
  game::sdk::AttributionSdk* attribution = nullptr;
  game::sdk::AttributionSdk::DeepLinkData attributionData;
};

TEST_F(AnalyticsTest, AScriptedSessionArrivesAsOneDocumentWithItsMembersInOrder) {
  DevServer server(received());
  PointAt(server.url());
  Launch();
  hub().OnGameStarted(3);
  Run(1.0f);
  hub().OnGameFinished(true, 0);
  hub().OnGameStarted(4);
  Run(0.5f);
  hub().OnGameFinished(false, 0);
  hub().OnGameStarted(5);  // still running when the session ends
  Run(0.25f);
  analytics().InterstitialShow();
  analytics().InterstitialShow();
  analytics().RewardedShow();
  analytics().AddCustomEvent(3, 2);
  analytics().AddCustomEvent(16, 1);  // out of range: nothing
  // Placed in the session directly, since no ad is filled in this test and the document still
  // needs one entry to check.
  analytics().GetSession().ads_rewarded.push_back({0.011f, "FR", "Sunbeam Ads", "android-rewarded", "p", "q", "c1"});
  // Read before quitting, because the session goes away with the engine.
  const std::string key = analytics().GetSession().key;
  QuitApp();

  const auto lines = server.Received();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["path"], "/6/analytics/session");
  const engine::Json& doc = lines[0]["document"];
  EXPECT_EQ(Keys(doc), (std::vector<std::string>{
                           "device_key", "device_platform", "device_advertising_id", "device_model", "device_os_version",
                           "device_memory_size", "device_processor_count", "device_processor_frequency",
                           "device_processor_type", "game_key", "game_version", "game_ab_testing", "sdk_version",
                           "session"}));
  const engine::Json& s = doc["session"];
  EXPECT_EQ(Keys(s), (std::vector<std::string>{
                         "key", "is_first", "is_consent_flow_shown", "consent_flow_status", "nb_start", "nb_win",
                         "nb_lose", "playtime", "time_load", "time_no_ads", "time_ads", "fps", "fps_no_ads", "fps_ads",
                         "app_tracking_status", "push_notif_status", "attribution", "bundleID", "mmp", "mediation",
                         "installerName", "events", "games", "inApps", "ads_interstitial", "ads_rewarded",
                         "ads_banner"}));
  EXPECT_EQ(doc["device_platform"], 2);
  EXPECT_EQ(doc["game_key"], "hideseek");
  EXPECT_EQ(doc["sdk_version"], "1.43.1");
  EXPECT_EQ(s["key"], key);
  EXPECT_EQ(s["is_first"], true);
  // Three games were started but nb_start is 1, so it is not a count of games; wins and losses are
  // counted per finished game.
  EXPECT_EQ(s["nb_start"], 1);
  EXPECT_EQ(s["nb_win"], 1);
  EXPECT_EQ(s["nb_lose"], 1);
  ASSERT_EQ(s["games"].size(), 3u);
  EXPECT_EQ(s["games"][0]["level"], 3);
  EXPECT_EQ(s["games"][0]["status"], "WIN");
  // Playtime is in milliseconds: 1.0 s of frames gives 1000. The tolerance of 20 is a little more
  // than one frame of 16.7 ms.
  EXPECT_NEAR(s["games"][0]["playtime"].get<int>(), 1000, 20);
  EXPECT_EQ(s["games"][1]["status"], "LOSE");
  EXPECT_NEAR(s["games"][1]["playtime"].get<int>(), 500, 20);
  // The game that was still running gets no result but does keep the time played until the session
  // ended.
  EXPECT_TRUE(s["games"][2]["status"].is_null());
  EXPECT_NEAR(s["games"][2]["playtime"].get<int>(), 250, 20);
  EXPECT_EQ(Keys(s["games"][0]), (std::vector<std::string>{"level", "score", "status", "playtime"}));
  // Equality of the whole object also proves that event 16 left no entry. The two interstitial
  // calls add up under one name.
  EXPECT_EQ(s["events"], (engine::Json{{"custom_event_3", 2}, {"interstitial_show", 2}, {"rewarded_show", 1}}));
  ASSERT_EQ(s["ads_rewarded"].size(), 1u);
  // The float 0.011f widened to a double does not equal 0.011, so this holds only if the number is
  // written with the float's short decimals.
  EXPECT_EQ(s["ads_rewarded"][0]["revenue"], 0.011);  // the float's own decimals
  EXPECT_EQ(Keys(s["ads_rewarded"][0]), (std::vector<std::string>{"revenue", "country_code", "network_name",
                                                                   "ad_unit_id", "network_placement", "placement",
                                                                   "creative_id"}));
  EXPECT_EQ(s["fps"], 60);
  EXPECT_EQ(s["fps_no_ads"], 60);
  // No frame ran under an ad, so this figure is zero and the overall rate equals the one without
  // ads.
  EXPECT_EQ(s["fps_ads"], 0);
  EXPECT_EQ(s["mmp"], "ATTRIBUTION");
  EXPECT_EQ(s["mediation"], "MEDIATION");
  EXPECT_EQ(s["bundleID"], "com.hideseek.game");
  EXPECT_EQ(s["inApps"], engine::Json::array());
  EXPECT_EQ(Kept(), 0u) << "a received document is not kept";
}

TEST_F(AnalyticsTest, GoingToTheBackgroundSendsTheSessionAndTheForegroundStartsANewOne) {
  DevServer server(received());
  PointAt(server.url());
  Launch();
  Run(1.0f);
  app->SetPaused(true);
  // The document travels in real time, so the test ticks until the receiver has stored it before
  // it looks at the session state.
  ASSERT_TRUE(TickUntil([&] { return server.Received().size() == 1; }));
  EXPECT_FALSE(analytics().HasSession());
  app->SetPaused(false);
  Run(1.0f);
  QuitApp();
  const auto lines = server.Received();
  ASSERT_EQ(lines.size(), 2u);
  const auto keys = SessionKeys(lines);
  // Coming back to the foreground opens a session with its own key, and quitting sends that one as
  // the second document.
  EXPECT_NE(keys[0], keys[1]);
  // The frame figures cover the run: the second session's include the first's frames.
  EXPECT_GT(lines[1]["document"]["session"]["time_no_ads"].get<int>(),
            lines[0]["document"]["session"]["time_no_ads"].get<int>());
}

// A server that cannot take the document: it is kept, and the next start sends it once.
TEST_F(AnalyticsTest, ASessionTheServerDidNotTakeArrivesOnceOnTheNextStart) {
  for (const std::string mode : {"closed", "fail", "refuse"}) {
    SCOPED_TRACE(mode);
    // Each mode starts with an empty file, so the counts at the end of the loop concern this mode
    // alone.
    std::filesystem::remove(received());
    std::string lost;
    {
      // Lives only in the inner block, so the failing receiver is stopped before the working one
      // starts on the same file. It stays null for the closed mode, where the address is a port
      // nobody listens on.
      std::unique_ptr<DevServer> down;
      if (mode != "closed") down = std::make_unique<DevServer>(received(), mode);
      PointAt(down ? down->url() : "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/");
      Launch();
      lost = analytics().GetSession().key;
      QuitApp();
      EXPECT_TRUE(NothingReceived());
    }
    DevServer up(received());
    PointAt(up.url());
    Launch();
    // The document is still in the store right after the launch: it leaves only once the server
    // has answered, and not when it is sent.
    EXPECT_GE(Kept(), 1u);
    EXPECT_TRUE(TickUntil([&] { return Kept() == 0; }));
    QuitApp();
    Launch();  // a third start sends nothing again
    Run(0.2f);
    QuitApp();
    const auto keys = SessionKeys(up.Received());
    // The lost session must be there exactly once after three starts. The set comparison below
    // extends this to the sessions of the later runs, as a repeated key would make the set smaller
    // than the list.
    EXPECT_EQ(std::count(keys.begin(), keys.end(), lost), 1);
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size()) << "a session arrived twice";
  }
}

// Sessions kept by earlier runs, as the store holds them (a bound of 100 keeps them all).
void KeepSessions(const std::filesystem::path& prefs, const std::vector<std::pair<std::string, std::string>>& documents) {
  engine::PreferenceStore store(prefs);
  for (const auto& [key, body] : documents) store.Enqueue(game::SessionOutbox::kQueue, key, body, 100);
}

std::string SessionDocument(const std::string& key) { return engine::Json{{"session", {{"key", key}}}}.dump(); }

// A slow receiver while the player leaves and comes back again and again: one sender walks
// the kept sessions, so every key arrives once.
TEST_F(AnalyticsTest, AKeptBacklogArrivesOnceEachThroughDeparturesAndReturns) {
  for (const int kept : {5, 52}) {
    SCOPED_TRACE(kept);
    std::filesystem::remove(received());
    std::filesystem::remove(prefsFile());
    std::vector<std::pair<std::string, std::string>> documents;
    for (int i = 0; i < kept; ++i) documents.emplace_back("kept-" + std::to_string(i), SessionDocument("kept-" + std::to_string(i)));
    KeepSessions(prefsFile(), documents);
    DevServer server(received(), "trickle", {"--trickle-delay", "0.002"});
    PointAt(server.url());
    Launch();
    std::vector<std::string> runSessions;
    for (int departure = 0; departure < 3; ++departure) {
      runSessions.push_back(analytics().GetSession().key);
      Run(0.1f);
      app->SetPaused(true);
      app->SetPaused(false);
    }
    runSessions.push_back(analytics().GetSession().key);
    ASSERT_TRUE(TickUntil([&] { return Kept() == 0; }, 60.0f));
    QuitApp();
    const auto stats = server.Stats();
    EXPECT_EQ(stats["duplicates"], 0) << "a session was sent twice";
    const auto keys = SessionKeys(server.Received());
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
    for (const auto& key : runSessions) EXPECT_EQ(std::count(keys.begin(), keys.end(), key), 1) << key;
    // Beyond the bound the oldest kept sessions are dropped; the rest arrive.
    EXPECT_GE(keys.size(), std::min<size_t>(kept, game::SessionOutbox::kLimit - runSessions.size()) + runSessions.size());
  }
}

// The games API refuses one kept document for good: it is dropped with a log line and the
// ones behind it still go.
TEST_F(AnalyticsTest, ADocumentTheApiRefusesIsDroppedAndTheRestIsSent) {
  KeepSessions(prefsFile(), {{"first", SessionDocument("first")}, {"broken", "{\"not\": \"a session\"}"},
                             {"last", SessionDocument("last")}});
  DevServer server(received());
  PointAt(server.url());
  Launch();
  ASSERT_TRUE(TickUntil([&] { return Kept() == 0; }));
  const std::string run = analytics().GetSession().key;
  QuitApp();
  EXPECT_EQ(SessionKeys(server.Received()), (std::vector<std::string>{"first", "last", run}));
  EXPECT_EQ(LogLines("refused session broken (HTTP 400)"), 1);
}

// A run that dies mid-level (kill -9) loses only that level: the session as it stood at
// the last level's end is sent once by the next start.
TEST_F(AnalyticsTest, ARunKilledMidLevelSendsItsSessionOnTheNextStart) {
  PointAt("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/");
  EXPECT_EXIT(
      {
        Launch();
        hub().OnGameStarted(1);
        Run(0.5f);
        hub().OnGameFinished(true, 0);
        hub().OnGameStarted(2);
        Run(0.5f);
        std::ofstream(dir.path() / "killed-session") << analytics().GetSession().key;
        std::raise(SIGKILL);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  std::string killed;
  std::ifstream(dir.path() / "killed-session") >> killed;
  ASSERT_FALSE(killed.empty());
  DevServer server(received());
  PointAt(server.url());
  Launch();
  ASSERT_TRUE(TickUntil([&] { return Kept() == 0; }));
  QuitApp();
  Launch();
  Run(0.1f);
  QuitApp();
  const auto lines = server.Received();
  const auto keys = SessionKeys(lines);
  ASSERT_EQ(std::count(keys.begin(), keys.end(), killed), 1);
  const auto& session = lines[std::find(keys.begin(), keys.end(), killed) - keys.begin()]["document"]["session"];
  ASSERT_EQ(session["games"].size(), 1u) << "the session as it was at the end of level 1";
  EXPECT_EQ(session["games"][0]["status"], "WIN");
  EXPECT_EQ(session["nb_win"], 1);
  EXPECT_EQ(server.Stats()["duplicates"], 0);
}

// A desktop window without focus is in the background, yet its frames run: they count for
// nothing, and a level won after the return lands in the new session.
TEST_F(AnalyticsTest, FramesRunWhileInTheBackgroundChangeNoFigure) {
  DevServer server(received());
  PointAt(server.url());
  Launch();
  hub().OnGameStarted(4);
  Run(3.0f);
  app->SetPaused(true);
  Run(5.0f);
  app->SetPaused(false);
  Run(3.0f);
  hub().OnGameFinished(true, 0);
  QuitApp();
  const auto lines = server.Received();
  ASSERT_EQ(lines.size(), 2u);
  const auto& away = lines[0]["document"]["session"];
  const auto& back = lines[1]["document"]["session"];
  EXPECT_EQ(away["time_no_ads"], 3);
  EXPECT_EQ(back["time_no_ads"], 6) << "the run's time in play, the time away left out";
  EXPECT_EQ(away["fps"], 60);
  EXPECT_EQ(back["fps"], 60);
  EXPECT_EQ(away["nb_start"], 1);
  EXPECT_TRUE(away["games"][0]["status"].is_null());
  ASSERT_EQ(back["games"].size(), 1u);
  EXPECT_EQ(back["games"][0]["level"], 4);
  EXPECT_EQ(back["games"][0]["status"], "WIN");
  EXPECT_NEAR(back["games"][0]["playtime"].get<int>(), 3000, 40);
  EXPECT_EQ((std::pair{back["nb_start"].get<int>(), back["nb_win"].get<int>()}), (std::pair{0, 1}));
}

TEST_F(AnalyticsTest, AHangingServerHoldsNoFrameAndQuittingWaitsAtMostASecond) {
  DevServer server(received(), "hang");
  PointAt(server.url());
  Launch();
  // Pausing sends the first session into a request that stays open, and resuming starts a second
  // one, which is sent on quitting.
  app->SetPaused(true);  // the session goes out and the server never answers
  app->SetPaused(false);
  using Clock = std::chrono::steady_clock;
  double slowest = 0;
  for (int frame = 0; frame < 60; ++frame) {
    const auto start = Clock::now();
    app->Tick(kFrame);
    slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - start).count());
  }
  // A frame that waited for the server would take its timeout (seconds), not milliseconds.
  EXPECT_LT(slowest, 0.5);
  const auto start = Clock::now();
  QuitApp();
  // The limit leaves 0.8 s above the one second that quitting may wait, for the rest of the
  // shutdown on a slow machine.
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 1.8);
  EXPECT_EQ(Kept(), 2u) << "both documents wait for the next start";
}

TEST_F(AnalyticsTest, ATricklingAnswerCompletesWithoutHoldingAFrame) {
  DevServer server(received(), "trickle");
  PointAt(server.url());
  Launch();
  app->SetPaused(true);
  // The document is counted as kept while its answer is still on the way, so a crash at this point
  // would not lose it.
  EXPECT_EQ(Kept(), 1u);
  EXPECT_TRUE(TickUntil([&] { return Kept() == 0; })) << "the slow answer is taken in the end";
}

TEST_F(AnalyticsTest, ASelfSignedHttpsServerIsRefused) {
  // The certificate and its key go into the temp folder, so they vanish with the test. The openssl
  // program has to be installed, or the assertion below stops the test.
  const std::string cert = (dir.path() / "cert.pem").string(), key = (dir.path() / "key.pem").string();
  const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " + key +
                           " -out " + cert + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(make.c_str()), 0) << "openssl makes the test's certificate";
  DevServer server(received(), "ok", {"--tls", cert, key});
  PointAt(server.url("https"));
  Launch();
  // Quitting tries to deliver the session over https. The certificate is its own issuer, so the
  // client gives up before any document is sent.
  QuitApp();
  EXPECT_TRUE(server.Received().empty());
  Launch();
  // One and not two: the session of the second launch is still open and has not been queued yet.
  EXPECT_EQ(Kept(), 1u) << "the document waits for a server that can be trusted";
}

TEST_F(AnalyticsTest, QueryValuesArriveIntact) {
  DevServer server(received());
  PointAt(server.url());
  Launch();
  // Holds the characters that have a meaning in a URL, along with a space and a letter outside
  // ASCII. Left unescaped, the ampersand would split the value and the hash would cut off the
  // rest.
  const std::string odd = "a&b=c d#é/?+%";
  data().SetAdvertisingId(odd);
  game::RequestManager& requests = *hub().requestManager;
  const std::string url = requests.GetUrl("levels", game::RequestManager::QueryPair("name", "ü & = #"));
  // Finding the prefix at position zero means that the address starts with it; the values that
  // vary come after it.
  EXPECT_EQ(url.rfind(server.url() + "6/levels?&game_key=hideseek&game_version=", 0), 0u) << url;
  std::optional<std::string> answer;
  requests.SendGet(url, [&](const std::optional<std::string>& text) { answer = text; });
  // A failed request would hand over no text, leaving answer empty, so the wait runs out and the
  // test stops before the text is read.
  ASSERT_TRUE(TickUntil([&] { return answer.has_value(); }));
  const auto json = engine::ParseJson(*answer);
  ASSERT_TRUE(json);
  std::map<std::string, std::string> pairs;
  // The receiver echoes the query as a list of name and value pairs, already decoded.
  for (auto& pair : (*json)["query"]) pairs[pair[0]] = pair[1];
  EXPECT_EQ(pairs["device_advertising_id"], odd);
  EXPECT_EQ(pairs["name"], "ü & = #");
  EXPECT_EQ(pairs["device_platform"], "2");
  EXPECT_EQ(pairs["game_ab_testing"], hub().abTestingManager->GetPlayerSample());
  EXPECT_EQ(pairs.size(), 7u) << "no value split into more pairs";
}

// Counting frames, polling the HTTP client and walking no request allocate nothing.
TEST_F(AnalyticsTest, AFrameWithNothingInFlightAllocatesNothing) {
  DevServer server(received());
  PointAt(server.url());
  adNetwork.fill = 1.0f;  // ads load once and wait: no retry of a failed load in the frames counted
  Launch();
  // Launching starts requests of its own; they have to finish first, or their buffers would be
  // counted.
  ASSERT_TRUE(TickUntil([&] { return hub().requestManager->pendingCount() == 0 && http->inFlight() == 0; }));
  // Three more seconds let whatever is allocated on first use settle before the counting starts.
  Run(3.0f);
  testsupport::AllocationCount count;
  Run(2.0f);
  EXPECT_EQ(count.count(), 0);
}

// --- Figures of the session, without a server ----------------------------------------------

TEST(AnalyticsRounding, HalvesGoToTheEvenNeighbour) {
  // The value 2.5 tells the rules apart: rounding halves up would give 3, while the even neighbour
  // is 2. At 1.5 and 3.5 both rules agree.
  const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {2.4, 2}, {2.6, 3}, {0, 0}};
  for (auto [value, rounded] : cases) EXPECT_EQ(game::AnalyticsManager::RoundHalfEven(value), rounded) << value;
}

// Ten frames of 0.15 s make 1.5 s of loading, which rounds to 2; ten of 0.25 s make 2.5,
// which rounds to 2 as well.
TEST_F(AnalyticsTest, LoadingTimeCountsTheFirstTenFramesRoundedHalfToEven) {
  DevServer server(received());
  PointAt(server.url());
  for (float frame : {0.15f, 0.25f}) {
    launchFrame = frame;
    Launch();
    // Launch has already ticked one frame of this length, so the eleven here make twelve, two past
    // the ten that count. With 0.25 s, counting all twelve would give 3.0 and fail the expected 2.
    for (int i = 1; i < 12; ++i) app->Tick(frame);
    QuitApp();
  }
  const auto lines = server.Received();
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& line : lines) EXPECT_EQ(line["document"]["session"]["time_load"], 2);
}

TEST_F(AnalyticsTest, TheAttributionAdapterStartsAfterTheMediationSdkAndFillsTheSessionsData) {
  // Answers come as text, so the two flags have to be turned into booleans. The unknown name
  // matches no member and must do no harm.
  attributionData = {{"ad_network", "Meta"}, {"campaign_name", "spring"}, {"is_first_session", "true"},
                     {"is_attribution_link", "true"}, {"unknown", "x"}};
  Launch();
  // Gives the mediation SDK time to finish starting, which the adapter waits for.
  Run(0.2f);
  // The manager holds the adapter through a base type; the cast gives null when the template set
  // another kind or none.
  auto* adapter = dynamic_cast<game::AttributionAdapter*>(hub().mmpManager->attributionAdapter.get());
  ASSERT_NE(adapter, nullptr) << "the shipped template sets the adapter";
  EXPECT_TRUE(adapter->started());
  EXPECT_EQ(attribution->customerUserId(), hub().config().deviceKey());
  const auto& s = analytics().GetSession();
  ASSERT_TRUE(s.attribution);
  EXPECT_TRUE(s.attribution->is_init);
  EXPECT_EQ(s.attribution->ad_network, "Meta");
  EXPECT_EQ(s.attribution->campaign_name, "spring");
  EXPECT_FALSE(s.attribution->campaign_id) << "a member the answer does not name stays null";
  EXPECT_TRUE(s.attribution->is_first_session);
  EXPECT_TRUE(s.attribution->is_attribution_link);
  EXPECT_EQ(LogLines("sets no adapter"), 0);
}

TEST_F(AnalyticsTest, ARevenueThatIsNotANumberIsRecordedAsNothingPaid) {
  Launch();
  analytics().AddImpression(game::sdk::AdFormat::Banner, {std::nanf(""), "US", "Sunbeam Ads", "u", "p", "q", "c"});
  const auto doc = engine::ParseJson(analytics().GetAppJson());
  ASSERT_TRUE(doc);
  EXPECT_EQ((*doc)["session"]["ads_banner"][0]["revenue"], 0);
  EXPECT_EQ(LogLines("paid no number"), 1);
}

TEST(AttributionBuckets, CountsFallInTheirBuckets) {
  // The pairs sit on the edges of the buckets: 4 and 5 fall on either side of one, 49 and 50 of
  // another. From 5 to 25 a bucket starts at each multiple of five, and the one from 25 reaches up
  // to 49.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {4, 1}, {5, 2}, {10, 3}, {15, 4}, {20, 5}, {25, 6}, {49, 6}, {50, 7}};
  for (auto [count, bucket] : cases) EXPECT_EQ(game::AttributionAdapter::Bucket(count), bucket) << count;
}

}  // namespace
}  // namespace servicestest
