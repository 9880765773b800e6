/*
 * Blends the screen's width and height ratios to the reference resolution into one canvas scale
 * factor.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/ui/UiPriority.h"

#include <algorithm>
#include <cmath>

namespace engine {

HS_REGISTER_COMPONENT(CanvasScaler, kUiPriority)

void CanvasScaler::Reflect(Reflector<CanvasScaler>& r) {
  r.Field("referenceResolution", &CanvasScaler::referenceResolution);
  r.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::ScaleFactor(int screenWidth, int screenHeight) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) {
    if (!warned_) Log::Warning("CanvasScaler on \"", object().name(), "\": reference resolution must be positive");
    warned_ = true;
    return 1;
  }
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
  const float logHeight = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
  // The blend is a weighted geometric mean: ratios of 2 and 8 with a match of 0.5 have logarithms
  // 1 and 3, which blend to 2 and give a factor of 4.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine
