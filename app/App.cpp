#include "app/App.h"

#include "app/ContentFingerprint.h"
#include "app/Recorder.h"
#include "app/Rooms.h"
#ifndef HS_STORE_BUILD
#include "app/Replay.h"
#include "app/automation/Automation.h"
#include "app/autoplay/Autoplay.h"
#endif

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Device.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "game/core/Game.h"
#include "game/services/analytics/ABTestingManager.h"
#include "game/services/analytics/RequestManager.h"
#include "game/services/hub/QVManager.h"
#include "game/services/i18n/I18nManager.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <filesystem>
#include <system_error>

namespace app {
namespace {

#ifdef HS_STORE_BUILD
constexpr const char* kInstallMode = "store";
#else
constexpr const char* kInstallMode = "developer";
#endif

// The picture --screenshot asks for, taken once the windowed run is --screenshot-at seconds
// old. A picture that was not saved, because it could not be written or the run ended
// first, fails the run (the flags refuse a picture that no run could take).
class ScreenshotAt {
public:
  explicit ScreenshotAt(const Options& o) : path_(o.screenshot), at_(o.screenshotAt) {}
  void Check(float elapsed) {
    if (path_.empty() || taken_ || elapsed < at_) return;
    taken_ = true;
    saved_ = engine::SaveScreenshot(path_).ok;  // which says why not
  }
  // The run's exit code once the picture is counted in.
  int Finish(float elapsed, int code) const {
    if (path_.empty() || code != kExitOk) return code;
    if (!taken_)
      engine::Log::Error("no screenshot: the run ended after ", elapsed, " s, before --screenshot-at ", at_);
    return saved_ ? code : kExitFailure;
  }

private:
  std::string path_;
  float at_;
  bool taken_ = false;
  bool saved_ = false;
};

int RunHeadless(engine::Engine& engine, const Options& o) {
  const float frame = 1.0f / static_cast<float>(o.fixedFps);
  const float limit = o.seconds > 0 ? o.seconds : (o.quitAfter > 0 ? o.quitAfter : 0);
  const uint64_t frames = limit > 0 ? static_cast<uint64_t>(limit * static_cast<float>(o.fixedFps) + 0.5f) : 0;
  while (!engine.quitRequested() && (frames == 0 || engine.clock().frameCount() < frames)) engine.Tick(frame);
  // A run that never had a map to play is a failure a script must see.
  if (const game::Game* g = game::QVBehaviour::GAME.get(); g && g->noMapLoads()) {
    engine::Log::Error("no map scene could be loaded in this run");
    return kExitFailure;
  }
  return kExitOk;
}

#ifndef HS_STORE_BUILD
// The automation driver's view of the app: frames of the virtual clock, drawn when there
// is a window.
class DriverHost final : public AutomationHost {
public:
  DriverHost(engine::Engine& engine, engine::Window* window, float frame, Recorder* recorder)
      : engine_(engine), window_(window), frame_(frame), recorder_(recorder) {}
  engine::Engine& engine() override { return engine_; }
  void TickFrame() override {
    if (window_) window_->PumpEvents(engine_);
    engine_.Tick(frame_);
  }
  void TickFrameAfterAbsence(float awaySeconds) override {
    if (window_) window_->PumpEvents(engine_);
    engine_.Tick(frame_ + awaySeconds);
  }
  float frameSeconds() const override { return frame_; }
  bool Screenshot(const std::string& path, std::string& error) override {
    if (!window_) {
      error = "headless run: screenshots need a window (start without --headless)";
      return false;
    }
    const engine::ScreenshotResult result = engine::SaveScreenshot(path);
    error = result.error;
    return result.ok;
  }
  void Quit() override { engine_.RequestQuit(); }
  void Acted(const Json& command) override {
    if (recorder_) recorder_->Acted(command);
  }

private:
  engine::Engine& engine_;
  engine::Window* window_;
  float frame_;
  Recorder* recorder_;
};

int RunAutomation(engine::Engine& engine, engine::Window* window, const Options& o, Recorder* recorder) {
  DriverHost host(engine, window, 1.0f / static_cast<float>(o.fixedFps), recorder);
  Automation automation(host);  // every command family registers itself
  automation.Run(std::cin, std::cout);
  return 0;
}

// The bot plays on the same fixed frames as the driver, drawn when there is a window.
int RunAutoplayBot(engine::Engine& engine, engine::Window* window, const Options& o, Recorder* recorder) {
  DriverHost host(engine, window, 1.0f / static_cast<float>(o.fixedFps), recorder);
  return RunAutoplay(host, {.levels = o.autoplay}, std::cout, std::cerr);
}
#endif

// The least time between two windowed frames. Play runs at the display's rate; vsync holds
// each swap to it where the driver honours it, so the pacer's share is a little shorter and
// only catches a swap that does not wait. A still screen (home, the slate, the menus over a
// finished level) or a window in the background draws at most kStillFps frames a second.
constexpr double kStillFps = 30;
constexpr double kUnknownDisplayFps = 60;
double FrameInterval(const engine::Window& window) {
  const float hz = window.refreshRate();
  const double display = 0.95 / (hz > 0 ? hz : kUnknownDisplayFps);
  const game::Game* g = game::QVBehaviour::GAME.get();
  const bool playing = g && g->state() == game::Game::States::Playing;
  return playing && window.focused() ? display : std::max(display, 1 / kStillFps);
}

int RunWindowed(engine::Engine& engine, engine::Window& window, const Options& o) {
  using Clock = std::chrono::steady_clock;
  ScreenshotAt screenshot(o);
  engine::FramePacer pacer;
  const auto start = Clock::now();
  auto last = start;
  float elapsed = 0;
  while (!engine.quitRequested()) {
    pacer.BeginFrame(FrameInterval(window));
    window.PumpEvents(engine);
    const auto now = Clock::now();
    const float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    engine.Tick(dt);  // the renderer presents the frame
    elapsed = std::chrono::duration<float>(now - start).count();
    screenshot.Check(elapsed);
    if (o.quitAfter > 0 && elapsed >= o.quitAfter) engine.RequestQuit();
  }
  return screenshot.Finish(elapsed, kExitOk);
}

// The loop that runs the game: a replay, the driver's commands, the bot, a window's frames
// or headless ones.
int RunLoop(engine::Engine& engine, engine::Window* window, const Options& o, const std::optional<Replay>& replay,
            Recorder* recorder) {
#ifndef HS_STORE_BUILD
  if (replay) return PlayReplay(engine, *replay, recorder);
  if (o.automation) return RunAutomation(engine, window, o, recorder);
  if (o.autoplay > 0) return RunAutoplayBot(engine, window, o, recorder);
#endif
  return window ? RunWindowed(engine, *window, o) : RunHeadless(engine, o);
}

// Names the folder and what it lacks, rather than the first resource that is not found.
bool ContentFolderUsable(const std::string& folder) {
  // The error_code overloads do not throw, so a path that cannot be examined is reported as
  // missing instead of ending the program with an exception.
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    engine::Log::Error("the content folder ", folder, " does not exist; point --content-dir at the game's content");
    return false;
  }
  for (const char* needed : {"Scenes/Main.scene.json", "QVManager.template.json"}) {
    if (std::filesystem::exists(std::filesystem::path(folder) / needed, ec)) continue;
    engine::Log::Error("the content folder ", folder, " has no ", needed,
                       "; point --content-dir at the game's content folder");
    return false;
  }
  return true;
}

// What a recording says of the run it starts: the flags that shape it, the content, the
// screen and the stored values it begins from.
ReplayHeader HeaderFor(const Options& o, uint64_t seed, engine::Engine& engine) {
  ReplayHeader h{.game = HS_VERSION, .content = ContentFingerprint(o.contentDir), .seed = seed,
                 .fixedFps = o.fixedFps, .timeScale = o.timeScale, .adFill = o.adFill, .adLatency = o.adLatency,
                 .adFailDisplay = o.adFailDisplay, .offline = o.offline, .lang = o.lang, .abSample = o.abSample,
                 .screenWidth = engine::Screen::width(), .screenHeight = engine::Screen::height(),
                 .screenDpi = engine::Screen::dpi()};
  if (const auto* store = engine.GetSystem<engine::PreferenceStore>()) h.store = store->Entries();
  return h;
}

}  // namespace

