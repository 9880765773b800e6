#pragma once
// The services hub run the way the application runs it, launch after launch over one
// preference store in a temp folder: each Launch() is a new run (a new engine) that adds
// the suite's stand-ins and rooms, builds the hub from the content's "QVManager" template
// and plays its first frame on the virtual clock. Two worlds stand on it:
// - HubTest: the shipped content, the null audio device and the simulated ad network,
//   which answers at once and fills only what a test fills;
// - ServicesTest: a private content folder whose hub has a recording attribution adapter
//   and whose configuration a test may change, with the analytics SDK stand-in.
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/PreferenceStore.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/hub/MmpBaseManager.h"
#include "game/services/hub/MmpManager.h"
#include "game/services/hub/QVConfig.h"
#include "game/services/hub/QVDataManager.h"
#include "game/services/hub/QVManager.h"
#include "game/services/i18n/I18nManager.h"
#include "game/services/sdk/AdMediation.h"
#include "game/services/sdk/AnalyticsSdk.h"
#include "game/services/sound/SoundManager.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace servicestest {

class ServicesWorld : public ::testing::Test {
protected:
  static constexpr float kFrame = 1 / 60.f;

  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Device::Configure({.language = "en", .launchBrowser = false});
  }
  void TearDown() override {
    Quit();
    game::I18nManager::SetForcedLanguage("");
    game::QVManager::SetInstallMode(game::QVManager::InstallMode::Developer);
    engine::Device::Configure({.launchBrowser = false});
    engine::Log::SetEcho(true);
  }

  // A new run over `content`; the stored preferences of earlier runs are kept.
  game::QVManager& Launch(const std::filesystem::path& content) {
    Quit();
    app = std::make_unique<engine::Engine>(engine::Engine::Settings{.contentDir = content});
    store = &app->AddSystem(std::make_unique<engine::PreferenceStore>(prefsFile()));
    AddStandIns(*app);
    AddRooms(*app);
    if (addRooms) addRooms(*app);
    auto* tmpl = app->resources().Load<engine::Template>(game::QVManager::kTemplateName);
    EXPECT_NE(tmpl, nullptr);
    if (tmpl) app->Instantiate(*tmpl);
    app->Tick(launchFrame);
    EXPECT_NE(game::QVManager::instance.get(), nullptr);
    return *game::QVManager::instance;
  }
  void Quit() {
    app.reset();
    store = nullptr;
    audio = nullptr;
    mediation = nullptr;
    analytics = nullptr;
  }

  // The stand-ins of the world's outside services, added to every run first.
  virtual void AddStandIns(engine::Engine&) {}
  // Rooms a suite adds to every run before the hub is built.
  virtual void AddRooms(engine::Engine&) {}

  // Frames of real time on the virtual clock.
  void Run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) app->Tick(kFrame);
  }

  game::QVManager& hub() const { return *game::QVManager::instance; }
  game::QVDataManager& data() const { return *hub().dataManager; }
  game::SoundManager& sound() const { return *hub().soundManager; }
  game::AdsManager& ads() const { return *hub().adsManager; }
  game::I18nManager& i18n() const { return *hub().i18nManager; }
  float timeScale() const { return app->clock().timeScale(); }
  std::filesystem::path prefsFile() const { return engine::PreferenceStore::FileIn(dir.path()); }

  // Log lines since the last ClearHistory that contain `part`.
  static int LogLines(std::string_view part) {
    const auto& lines = engine::Log::History();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [part](const engine::LogLine& l) {
      return l.text.find(part) != std::string::npos;
    }));
  }

  testsupport::TempDir dir;
  float launchFrame = kFrame;  // the real time of a run's first frame
  std::unique_ptr<engine::Engine> app;
  engine::PreferenceStore* store = nullptr;
  // The stand-ins of the current run that the world adds (null where it adds none).
  engine::AudioSystem* audio = nullptr;
  game::sdk::AdMediation* mediation = nullptr;
  game::sdk::AnalyticsSdk* analytics = nullptr;
  // Rooms a test adds to each launch, after the stand-ins.
  std::function<void(engine::Engine&)> addRooms;
};

