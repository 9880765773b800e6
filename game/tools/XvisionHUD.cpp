/*
 * Passes the gauge's level straight to and from the image's fill amount, without clamping it or
 * keeping a copy.
 */
#include "game/tools/XvisionHUD.h"

#include "engine/ui/Image.h"

namespace game {

void XvisionHUD::Reflect(engine::Reflector<XvisionHUD>& r) {
  QVBehaviour::Reflect(r);
  r.Field("fillImage", &XvisionHUD::fillImage);
}

void XvisionHUD::SetLevel(float ratio) {
  if (engine::Image* image = fillImage.get()) image->fillAmount = ratio;
}

float XvisionHUD::level() const {
  const engine::Image* image = fillImage.get();
  // A gauge without an image reads as empty.
  return image ? image->fillAmount : 0.0f;
}

HS_REGISTER_COMPONENT(XvisionHUD, 0)

}  // namespace game
