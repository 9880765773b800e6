#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiPriority.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace engine {
namespace {
bool Near(const Vec3& a, const Vec3& b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec3(1e-4f))); }
}  // namespace

HS_REGISTER_COMPONENT(Canvas, kUiPriority)

void Canvas::Reflect(Reflector<Canvas>& r) { r.Field("sortOrder", &Canvas::sortOrder); }

void Canvas::FitScreen(int screenWidth, int screenHeight) {
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  scaleFactor_ = scaler && scaler->enabled() ? scaler->ScaleFactor(screenWidth, screenHeight) : 1.0f;
  if (!(scaleFactor_ > 0)) scaleFactor_ = 1;

  const Vec2 half = Vec2(screenWidth, screenHeight) * (0.5f / scaleFactor_);
  rect_ = {-half, half};

  // World space under the canvas is screen pixels: centre on the screen, unrotated, scaled
  // by the factor whatever the parents do. Written only on change so the transform's
  // version stays put while nothing moves.
  Transform& t = transform();
  const Vec3 centre(screenWidth * 0.5f, screenHeight * 0.5f, 0);
  if (!Near(t.position(), centre)) t.SetPosition(centre);
  if (std::abs(std::abs(t.rotation().w) - 1) > 1e-6f) t.SetRotation(Quat(1, 0, 0, 0));
  const Vec3 parentScale = t.parent() ? t.parent()->lossyScale() : Vec3(1);
  const Vec3 wanted = Vec3(scaleFactor_) / glm::max(glm::abs(parentScale), Vec3(1e-6f));
  if (!Near(t.localScale(), wanted)) t.SetLocalScale(wanted);
}

void Canvas::OnEnable() {
  if (auto* ui = engine().GetSystem<UiSystem>()) ui->AddCanvas(*this);
}

void Canvas::OnDisable() {
  if (auto* ui = engine().GetSystem<UiSystem>()) ui->RemoveCanvas(*this);
}

}  // namespace engine
