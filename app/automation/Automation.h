#pragma once
// The automation driver: testers and CI drive the game the way a person drives a phone.
// One JSON command per input line ({"cmd":"tap","x":620,"y":1400}), one JSON answer per
// command on the output, always {"ok":true,...} or {"ok":false,"error":"..."}. Time only
// moves when a command runs frames of the game's virtual clock, so a run with a fixed seed
// plays the same way every time. docs/automation.md describes every command.
//
// Input takes the same road as a finger: taps and drags are pushed into the input room's queue,
// so gesture recognizers and UI hit testing run for real.
#include "engine/core/Json.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace app {

using engine::Json;

// What the app gives the driver.
class AutomationHost {
public:
  virtual ~AutomationHost() = default;
  virtual engine::Engine& engine() = 0;
  // Runs one frame of the virtual clock (and draws it when there is a window).
  virtual void TickFrame() = 0;
  // Runs the first frame back from `awaySeconds` in the background: as on a phone, nothing
  // ran while the game was away, and the frame's real time spans the absence.
  virtual void TickFrameAfterAbsence(float awaySeconds) { TickFrame(); }
  // Real seconds one frame of the virtual clock stands for.
  virtual float frameSeconds() const = 0;
  // Saves the current frame as a PNG; false with `error` set when it cannot (headless).
  virtual bool Screenshot(const std::string& path, std::string& error) = 0;
  // Ends the run after the current command has been answered.
  virtual void Quit() = 0;
  // A command changed the game directly rather than through touches, frames or the
  // application's pause (`give`, `lose`, `turn`): a recording of the run keeps it, so its
  // replay can do it again before the same frame.
  virtual void Acted(const Json& command) {}
};

// Where to touch an object, in top-left screen pixels as a tester reads a screenshot.
struct ScreenTarget {
  engine::Vec2 point;
  bool inFront = true;  // false when the point lies behind the camera
  const char* via = "";  // which locator answered ("ui", "camera")
};

class Automation {
public:
  // A built-in command: gets the driver and the whole command, answers the members to add to
  // {"ok":true}, or Error(...). Each family of commands lives in a file of its own
  // (AutomationTime.cpp, AutomationTouch.cpp, ...) that adds its commands from a module.
  using Command = Json (*)(Automation& driver, const Json& command);
  // A game-side query ("state", "prefs", "events"): gets the command, answers the members
  // to add to {"ok":true}. An answer {"ok":false,"error":...} is passed on as it is.
  using Query = std::function<Json(const Json& args)>;
  // Finds where an object sits on screen; nullopt when the object is not its kind (a UI
  // locator ignores objects without a layout). Locators are asked in the order added.
  using Locator = std::function<std::optional<ScreenTarget>(engine::Object& object)>;

  explicit Automation(AutomationHost& host);
  // Commands keep a reference to their driver for as long as a command runs.
  Automation(const Automation&) = delete;
  Automation& operator=(const Automation&) = delete;

  // Answers every line of `in` on `out` until the input ends or a quit command; returns
  // true when it stopped on quit.
  bool Run(std::istream& in, std::ostream& out);
  // One input line to one answer line (no newline); nullopt for a blank line.
  std::optional<std::string> HandleLine(std::string_view line);
  // One parsed command to its answer.
  Json Execute(const Json& command);
  bool quitting() const { return quitting_; }

  // Registers a built-in command (a name may be given once).
  void AddCommand(const std::string& name, Command command);
  // Registers a game-side query under a command name (a name may be given once; the three
  // reserved names "state", "prefs" and "events" answer "not available" until registered).
  void AddQuery(const std::string& name, Query query);
  void AddLocator(Locator locator);

  // Builds {"ok":false,"error":message}.
  static Json Error(std::string message);

  // Command families and the rooms beyond the core (UI, camera) bring their commands and
  // locators from their own files, which register an installer at start-up; every driver
  // made afterwards runs them all, lower order first (widgets are asked before cameras: a
  // widget's world position is in pixels).
  using Module = void (*)(Automation&);
  static bool RegisterModule(Module module, int order);

  // First id given to the driver's fingers; the mouse and real fingers use small ids.
  static constexpr int64_t kFirstFingerId = 1000;
  // The longest one command may run, so a typo cannot freeze a run for hours.
  static constexpr double kMaxCommandSeconds = 3600;
  static constexpr double kDefaultWaitSeconds = 10;

  // --- What command families share ---------------------------------------------------

  AutomationHost& host() { return host_; }
  engine::Engine& engine();
  // Runs one frame and keeps the log index in step.
  void Frame();
  // Frames that `seconds` of the virtual clock take (at least one when seconds > 0).
  uint64_t FramesFor(double seconds) const;
  uint64_t MaxFrames() const;
  // The clock's time, unscaled time, frame and time scale.
  Json ClockMembers() const;
  // Where the locators place `object`; nullopt when none knows it.
  std::optional<ScreenTarget> Locate(engine::Object& object) const;
  bool hasLocators() const { return !locators_.empty(); }
  // A finger id not used before by this driver.
  int64_t NewFinger() { return nextFinger_++; }
  // The index of the oldest log line still kept (lines keep their index across drops).
  uint64_t logBase() const { return logBase_; }
  // Notes lines the log dropped since the last look.
  void TrackLog();
  // Answers this command, then ends the run.
  void QuitAfterAnswer();
  // Whether the driver has sent the application to the background (`background`).
  bool inBackground() const { return inBackground_; }
  void SetInBackground(bool away) { inBackground_ = away; }

private:
  AutomationHost& host_;
  std::unordered_map<std::string, Command> commands_;
  std::unordered_map<std::string, Query> queries_;
  std::vector<Locator> locators_;
  int64_t nextFinger_ = kFirstFingerId;
  bool quitting_ = false;
  bool inBackground_ = false;
  // The log keeps a bounded history that drops its oldest quarter when full; these keep a
  // stable index for each line across those drops.
  uint64_t logBase_ = 0;
  size_t logSeen_ = 0;
};

// Whether a located point lies in front of the camera and within the screen.
bool OnScreen(const ScreenTarget& target);

}  // namespace app