int Run(const Options& given) {
  Options o = given;
  std::optional<Replay> replay;
#ifdef HS_STORE_BUILD
  // Store builds leave the driver and the bot out: nothing of the game reads standard input.
  if (o.automation || o.autoplay > 0 || !o.replay.empty()) {
    engine::Log::Error(o.automation ? "--automation" : o.autoplay > 0 ? "--autoplay" : "--replay",
                       " is not in this build: store builds leave the automation driver and the bot out");
    return kExitUsage;
  }
#else
  if (!o.replay.empty() && !(replay = PrepareReplay(o))) return kExitUsage;
#endif
  if (!ContentFolderUsable(o.contentDir)) return kExitUsage;
  std::error_code ec;
  std::filesystem::create_directories(o.dataDir, ec);
  if (ec) {
    engine::Log::Error("cannot create the data directory ", o.dataDir, ": ", ec.message());
    return 1;
  }
#ifndef HS_STORE_BUILD
  if (replay && !SeedReplayStore(o.dataDir, *replay)) return kExitUsage;
#endif
  const uint64_t seed = o.seedGiven ? o.seed
                                    : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());

  std::unique_ptr<engine::Window> window;
  if (!o.headless) {
    std::string error;
    window = engine::Window::Open({.width = o.width, .height = o.height, .onTouch = engine::InputSystem::Send}, error);
    if (!window) {
      engine::Log::Error("no window (", error, "); run with --headless where there is no display");
      return 1;
    }
  }

  engine::Device::Configure({.appVersion = HS_VERSION, .installMode = kInstallMode,
                             .language = o.lang, .launchBrowser = !o.headless, .offline = o.offline});
  engine::Engine engine({.contentDir = o.contentDir, .seed = seed});
  engine.clock().SetTimeScale(o.timeScale);
  // The recorder reads each frame's touches before input takes them: it is the first room.
  Recorder* recorder = nullptr;
  if (!o.record.empty()) {
    std::string error;
    std::unique_ptr<Recorder> opened = Recorder::Open(engine, o.record, error);
    if (!opened) {
      engine::Log::Error("--record: ", error);
      return kExitUsage;
    }
    recorder = &engine.AddSystem(std::move(opened));
  }
  AddRooms(engine, o.dataDir, window.get(), std::nullopt,
           {.seed = seed, .overrides = {.fill = o.adFill, .latency = o.adLatency, .failDisplay = o.adFailDisplay}},
           !o.noShadows);
  engine::RenderSettings::Current().msaaSamples = o.msaaSamples;
  if (!o.lang.empty()) game::I18nManager::SetForcedLanguage(o.lang);
  if (!o.abSample.empty()) {
    // A store build plays the group it drew; only developer builds may be told another.
    if (!game::QVManager::IsTestBuild()) {
      engine::Log::Error("--ab-sample is for developer builds only");
      return kExitUsage;
    }
    game::ABTestingManager::SetCommandLineSample(o.abSample);
  }
  game::RequestManager::SetBaseUrlOverride(o.apiUrl);
  if (recorder) recorder->WriteHeader(HeaderFor(o, seed, engine));
  if (o.temporaryDataDir)
    engine::Log::Info(replay ? "the replay plays in " : "the bot plays in ", o.dataDir,
                      " (removed at the end; --data-dir keeps it)");
  if (!StartGame(engine)) return kExitFailure;

  const int code = RunLoop(engine, window.get(), o, replay, recorder);
  if (recorder) recorder->Finish();
  engine.Shutdown();
  engine::Log::Info("ran ", engine.clock().frameCount(), " frames");
  if (o.temporaryDataDir) std::filesystem::remove_all(o.dataDir, ec);
  return code;
}

}  // namespace app
