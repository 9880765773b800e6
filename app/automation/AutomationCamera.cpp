// Where scene objects sit on screen, for screen_point: their origin seen by the main camera.
#include "app/automation/Automation.h"

#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

namespace app {
namespace {

std::optional<ScreenTarget> LocateInScene(engine::Object& object) {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return std::nullopt;
  // x, y in bottom-left pixels, z the distance in front of the camera.
  const engine::Vec3 p = camera->WorldToScreenPoint(object.transform().position());
  return ScreenTarget{.point = {p.x, static_cast<float>(engine::Screen::height()) - p.y},
                      .inFront = p.z > 0,
                      .via = "camera"};
}

[[maybe_unused]] const bool registered =
    Automation::RegisterModule([](Automation& automation) { automation.AddLocator(LocateInScene); }, 10);

}  // namespace
}  // namespace app
