#pragma once
// The outline renderer of a camera: put it on a camera's object and every enabled
// OutlineMarker in view gets a soft glow around its meshes (and a faint fill over them).
// The glow is the markers' silhouettes blurred `blurIterations` times at a quarter of the
// screen's resolution; iteration i samples (blurMinSpread + i * blurSpread) texels away and
// keeps blurIntensity of the four samples' sum.
#include "engine/core/Component.h"

#include <vector>

namespace engine {

template <class T> class Reflector;

class OutlineHighlighter final : public Component {
  HS_COMPONENT(OutlineHighlighter)
public:
  static void Reflect(Reflector<OutlineHighlighter>& r);
  static const std::vector<OutlineHighlighter*>& AllHighlighters();

  float fillOpacity = 0;  // 0..1, the fill over the marked object itself
  int blurIterations = 2;
  float blurMinSpread = 0.65f;
  float blurSpread = 0.25f;
  float blurIntensity = 0.3f;

  void OnEnable() override;
  void OnDisable() override;
  ~OutlineHighlighter() override;
};

}  // namespace engine
