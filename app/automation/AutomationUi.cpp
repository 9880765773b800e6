// Where UI widgets sit on screen, for press and screen_point: the centre of the widget's
// laid-out rectangle.
#include "app/automation/Automation.h"

#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

namespace app {
namespace {

std::optional<ScreenTarget> LocateWidget(engine::Object& object) {
  const auto* layout = object.GetComponent<engine::RectTransform>();
  if (!layout) return std::nullopt;
  // The layout's rectangle has its origin at the bottom-left; testers count from the top.
  const engine::Vec2 centre = layout->screenRect().center();
  return ScreenTarget{.point = {centre.x, static_cast<float>(engine::Screen::height()) - centre.y},
                      .inFront = true,
                      .via = "ui"};
}

[[maybe_unused]] const bool registered =
    Automation::RegisterModule([](Automation& automation) { automation.AddLocator(LocateWidget); }, 0);

}  // namespace
}  // namespace app
