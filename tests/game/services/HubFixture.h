#pragma once
// One run of the services hub built from a content folder's "QVManager" template, with a
// preference store in a temp folder (kept across launches), the null audio device and the
// ad-mediation stand-in, on the virtual clock.
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/PreferenceStore.h"
#include "game/services/AdsManager.h"
#include "game/services/I18nManager.h"
#include "game/services/QVConfig.h"
#include "game/services/QVDataManager.h"
#include "game/services/QVManager.h"
#include "game/services/SoundManager.h"
#include "game/services/sdk/AdMediation.h"
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace servicestest {

class HubTest : public ::testing::Test {
protected:
  static constexpr float kFrame = 1 / 60.f;

  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Device::Configure({.language = "en", .launchBrowser = false});
  }
  void TearDown() override {
    app.reset();
    game::I18nManager::SetForcedLanguage("");
    engine::Device::Configure({.launchBrowser = false});
    engine::Log::SetEcho(true);
  }

  // A new run; the stored preferences of earlier runs are kept.
  game::QVManager& Launch(const std::filesystem::path& content = HS_CONTENT_DIR) {
    app.reset();
    app = std::make_unique<engine::Engine>(engine::Engine::Settings{.contentDir = content});
    store = &app->AddSystem(std::make_unique<engine::PreferenceStore>(engine::PreferenceStore::FileIn(dir.path())));
    audio = &app->AddSystem(std::make_unique<engine::AudioSystem>(engine::AudioSystem::Settings{.forceNullDevice = true}));
    // The network answers at once and fills only what a test fills.
    mediation = &app->AddSystem(std::make_unique<game::sdk::AdMediation>(1, adNetwork));
    AddRooms(*app);
    if (addRooms) addRooms(*app);
    auto* tmpl = app->resources().Load<engine::Template>(game::QVManager::kTemplateName);
    EXPECT_NE(tmpl, nullptr);
    if (tmpl) app->Instantiate(*tmpl);
    app->Tick(launchFrame);
    EXPECT_NE(game::QVManager::instance.get(), nullptr);
    return *game::QVManager::instance;
  }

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

  // Log lines since the last ClearHistory that contain `part`.
  static int LogLines(std::string_view part) {
    const auto& lines = engine::Log::History();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [part](const engine::LogLine& l) {
      return l.text.find(part) != std::string::npos;
    }));
  }

  platformtest::TempDir dir;
  float launchFrame = kFrame;  // the real time of a run's first frame
  std::unique_ptr<engine::Engine> app;
  engine::PreferenceStore* store = nullptr;
  engine::AudioSystem* audio = nullptr;
  game::sdk::AdMediation* mediation = nullptr;
  // Rooms a test adds to each launch, after the ad network.
  std::function<void(engine::Engine&)> addRooms;
  game::sdk::AdNetworkOverrides adNetwork{.fill = 0.0f, .latency = 0.0f, .failDisplay = std::nullopt};
};

}  // namespace servicestest
