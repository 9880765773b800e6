#include "app/Replay.h"

// Replays need the driver for the commands they do again; store builds leave both out.
#ifndef HS_STORE_BUILD

#include "app/ContentFingerprint.h"
#include "app/Recorder.h"
#include "app/StateHash.h"
#include "app/automation/Automation.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Screen.h"
#include "engine/input/InputSystem.h"

#include <fstream>
#include <iostream>

namespace app {
namespace {

using Kind = ReplayEvent::Kind;

// The driver's commands that changed the game directly run again through a driver of their
// own; they run no frames (the frames are the file's).
class ReplayHost final : public AutomationHost {
public:
  ReplayHost(engine::Engine& engine, float frame, Recorder* recorder)
      : engine_(engine), frame_(frame), recorder_(recorder) {}
  engine::Engine& engine() override { return engine_; }
  void TickFrame() override { engine_.Tick(frame_); }
  float frameSeconds() const override { return frame_; }
  bool Screenshot(const std::string&, std::string& error) override {
    error = "a replay runs headless";
    return false;
  }
  void Quit() override { engine_.RequestQuit(); }
  void Acted(const Json& command) override {
    if (recorder_) recorder_->Acted(command);
  }

private:
  engine::Engine& engine_;
  float frame_;
  Recorder* recorder_;
};

void Apply(const ReplayEvent& e, Automation& driver, float& frameSeconds) {
  switch (e.kind) {
    case Kind::FrameTime: frameSeconds = e.seconds; break;
    case Kind::Screen: engine::Screen::Set(e.width, e.height, e.dpi); break;
    case Kind::Touch: engine::InputSystem::Send(driver.engine(), e.touch); break;
    case Kind::Pause: driver.engine().SetPaused(e.paused); break;
    case Kind::Act: {
      const Json answer = driver.Execute(e.act);
      if (!answer.value("ok", false))
        engine::Log::Warning("replay: frame ", e.frame, ": ", engine::DumpJson(e.act), " was refused: ",
                             answer.value("error", std::string("?")));
      break;
    }
  }
}

}  // namespace

std::optional<Replay> PrepareReplay(Options& o) {
  std::ifstream in(o.replay, std::ios::binary);
  if (!in) {
    engine::Log::Error("cannot read the replay file ", o.replay);
    return std::nullopt;
  }
  std::string error;
  std::optional<Replay> replay = ReadReplay(in, error);
  if (!replay) {
    engine::Log::Error(o.replay, ": ", error);
    return std::nullopt;
  }
  const ReplayHeader& h = replay->header;
  if (h.game != HS_VERSION)
    engine::Log::Warning("replay: recorded by hideseek ", h.game, ", played by ", HS_VERSION, "; the run may differ");
  if (const std::string content = ContentFingerprint(o.contentDir); content != h.content)
    engine::Log::Warning("replay: recorded on other content (", h.content, ", this is ", content, "); the run may differ");
  o.headless = true;
  o.seed = h.seed;
  o.seedGiven = true;
  o.fixedFps = h.fixedFps;
  o.timeScale = h.timeScale;
  o.adFill = h.adFill;
  o.adLatency = h.adLatency;
  o.adFailDisplay = h.adFailDisplay;
  o.offline = h.offline;
  o.lang = h.lang;
  o.abSample = h.abSample;
  o.apiUrl.clear();  // a replay sends nothing anywhere
  return replay;
}

bool SeedReplayStore(const std::filesystem::path& dataDir, const Replay& replay) {
  const std::filesystem::path file = engine::PreferenceStore::FileIn(dataDir);
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    engine::Log::Error("replay: ", dataDir.string(), " holds a store already; a replay starts from the values in its file "
                       "(give a new --data-dir, or none)");
    return false;
  }
  engine::PreferenceStore store(file);
  for (const auto& entry : replay.header.store)
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, int32_t>) store.SetInt(entry.key, v);
          else if constexpr (std::is_same_v<T, float>) store.SetFloat(entry.key, v);
          else store.SetString(entry.key, v);
        },
        entry.value);
  store.Save();
  store.Sync();
  return true;
}

int PlayReplay(engine::Engine& engine, const Replay& replay, Recorder* recorder) {
  float frameSeconds = 1.0f / static_cast<float>(replay.header.fixedFps);
  ReplayHost host(engine, frameSeconds, recorder);
  Automation driver(host);
  StateHashClock clock;
  auto expected = replay.hashes.begin();
  std::optional<ReplayHash> firstDifference;
  size_t next = 0;
  const uint64_t last = replay.LastFrame();
  while (engine.clock().frameCount() < last && !engine.quitRequested()) {
    const uint64_t frame = engine.clock().frameCount() + 1;
    for (; next < replay.events.size() && replay.events[next].frame <= frame; ++next)
      Apply(replay.events[next], driver, frameSeconds);
    engine.Tick(frameSeconds);
    const std::optional<ReplayHash> hash = clock.AfterFrame(engine);
    if (!hash) continue;
    if (!recorder) std::cerr << ReplayHashLine(*hash) << '\n';  // a recorder prints its own
    while (expected != replay.hashes.end() && expected->second < hash->second) ++expected;
    const bool same = expected != replay.hashes.end() && *expected == *hash;
    if (!same && !firstDifference) {
      firstDifference = *hash;
      engine::Log::Warning("replay: the state first differs from the recording at ", hash->second, " s (frame ",
                           hash->frame, "): recorded ",
                           expected != replay.hashes.end() ? ReplayHashLine(*expected) : std::string("nothing"),
                           ", replayed ", ReplayHashLine(*hash));
    }
  }
  const Json summary = StateSummary();
  if (!recorder) WriteReplayEnd(std::cerr, {.frame = engine.clock().frameCount(), .hash = StateHash(engine), .summary = summary});
  if (!replay.end) {
    engine::Log::Warning("replay: the recording has no end (the run was killed); played its ", last, " frames");
    return firstDifference ? kExitFailure : kExitOk;
  }
  if (summary != replay.end->summary) {
    engine::Log::Error("replay: the run ends in ", engine::DumpJson(summary), ", the recording in ",
                       engine::DumpJson(replay.end->summary));
    return kExitFailure;
  }
  engine::Log::Info("replay: ended in the recorded state", firstDifference ? " (by another road)" : "", " at frame ",
                    engine.clock().frameCount());
  return kExitOk;
}

}  // namespace app

#endif  // HS_STORE_BUILD
