#pragma once
// Facts about the screen the game draws on, in pixels. The window (or the headless run)
// sets them; everything else reads them.
#include "engine/core/Math.h"

namespace engine {

class Screen {
public:
  static int width();
  static int height();
  // Dots per inch; a sane default where the display reports none.
  static float dpi();
  static void Set(int width, int height, float dpi);

  static constexpr float kDefaultDpi = 160.0f;
};

}  // namespace engine