class HubTest : public ServicesWorld {
protected:
  game::QVManager& Launch(const std::filesystem::path& content = HS_CONTENT_DIR) {
    return ServicesWorld::Launch(content);
  }
  void AddStandIns(engine::Engine& e) override {
    audio = &e.AddSystem(std::make_unique<engine::AudioSystem>(engine::AudioSystem::Settings{.forceNullDevice = true}));
    mediation = &e.AddSystem(std::make_unique<game::sdk::AdMediation>(1, adNetwork));
  }

  game::sdk::AdNetworkOverrides adNetwork{.fill = 0.0f, .latency = 0.0f, .failDisplay = std::nullopt};
};

// An attribution adapter that records what it is asked to do.
class RecordingAdapter final : public game::MmpBaseManager {
  HS_COMPONENT(RecordingAdapter)
public:
  static std::vector<std::string>& Sent() {
    static std::vector<std::string> sent;
    return sent;
  }
  void Init() override { Sent().push_back("init"); }
  void SendEvent(std::string_view eventName) override { Sent().emplace_back(eventName); }
  void SetConsent(bool consent) override { Sent().push_back(consent ? "consent" : "no consent"); }
  static void Reflect(engine::Reflector<RecordingAdapter>& r) { MmpBaseManager::Reflect(r); }
};

class ServicesTest : public ServicesWorld {
protected:
  void SetUp() override {
    ServicesWorld::SetUp();
    RecordingAdapter::Sent().clear();
    // The game's content (the hub's template names sounds, translations and the ad
    // overlay), shared rather than copied: every file is a hard link to the source tree's,
    // and the two files the tests change are replaced, never written through.
    ShareContent();
    std::ifstream in(HS_CONTENT_DIR "/QVManager.template.json");
    hubTemplate = engine::Json::parse(in);
    for (auto& child : hubTemplate["children"])
      if (child["name"] == "MmpManager") child["components"][0]["fields"]["attributionAdapter"] = {{"ref", 900}};
    hubTemplate["children"].push_back({{"id", 900}, {"name", "Adapter"}, {"active", false},
                                       {"components", {{{"type", "RecordingAdapter"}, {"id", 901}}}}});
  }

  // A new run of the private content, with the hub's template as the test left it.
  game::QVManager& Launch() {
    Quit();
    Replace(content() / "QVManager.template.json", hubTemplate.dump());
    return ServicesWorld::Launch(content());
  }
  void AddStandIns(engine::Engine& e) override {
    analytics = &e.AddSystem(std::make_unique<game::sdk::AnalyticsSdk>(analyticsFile));
  }

  std::filesystem::path content() const { return dir.path() / "content"; }

  // Changes one field of the configuration asset before the next launch.
  void SetConfig(const std::string& field, const engine::Json& value) {
    std::ifstream in(content() / "QVConfigData.asset.json");
    engine::Json asset = engine::Json::parse(in);
    asset["fields"][field] = value;
    Replace(content() / "QVConfigData.asset.json", asset.dump());
  }

  std::vector<std::string> AnalyticsNames() const {
    std::vector<std::string> names;
    for (auto& e : analytics->events()) names.push_back(e.name);
    return names;
  }

  engine::Json hubTemplate;
  std::filesystem::path analyticsFile;  // empty: the events are kept in memory only

private:
  // Links the content tree into content(); a copy where the file system has no hard links.
  void ShareContent() const {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::copy(HS_CONTENT_DIR, content(), fs::copy_options::recursive | fs::copy_options::create_hard_links, ec);
    if (!ec) return;
    fs::remove_all(content());
    fs::copy(HS_CONTENT_DIR, content(), fs::copy_options::recursive);
  }
  // A new file in place of `file`: removing the link first leaves the shared one as it is.
  static void Replace(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::remove(file);
    std::ofstream(file) << text;
  }
};

}  // namespace servicestest
