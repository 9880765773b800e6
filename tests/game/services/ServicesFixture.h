#pragma once
// Runs the services hub the way the application does, launch after launch, over one
// preference store file: each Launch() is a new run (a new engine) that builds the hub from
// its template and plays its first frame; Quit() ends the run.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/services/MmpBaseManager.h"
#include "game/services/MmpManager.h"
#include "game/services/QVConfig.h"
#include "game/services/QVDataManager.h"
#include "game/services/QVManager.h"
#include "game/services/sdk/AnalyticsSdk.h"
#include "tests/engine/platform/TempDir.h"

#include "engine/platform/Device.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace servicestest {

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

class ServicesTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    RecordingAdapter::Sent().clear();
    // The game's content (the hub's template names sounds, translations and the ad
    // overlay), shared rather than copied: every file is a hard link to the source tree's,
    // and the two files the tests change are replaced, never written through.
    ShareContent();
    engine::Device::Configure({.language = "en"});
    std::ifstream in(HS_CONTENT_DIR "/QVManager.template.json");
    hub = engine::Json::parse(in);
    for (auto& child : hub["children"])
      if (child["name"] == "MmpManager") child["components"][0]["fields"]["attributionAdapter"] = {{"ref", 900}};
    hub["children"].push_back({{"id", 900}, {"name", "Adapter"}, {"active", false},
                               {"components", {{{"type", "RecordingAdapter"}, {"id", 901}}}}});
  }
  void TearDown() override {
    Quit();
    game::QVManager::SetInstallMode(game::QVManager::InstallMode::Developer);
    engine::Log::SetEcho(true);
  }

  std::filesystem::path content() const { return dir.path() / "content"; }
  std::filesystem::path prefsFile() const { return engine::PreferenceStore::FileIn(dir.path()); }

  // Changes one field of the configuration asset before the next launch.
  void SetConfig(const std::string& field, const engine::Json& value) {
    std::ifstream in(content() / "QVConfigData.asset.json");
    engine::Json asset = engine::Json::parse(in);
    asset["fields"][field] = value;
    Replace(content() / "QVConfigData.asset.json", asset.dump());
  }

  // Rooms a suite adds before the hub is built.
  virtual void AddRooms(engine::Engine&) {}

  game::QVManager& Launch() {
    Quit();
    Replace(content() / "QVManager.template.json", hub.dump());
    app = std::make_unique<engine::Engine>(engine::Engine::Settings{.contentDir = content()});
    store = &app->AddSystem(std::make_unique<engine::PreferenceStore>(prefsFile()));
    analytics = &app->AddSystem(std::make_unique<game::sdk::AnalyticsSdk>(analyticsFile));
    AddRooms(*app);
    auto* tmpl = app->resources().Load<engine::Template>(game::QVManager::kTemplateName);
    EXPECT_NE(tmpl, nullptr);
    if (tmpl) app->Instantiate(*tmpl);
    app->Tick(0.02f);
    EXPECT_NE(game::QVManager::instance.get(), nullptr);
    return *game::QVManager::instance;
  }
  void Quit() {
    app.reset();
    store = nullptr;
    analytics = nullptr;
  }

  game::QVDataManager& data() { return *game::QVManager::instance->dataManager; }
  std::vector<std::string> AnalyticsNames() const {
    std::vector<std::string> names;
    for (auto& e : analytics->events()) names.push_back(e.name);
    return names;
  }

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

  platformtest::TempDir dir;
  engine::Json hub;
  std::unique_ptr<engine::Engine> app;
  engine::PreferenceStore* store = nullptr;
  game::sdk::AnalyticsSdk* analytics = nullptr;
  std::filesystem::path analyticsFile;  // empty: the events are kept in memory only
};

}  // namespace servicestest
