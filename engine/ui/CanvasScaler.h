#pragma once
// Scales a canvas with the screen: layouts are authored for the reference resolution and
// the canvas grows or shrinks with the screen's width, its height, or a blend of both.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T> class Reflector;

class CanvasScaler final : public Component {
  HS_COMPONENT(CanvasScaler)
public:
  static void Reflect(Reflector<CanvasScaler>& r);

  Vec2 referenceResolution{1248, 2688};
  // 0 follows the width, 1 the height; values between blend the two logarithmically, so
  // a screen twice as wide and half as high keeps the reference scale at 0.5.
  float matchWidthOrHeight = 0;

  float ScaleFactor(int screenWidth, int screenHeight) const;

private:
  mutable bool warned_ = false;  // bad content is reported once, not every frame
};

}  // namespace engine
