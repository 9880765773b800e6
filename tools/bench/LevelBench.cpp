// The game in play, headless on the virtual clock, as the app runs it: the services hub,
// the main scene, a real map with its kids, state Playing. Beside it the same engine rooms
// with nothing loaded (an empty engine frame), and for the map switch the same map scene
// loaded into that empty engine.
//
//   bench_level                    Google Benchmark cases (time, allocations per frame; the
//                                  walking cases with the null device and a real one)
//   bench_level --callgrind=CASE   runs CASE's measured frames once, for callgrind.sh;
//                                  CASE is level_frame/ours, level_turning/ours (the seeker
//                                  turning on the spot) or level_frame/plain
//   --map=N                        plays map N of the map list (default: the level's own)
//   --no-shadows                   the renderer draws no shadow map
#include "tests/support/TempDir.h"
#include "app/Rooms.h"
#include "tools/bench/Allocations.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Device.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiParticleBurst.h"
#include "engine/ui/UiSystem.h"
#include "game/core/AssetDictionnary.h"
#include "game/core/Game.h"
#include "game/core/LoadingScreen.h"
#include "game/core/QVBootstrapper.h"
#include "game/level/Map.h"
#include "game/seeker/Character.h"
#include "game/seeker/Player.h"
#include "game/services/sdk/AnalyticsSdk.h"
#include "game/services/sdk/AttributionSdk.h"

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace bench {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;  // the app's default virtual frame
constexpr int kSettleFrames = 300;      // 5 s: the kids have run and hidden, the seeker looks
constexpr int kMaxWaitFrames = 1200;    // 20 s of game time for a map to come in

// --map=N: the index of the map in the map list to play (default: the level's own map).
int gMap = -1;
// --no-shadows: the renderer draws no shadow map.
bool gShadows = true;

// The last error the engine logged, to say why a case cannot run.
std::string LastError() {
  const auto& history = engine::Log::History();
  for (auto it = history.rbegin(); it != history.rend(); ++it)
    if (it->level == engine::LogLevel::Error) return it->text;
  return "no error was logged";
}

// The rooms of the headless app (app/App.cpp), with its data in a folder of their own.
class HeadlessEngine {
public:
  // `soundDevice`: OpenAL Soft's wave writer (see UseWaveWriter) in place of the null device.
  explicit HeadlessEngine(bool soundDevice = false) {
    engine::Log::SetEcho(false);
    engine::Log::ClearHistory();
    engine::Device::Configure({.installMode = "developer", .launchBrowser = false});
    engine_.emplace(engine::Engine::Settings{.contentDir = HS_CONTENT_DIR, .seed = 1});
    engine::Engine& e = *engine_;
    const fs::path& data = dir_.path();
    app::AddRooms(e, data, nullptr, soundDevice, {}, gShadows);
  }
  ~HeadlessEngine() {
    engine_->Shutdown();
    engine_.reset();
    engine::Log::SetEcho(true);
  }
  engine::Engine& engine() { return *engine_; }
  void Frame() { engine_->Tick(kFrame); }

private:
  testsupport::TempDir dir_{"hs-bench-level"};
  std::optional<engine::Engine> engine_;
};

// The main scene with a map in play. `error` says why, when it cannot be reached.
class PlayingLevel {
public:
  explicit PlayingLevel(bool soundDevice = false) : host_(soundDevice) {
    engine::Engine& e = host_.engine();
    if (!game::QVBootstrapper::ExecuteQVManager(e)) {
      error_ = "the services hub could not be created: " + LastError();
      return;
    }
    if (!e.LoadMainScene("Scenes/Main")) {
      error_ = "the main scene \"Scenes/Main\" could not be loaded: " + LastError();
      return;
    }
    game_ = e.FindObjectOfType<game::Game>();
    if (!game_) {
      error_ = "the main scene has no Game";
      return;
    }
    // Game::Start enters Home, which brings the level's map in behind the loading screen.
    int frames = 0;
    if (!WaitForMap(-1, frames)) {
      error_ = "no map with kids came in within " + std::to_string(kMaxWaitFrames) +
               " frames of entering Home (last error: " + LastError() + ")";
      return;
    }
    if (gMap >= 0 && gMap != mapIndex()) {
      game_->LoadMapFromIndex(gMap);
      if (!WaitForMap(gMap, frames)) {
        error_ = "map " + std::to_string(gMap) + " did not come in (last error: " + LastError() + ")";
        return;
      }
    }
    game_->SetState(game::Game::States::Playing);
    for (int i = 0; i < kSettleFrames; ++i) host_.Frame();
    if (game_->state() != game::Game::States::Playing || !game_->map) {
      error_ = "the level left Playing while settling (last error: " + LastError() + ")";
      return;
    }
  }

  const std::string& error() const { return error_; }
  engine::Engine& engine() { return host_.engine(); }
  game::Game& game() { return *game_; }
  void Frame() { host_.Frame(); }

  // Walks the seeker to and fro (a second each way), the way a drag does, so its
  // footsteps play.
  void WalkingFrame() {
    if (game::Character* seeker = game::Seeker()) seeker->Move(walked_++ % 120 < 60 ? 1.0f : -1.0f);
    host_.Frame();
  }

  int mapIndex() const {
    const game::Map* map = game_->map.get();
    return map ? game::Game::MapIndexFromName(map->object().name()) : -1;
  }
  int mapCount() const { return game_->sceneLoader ? game_->sceneLoader->GetSceneCount() : 0; }
  size_t kidCount() const { return game_->map ? game_->map->kidsInMap.size() : 0; }
  std::string mapName() const { return game_->map ? game_->map->object().name() : ""; }

  // Ticks until the map with index `index` (any map: -1) is in with its kids placed and the
  // loading screen has gone; `frames` counts the frames it took.
  bool WaitForMap(int index, int& frames) {
    for (frames = 0; frames < kMaxWaitFrames; ++frames) {
      if (MapReady(index)) return true;
      host_.Frame();
    }
    return MapReady(index);
  }

private:
  bool MapReady(int index) const {
    const game::Map* map = game_->map.get();
    if (!map || map->kidsInMap.empty()) return false;
    if (index >= 0 && game::Game::MapIndexFromName(map->object().name()) != index) return false;
    const game::LoadingScreen* cover = game_->loadingScreen.get();
    return !cover || !cover->object().activeInHierarchy();
  }

  HeadlessEngine host_;
  game::Game* game_ = nullptr;
  std::string error_;
  int walked_ = 0;
};

// The frames callgrind measures (callgrind.sh collects inside this function only).
__attribute__((noinline)) void MeasuredFrames(engine::Engine& e, int frames) {
  for (int i = 0; i < frames; ++i) e.Tick(kFrame);
}

// The same frames while the seeker turns on the spot, a degree a frame (a full turn in six
// seconds), as a drag does: every view changes, so nothing the renderer keeps for a still
// view holds (callgrind.sh's pattern collects these too).
__attribute__((noinline)) void MeasuredFramesTurning(engine::Engine& e, engine::Transform* seeker, int frames) {
  for (int i = 0; i < frames; ++i) {
    if (seeker) seeker->Rotate({0, 1, 0});
    e.Tick(kFrame);
  }
}

// Heap calls per iteration, as counters "allocs/<per>" (every heap allocation), "news/<per>"
// (those through operator new), "bytes/<per>" and "bullet allocs/<per>" (Bullet's share).
void ReportAllocations(benchmark::State& state, const Allocations& before, const Allocations& after,
                       const std::string& per) {
  const testsupport::HeapCalls heap = after.heap - before.heap;
  state.counters["allocs/" + per] = benchmark::Counter(static_cast<double>(heap.allocations), benchmark::Counter::kAvgIterations);
  state.counters["news/" + per] = benchmark::Counter(static_cast<double>(heap.news), benchmark::Counter::kAvgIterations);
  state.counters["bytes/" + per] = benchmark::Counter(static_cast<double>(heap.bytes), benchmark::Counter::kAvgIterations);
  state.counters["bullet allocs/" + per] =
      benchmark::Counter(static_cast<double>(after.bullet - before.bullet), benchmark::Counter::kAvgIterations);
}

// --- 1. A frame of play, and an empty engine frame ---------------------------------------

void LevelFrameOurs(benchmark::State& state) {
  PlayingLevel level;
  if (!level.error().empty()) {
    state.SkipWithError(("cannot reach a playing level yet: " + level.error()).c_str());
    return;
  }
  const Allocations before = AllocationsSoFar();
  for (auto _ : state) level.Frame();
  ReportAllocations(state, before, AllocationsSoFar(), "frame");
  state.counters["kids"] = static_cast<double>(level.kidCount());
  state.counters["meshes"] = static_cast<double>(engine::MeshRenderer::AllRenderers().size());
  state.counters["map"] = static_cast<double>(level.mapIndex());
  state.counters["components"] = static_cast<double>(level.engine().FindObjectsOfType<engine::Component>(true).size());
}

void LevelFramePlain(benchmark::State& state) {
  HeadlessEngine host;
  host.Frame();
  const Allocations before = AllocationsSoFar();
  for (auto _ : state) host.Frame();
  ReportAllocations(state, before, AllocationsSoFar(), "frame");
}

// --- 2. The seeker walking (footsteps), with the null device and with a real one ----------

uint64_t SoundsStarted(engine::Engine& e) {
  const engine::AudioSystem* audio = e.GetSystem<engine::AudioSystem>();
  return audio ? audio->voicesStarted() : 0;
}

bool HasSoundDevice(engine::Engine& e) {
  const engine::AudioSystem* audio = e.GetSystem<engine::AudioSystem>();
  return audio && !audio->silent();
}

void LevelWalkingOurs(benchmark::State& state) {
  const bool device = state.range(0) != 0;
  PlayingLevel level(device);
  if (!level.error().empty()) {
    state.SkipWithError(("cannot reach a playing level yet: " + level.error()).c_str());
    return;
  }
  if (device && !HasSoundDevice(level.engine())) {
    state.SkipWithError("OpenAL Soft's wave writer did not open");
    return;
  }
  if (!game::Seeker()) {
    state.SkipWithError("the level has no seeker to walk");
    return;
  }
  for (int i = 0; i < 120; ++i) level.WalkingFrame();  // first steps: clips reach the device
  const uint64_t sounds = SoundsStarted(level.engine());
  const Allocations before = AllocationsSoFar();
  for (auto _ : state) level.WalkingFrame();
  ReportAllocations(state, before, AllocationsSoFar(), "frame");
  state.counters["sounds/frame"] = benchmark::Counter(static_cast<double>(SoundsStarted(level.engine()) - sounds),
                                                      benchmark::Counter::kAvgIterations);
}

void LevelWalkingPlain(benchmark::State& state) {
  const bool device = state.range(0) != 0;
  HeadlessEngine host(device);
  if (device && !HasSoundDevice(host.engine())) {
    state.SkipWithError("OpenAL Soft's wave writer did not open");
    return;
  }
  host.Frame();
  const Allocations before = AllocationsSoFar();
  for (auto _ : state) host.Frame();
  ReportAllocations(state, before, AllocationsSoFar(), "frame");
}

// OpenAL Soft mixes into a wave file in place of a sound card (none on a build machine);
// read when OpenAL first starts, so set before any case runs.
void UseWaveWriter(const fs::path& dir) {
  const fs::path conf = dir / "alsoft.conf";
  if (std::FILE* f = std::fopen(conf.c_str(), "w")) {
    std::fprintf(f, "[general]\ndrivers = wave\n[wave]\nfile = %s\n", (dir / "mix.wav").c_str());
    std::fclose(f);
  }
  ::setenv("ALSOFT_CONF", conf.c_str(), 1);
  ::setenv("ALSOFT_DRIVERS", "wave", 1);
}

// --- 3. Switching maps, and loading the same scene into an empty engine -------------------

void MapSwitchOurs(benchmark::State& state) {
  PlayingLevel level;
  if (!level.error().empty()) {
    state.SkipWithError(("cannot reach a playing level yet: " + level.error()).c_str());
    return;
  }
  if (level.mapCount() < 2) {
    state.SkipWithError("the map list has fewer than two maps to switch between");
    return;
  }
  int64_t frames = 0;
  int from = level.mapIndex();
  const Allocations before = AllocationsSoFar();
  for (auto _ : state) {
    const int to = (from + 1) % 2;  // between the first two maps of the list
    level.game().LoadMapFromIndex(to);
    int taken = 0;
    if (!level.WaitForMap(to, taken)) {
      state.SkipWithError(("map " + std::to_string(to) + " did not come in: " + LastError()).c_str());
      return;
    }
    frames += taken;
    from = to;
  }
  ReportAllocations(state, before, AllocationsSoFar(), "switch");
  state.counters["frames/switch"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

void MapSwitchPlain(benchmark::State& state) {
  HeadlessEngine host;
  engine::Engine& e = host.engine();
  const game::AssetDictionnary* maps = e.resources().Load<game::AssetDictionnary>("Maps/MapScenes");
  if (!maps || maps->GetReferences().size() < 2) {
    state.SkipWithError("no map list \"Maps/MapScenes\" with two maps");
    return;
  }
  engine::Scene* current = nullptr;
  int64_t frames = 0;
  size_t next = 0;
  const Allocations before = AllocationsSoFar();
  for (auto _ : state) {
    bool done = false;
    bool failed = false;
    if (current) e.UnloadSceneAsync(current, [](engine::LoadStatus) {});
    if (!e.LoadSceneAsync(maps->GetReferences()[next], [&](engine::Scene* scene, engine::LoadStatus status) {
          current = scene;
          done = true;
          failed = status != engine::LoadStatus::Succeeded;
        })) {
      state.SkipWithError(("the map scene " + maps->GetReferences()[next] + " is not in the content").c_str());
      return;
    }
    while (!done) {
      host.Frame();
      ++frames;
    }
    if (failed) {
      state.SkipWithError(("the map scene " + maps->GetReferences()[next] + " failed to load").c_str());
      return;
    }
    next = (next + 1) % 2;
  }
  ReportAllocations(state, before, AllocationsSoFar(), "switch");
  state.counters["frames/switch"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

// --- 4. The win screen during its confetti burst, and once the burst is over -------------

void WinScreen(benchmark::State& state) {
  const bool burst = state.range(0) != 0;
  PlayingLevel level;
  if (!level.error().empty()) {
    state.SkipWithError(("cannot reach a playing level yet: " + level.error()).c_str());
    return;
  }
  level.game().SetState(game::Game::States::Win);
  level.Frame();  // the card opens and throws its confetti
  if (!burst)
    for (int i = 0; i < kSettleFrames; ++i) level.Frame();  // every piece has landed
  auto pieces = [&] {
    int n = 0;
    for (const auto* b : level.engine().FindObjectsOfType<engine::UiParticleBurst>()) n += b->liveCount();
    return n;
  };
  state.counters["pieces"] = static_cast<double>(pieces());
  const Allocations before = AllocationsSoFar();
  // Through MeasuredFrames, so callgrind can count these frames alone (docs/performance.md).
  for (auto _ : state) MeasuredFrames(level.engine(), 1);
  ReportAllocations(state, before, AllocationsSoFar(), "frame");
  if (const auto* renderer = level.engine().GetSystem<engine::RenderSystem>()) {
    state.counters["overlay quads"] = renderer->stats().overlayQuads;
    state.counters["overlay draws"] = renderer->stats().overlayDrawCalls;
  }
}

// Fixed iteration counts: each case builds its engine once and runs in a few seconds.
void Register() {
  benchmark::RegisterBenchmark("level_frame/ours", LevelFrameOurs)->Iterations(600)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("level_frame/plain", LevelFramePlain)->Iterations(6000)->Unit(benchmark::kMicrosecond);
  for (auto* walking : {benchmark::RegisterBenchmark("level_walking/ours", LevelWalkingOurs),
                        benchmark::RegisterBenchmark("level_walking/plain", LevelWalkingPlain)})
    walking->ArgName("device")->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("map_switch/ours", MapSwitchOurs)->Iterations(6)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("map_switch/plain", MapSwitchPlain)->Iterations(6)->Unit(benchmark::kMillisecond);
  // 2 s of frames: within the shortest life of a piece, so the burst case measures pieces flying.
  benchmark::RegisterBenchmark("win_screen", WinScreen)->ArgName("burst")->Arg(1)->Arg(0)->Iterations(120)->Unit(benchmark::kMicrosecond);
}

// A loopback socket that accepts connections into its backlog and never answers them.
int ListeningSocket() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  listen(fd, 4);
  return fd;
}

int PortOf(int fd) {
  sockaddr_in addr{};
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  return ntohs(addr.sin_port);
}

// callgrind.sh: set up a case, then run its frames inside MeasuredFrames.
int RunForCallgrind(const std::string& which, int frames) {
  if (which == "level_frame/ours") {
    PlayingLevel level;
    if (!level.error().empty()) {
      std::fprintf(stderr, "skipped: cannot reach a playing level yet: %s\n", level.error().c_str());
      return 2;
    }
    const engine::RenderSystem* renderer = level.engine().GetSystem<engine::RenderSystem>();
    std::printf("map=%d (%s) kids=%zu meshes=%zu", level.mapIndex(), level.mapName().c_str(), level.kidCount(),
                engine::MeshRenderer::AllRenderers().size());
    if (renderer)
      std::printf(" drawn=%d settled=%d moving=%d mesh-draws=%d shadow-draws=%d shadow-casters=%d overlay-quads=%d "
                  "overlay-draws=%d outline-draws=%d",
                  renderer->stats().meshInstances, renderer->stats().settledMeshes, renderer->stats().movingMeshes,
                  renderer->stats().meshDrawCalls, renderer->stats().shadowDrawCalls, renderer->stats().shadowCasters,
                  renderer->stats().overlayQuads, renderer->stats().overlayDrawCalls,
                  renderer->stats().outlineDrawCalls);
    std::printf("\n");
    MeasuredFrames(level.engine(), frames);
  } else if (which == "level_turning/ours") {
    PlayingLevel level;
    if (!level.error().empty()) {
      std::fprintf(stderr, "skipped: cannot reach a playing level yet: %s\n", level.error().c_str());
      return 2;
    }
    std::printf("map=%d (%s) turning\n", level.mapIndex(), level.mapName().c_str());
    game::Character* seeker = game::Seeker();
    MeasuredFramesTurning(level.engine(), seeker ? &seeker->transform() : nullptr, frames);
  } else if (which == "level_frame/plain") {
    HeadlessEngine host;
    host.Frame();
    MeasuredFrames(host.engine(), frames);
  } else if (which == "http_poll/idle" || which == "http_poll/inflight") {
    // The empty engine frame with the HTTP client idle, or with one GET waiting on a
    // loopback server that takes the connection and never answers.
    HeadlessEngine host;
    host.Frame();
    const int server = ListeningSocket();
    if (which == "http_poll/inflight") {
      auto* http = host.engine().GetSystem<engine::HttpClient>();
      engine::HttpClient::Request request;
      request.url = "http://127.0.0.1:" + std::to_string(PortOf(server)) + "/";
      http->Start(std::move(request));
      for (int i = 0; i < 30; ++i) host.Frame();  // connected and sent: waiting for the answer
    }
    MeasuredFrames(host.engine(), frames);
    close(server);
  } else {
    std::fprintf(stderr, "unknown case %s (level_frame/ours, level_turning/ours, level_frame/plain, http_poll/idle, http_poll/inflight)\n", which.c_str());
    return 1;
  }
  std::printf("frames=%d\n", frames);
  return 0;
}

}  // namespace bench

int main(int argc, char** argv) {
  bench::CountBulletAllocations();
  const testsupport::TempDir sound("hs-bench-sound");
  bench::UseWaveWriter(sound.path());
  constexpr const char* kCallgrind = "--callgrind=";
  constexpr const char* kFrames = "--frames=";
  constexpr const char* kMap = "--map=";
  std::string callgrindCase;
  int frames = 120;
  int kept = 1;  // our own flags are taken out before Google Benchmark reads the rest
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kCallgrind, std::strlen(kCallgrind)) == 0) callgrindCase = argv[i] + std::strlen(kCallgrind);
    else if (std::strncmp(argv[i], kFrames, std::strlen(kFrames)) == 0) frames = std::atoi(argv[i] + std::strlen(kFrames));
    else if (std::strncmp(argv[i], kMap, std::strlen(kMap)) == 0) bench::gMap = std::atoi(argv[i] + std::strlen(kMap));
    else if (std::strcmp(argv[i], "--no-shadows") == 0) bench::gShadows = false;
    else argv[kept++] = argv[i];
  }
  argc = kept;
  if (!callgrindCase.empty()) return bench::RunForCallgrind(callgrindCase, frames > 0 ? frames : 120);

  bench::Register();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
