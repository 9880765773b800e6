// Commands that touch the screen the way a finger does: tap, drag and press (a tap at the
// centre of a UI button). Touches go into the input room's queue, so gesture recognizers and UI
// hit testing run for real.
#include "app/automation/Automation.h"
#include "app/automation/AutomationArgs.h"
#include "app/automation/AutomationObjects.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SerializeContext.h"
#include "engine/core/TypeInfo.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TouchEvent.h"

#include <algorithm>

namespace app {
namespace {

using engine::Object;
using engine::Vec2;
using Phase = engine::TouchEvent::Phase;

// Pushes a touch at top-left pixel coordinates.
void Touch(Automation& driver, Phase phase, int64_t finger, Vec2 topLeft) {
  const auto height = static_cast<float>(engine::Screen::height());
  engine::InputSystem::Send(driver.engine(), {phase, finger, Vec2(topLeft.x, height - topLeft.y)});
}

// Reads a screen point from members `xName`/`yName`; error text when absent or unusable.
std::optional<Vec2> ReadPoint(const Json& c, const char* xName, const char* yName, std::string& error) {
  if (!c.contains(xName) || !c.contains(yName)) {
    error = std::string("needs \"") + xName + "\" and \"" + yName + "\" (pixels, origin top-left)";
    return std::nullopt;
  }
  double x = 0, y = 0;
  if (!ReadNumber(c, xName, x, error) || !ReadNumber(c, yName, y, error)) return std::nullopt;
  const int w = engine::Screen::width(), h = engine::Screen::height();
  if (x < 0 || y < 0 || x > w || y > h) {
    error = engine::Log::Join("(", x, ", ", y, ") lies outside the ", w, "x", h, " screen");
    return std::nullopt;
  }
  return Vec2(static_cast<float>(x), static_cast<float>(y));
}

// Down on one frame, up on the next.
Json TapAt(Automation& driver, Vec2 at) {
  const int64_t finger = driver.NewFinger();
  Touch(driver, Phase::Began, finger, at);
  driver.Frame();
  Touch(driver, Phase::Ended, finger, at);
  driver.Frame();
  return {{"frames", 2}, {"finger", finger}};
}

Json Tap(Automation& driver, const Json& c) {
  std::string error;
  const std::optional<Vec2> at = ReadPoint(c, "x", "y", error);
  if (!at) return Automation::Error("tap: " + error);
  return TapAt(driver, *at);
}

Json Drag(Automation& driver, const Json& c) {
  std::string error;
  const std::optional<Vec2> from = ReadPoint(c, "x0", "y0", error);
  if (!from) return Automation::Error("drag: " + error);
  const std::optional<Vec2> to = ReadPoint(c, "x1", "y1", error);
  if (!to) return Automation::Error("drag: " + error);
  double seconds = 0.25, hold = 0;
  if (!ReadNumber(c, "seconds", seconds, error) || !ReadNumber(c, "hold", hold, error))
    return Automation::Error("drag: " + error);
  if (seconds < 0 || hold < 0 || seconds + hold > Automation::kMaxCommandSeconds)
    return Automation::Error("drag: \"seconds\" and \"hold\" must be >= 0 and together at most 3600");

  // Down, one move per frame along the line, the finger resting at the end for `hold`, up.
  const uint64_t moves = std::max<uint64_t>(1, driver.FramesFor(seconds));
  const uint64_t rests = driver.FramesFor(hold);
  const int64_t finger = driver.NewFinger();
  Touch(driver, Phase::Began, finger, *from);
  driver.Frame();
  for (uint64_t i = 1; i <= moves; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(moves);
    Touch(driver, Phase::Moved, finger, glm::mix(*from, *to, t));
    driver.Frame();
  }
  for (uint64_t i = 0; i < rests; ++i) driver.Frame();
  Touch(driver, Phase::Ended, finger, *to);
  driver.Frame();
  return {{"frames", moves + rests + 2}, {"finger", finger}};
}

// Why a finger on `o`'s button would do nothing; empty when a press can land.
std::string WhyNotPressable(Object& o) {
  const engine::TypeInfo* button = engine::TypeRegistry::Find("Button");
  if (!button || !button->isInstance) return "this build has no Button type; tap the widget's screen_point instead";
  auto found = std::find_if(o.components().begin(), o.components().end(),
                            [&](auto& comp) { return button->isInstance(*comp); });
  if (found == o.components().end()) return o.Path() + " has no Button";
  if (!o.activeInHierarchy()) return o.Path() + " is inactive";
  // A finger on a disabled button does nothing; say so rather than answer ok.
  engine::Component& pressed = **found;
  engine::WriteContext ctx(engine::WriteContext::External::AsNull);
  const engine::FieldInfo* interactable = pressed.type().FindField("interactable");
  if (!pressed.enabled() || (interactable && interactable->write(pressed.type().self(&pressed), ctx) == false))
    return o.Path() + " is not interactable";
  return {};
}

Json Press(Automation& driver, const Json& c) {
  std::string error;
  Object* o = Target(driver.engine(), c, error);
  if (!o) return Automation::Error("press: " + error);
  if (const std::string why = WhyNotPressable(*o); !why.empty()) return Automation::Error("press: " + why);
  const std::optional<ScreenTarget> at = driver.Locate(*o);
  if (!at) return Automation::Error("press: " + o->Path() + " has no place on screen");
  if (!OnScreen(*at))
    return Automation::Error(
        engine::Log::Join("press: ", o->Path(), " lies off screen at (", at->point.x, ", ", at->point.y, ")"));
  // A real tap at its centre, so whatever lies on top of the button gets it, as on a phone.
  Json answer = TapAt(driver, at->point);
  answer["x"] = at->point.x;
  answer["y"] = at->point.y;
  return answer;
}

[[maybe_unused]] const bool registered = Automation::RegisterModule(
    [](Automation& driver) {
      driver.AddCommand("tap", Tap);
      driver.AddCommand("drag", Drag);
      driver.AddCommand("press", Press);
    },
    0);

}  // namespace
}  // namespace app
