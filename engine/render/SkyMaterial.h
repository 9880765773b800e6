#pragma once
// A gradient sky content asset (type "SkyMaterial"): the colour straight up, at the horizon
// and straight down; `exponent` sharpens (> 1) or softens (< 1) the blend towards the poles.
//   {"type": "SkyMaterial", "fields": {"topColor": [0.3, 0.5, 0.9, 1],
//    "horizonColor": [0.8, 0.85, 0.9, 1], "bottomColor": [0.35, 0.3, 0.25, 1]}}
#include "engine/core/Asset.h"
#include "engine/core/Math.h"

namespace engine {

class SkyMaterial final : public Asset {
  HS_ASSET(SkyMaterial)
public:
  template <class R> static void Reflect(R& r) {
    r.Field("topColor", &SkyMaterial::topColor);
    r.Field("horizonColor", &SkyMaterial::horizonColor);
    r.Field("bottomColor", &SkyMaterial::bottomColor);
    r.Field("exponent", &SkyMaterial::exponent);
  }

  // The sky's colour looking along `direction` (any length).
  Color Sample(const Vec3& direction) const;

  Color topColor{0.32f, 0.52f, 0.86f, 1};
  Color horizonColor{0.78f, 0.84f, 0.9f, 1};
  Color bottomColor{0.36f, 0.33f, 0.3f, 1};
  float exponent = 1;
};

}  // namespace engine
