#pragma once
// The x-ray gauge on screen: an image whose fill shows the time left.
#include "game/core/QVBehaviour.h"

namespace engine {
class Image;
}

namespace game {

class XvisionHUD : public QVBehaviour {
  HS_COMPONENT(XvisionHUD)
public:
  engine::Ref<engine::Image> fillImage;

  // Fill amount, 0 to 1.
  void SetLevel(float ratio);
  float level() const;

  static void Reflect(engine::Reflector<XvisionHUD>& r);
};

}  // namespace game
