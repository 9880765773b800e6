#pragma once
// A replay file: everything that entered one run of the game from outside, as versioned
// text lines (docs/replays.md): the seed, the flags that shape the run, the content it ran
// on, the stored values it started from, and then, frame by frame, each frame's real time
// when it changes, the screen, every touch, every pause and return, every driver command
// that changed the game directly; with a hash of the game's state once a second and the
// state it ended in. A replay file is a bug report: `hideseek --replay FILE` plays it again.
#include "engine/core/Json.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/TouchEvent.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace app {

using engine::Json;

inline constexpr int kReplayVersion = 1;

// How the run was set up.
struct ReplayHeader {
  std::string game = {};     // the game's version
  std::string content = {};  // the content's fingerprint
  uint64_t seed = 0;
  int fixedFps = 60;
  float timeScale = 1.0f;
  std::optional<float> adFill = {}, adLatency = {}, adFailDisplay = {};
  bool offline = false;
  std::string lang = {}, abSample = {};
  int screenWidth = 0, screenHeight = 0;
  float screenDpi = 0;
  std::vector<engine::PreferenceStore::Entry> store = {};  // the stored values at the start
};

// What entered before one frame ran, in the order it entered.
struct ReplayEvent {
  enum class Kind { FrameTime, Screen, Touch, Pause, Act };
  Kind kind = Kind::FrameTime;
  uint64_t frame = 0;
  float seconds = 0;                // FrameTime: the frame's real time (and every later one's)
  int width = 0, height = 0;        // Screen
  float dpi = 0;                    // Screen
  engine::TouchEvent touch{};       // Touch (bottom-left pixels)
  bool paused = false;              // Pause: true leaving, false coming back
  Json act = {};                    // Act: the driver command to do again
};

// The state's hash at the end of the frame where a whole second of real time was reached.
struct ReplayHash {
  uint64_t second = 0;
  uint64_t frame = 0;
  std::string hash = {};
  friend bool operator==(const ReplayHash&, const ReplayHash&) = default;
};

// Where the run ended: its last frame, the state's hash and a readable summary of it.
struct ReplayEnd {
  uint64_t frame = 0;
  std::string hash = {};
  Json summary = {};
};

struct Replay {
  ReplayHeader header;
  std::vector<ReplayEvent> events;
  std::vector<ReplayHash> hashes;
  std::optional<ReplayEnd> end;  // absent when the run was killed before it ended
  // The last frame the file knows of.
  uint64_t LastFrame() const;
};

// The header lines through "begin".
void WriteReplayHeader(std::ostream& out, const ReplayHeader& header);
void WriteReplayEvent(std::ostream& out, const ReplayEvent& event);
// "F hash S HEX": also the line a run prints once a second.
std::string ReplayHashLine(const ReplayHash& hash);
void WriteReplayEnd(std::ostream& out, const ReplayEnd& end);

// Reads a whole file; nullopt with `error` naming the line and what is wrong with it. A last
// line cut short (a run killed while writing) is dropped.
std::optional<Replay> ReadReplay(std::istream& in, std::string& error);

}  // namespace app
