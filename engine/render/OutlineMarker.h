#pragma once
// Marks an object for the camera's OutlineHighlighter: while the marker is enabled and
// `constant` is on, every mesh of the object and its active children glows in `color`.
// With `overlay` the glow is drawn over everything in front of the object (seen through
// walls); without it, walls hide it like any other surface.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {

template <class T> class Reflector;

class OutlineMarker final : public Component {
  HS_COMPONENT(OutlineMarker)
public:
  static void Reflect(Reflector<OutlineMarker>& r);
  static const std::vector<OutlineMarker*>& AllMarkers();

  bool constant = true;
  bool overlay = false;
  Color color{0, 1, 1, 1};

  void ConstantOn(const Color& c) {
    color = c;
    constant = true;
  }
  void ConstantOff() { constant = false; }

  void OnEnable() override;
  void OnDisable() override;
  ~OutlineMarker() override;
};

}  // namespace engine
