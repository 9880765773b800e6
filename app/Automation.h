#pragma once
// The automation driver: testers and CI drive the game the way a person drives a phone.
// One JSON command per input line ({"cmd":"tap","x":620,"y":1400}), one JSON answer per
// command on the output, always {"ok":true,...} or {"ok":false,"error":"..."}. Time only
// moves when a command runs frames of the game's virtual clock, so a run with a fixed seed
// plays the same way every time. docs/automation.md describes every command.
//
// Input takes the same road as a finger: taps and drags are pushed into engine::TouchQueue,
// so gesture recognizers and UI hit testing run for real.
#include "engine/core/Math.h"
#include "engine/serialize/Json.h"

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
  // Real seconds one frame of the virtual clock stands for.
  virtual float frameSeconds() const = 0;
  // Saves the current frame as a PNG; false with `error` set when it cannot (headless).
  virtual bool Screenshot(const std::string& path, std::string& error) = 0;
  // Ends the run after the current command has been answered.
  virtual void Quit() = 0;
};

// Where to touch an object, in top-left screen pixels as a tester reads a screenshot.
struct ScreenTarget {
  engine::Vec2 point;
  bool inFront = true;  // false when the point lies behind the camera
  const char* via = "";  // which locator answered ("ui", "camera")
};

class Automation {
public:
  // A game-side query ("state", "prefs", "events"): gets the command, answers the members
  // to add to {"ok":true}. An answer {"ok":false,"error":...} is passed on as it is.
  using Query = std::function<Json(const Json& args)>;
  // Finds where an object sits on screen; nullopt when the object is not its kind (a UI
  // locator ignores objects without a layout). Locators are asked in the order added.
  using Locator = std::function<std::optional<ScreenTarget>(engine::Object& object)>;

  explicit Automation(AutomationHost& host);

  // Answers every line of `in` on `out` until the input ends or a quit command; returns
  // true when it stopped on quit.
  bool Run(std::istream& in, std::ostream& out);
  // One input line to one answer line (no newline); nullopt for a blank line.
  std::optional<std::string> HandleLine(std::string_view line);
  // One parsed command to its answer.
  Json Execute(const Json& command);
  bool quitting() const { return quitting_; }

  // Registers a game-side query under a command name (a name may be given once; the three
  // reserved names "state", "prefs" and "events" answer "not available" until registered).
  void AddQuery(const std::string& name, Query query);
  void AddLocator(Locator locator);

  // Builds {"ok":false,"error":message}.
  static Json Error(std::string message);

  // Rooms beyond the core (UI, camera) bring their locators from their own files, which
  // register an installer at start-up; every driver made afterwards runs them all, lower
  // order first (widgets are asked before cameras: a widget's world position is in pixels).
  using Module = void (*)(Automation&);
  static bool RegisterModule(Module module, int order);

  // First id given to the driver's fingers; the mouse and real fingers use small ids.
  static constexpr int64_t kFirstFingerId = 1000;
  // The longest one command may run, so a typo cannot freeze a run for hours.
  static constexpr double kMaxCommandSeconds = 3600;
  static constexpr double kDefaultWaitSeconds = 10;

private:
  using Handler = Json (Automation::*)(const Json&);

  Json Advance(const Json& c);
  Json WaitFor(const Json& c);
  Json Tap(const Json& c);
  Json Drag(const Json& c);
  Json Press(const Json& c);
  Json Find(const Json& c);
  Json Get(const Json& c);
  Json ScreenPoint(const Json& c);
  Json Clock(const Json& c);
  Json LogLines(const Json& c);
  Json Screenshot(const Json& c);
  Json Quit(const Json& c);

  // Runs one frame and keeps the log index in step.
  void Frame();
  // Frames that `seconds` of the virtual clock take (at least one when seconds > 0).
  uint64_t FramesFor(double seconds) const;
  uint64_t MaxFrames() const;
  Json ClockMembers() const;
  // Pushes a touch at top-left pixel coordinates.
  void Touch(int phase, int64_t finger, engine::Vec2 topLeft);
  // Reads an optional screen point from members `xName`/`yName`; error text when unusable.
  std::optional<engine::Vec2> ReadPoint(const Json& c, const char* xName, const char* yName,
                                        std::string& error) const;

  // The objects a find-style selector names (path, name, tag, component, includeInactive).
  bool Select(const Json& c, std::vector<engine::Object*>& out, std::string& error) const;
  // The one object a command targets by "id" or "path" (inactive ones included).
  engine::Object* Target(const Json& c, std::string& error) const;
  std::optional<ScreenTarget> Locate(engine::Object& object) const;
  // Evaluates a wait condition; false with `error` set when the condition itself is bad.
  bool Holds(const Json& condition, bool& holds, std::string& error);
  Json Describe(engine::Object& object) const;

  void TrackLog();

  AutomationHost& host_;
  std::unordered_map<std::string, Handler> commands_;
  std::unordered_map<std::string, Query> queries_;
  std::vector<Locator> locators_;
  int64_t nextFinger_ = kFirstFingerId;
  bool quitting_ = false;
  // The log keeps a bounded history that drops its oldest quarter when full; these keep a
  // stable index for each line across those drops.
  uint64_t logBase_ = 0;
  size_t logSeen_ = 0;
};

}  // namespace app
