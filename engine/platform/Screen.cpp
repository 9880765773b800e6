#include "engine/platform/Screen.h"

namespace engine {
namespace {
// A portrait phone-shaped screen until a window or the command line says otherwise.
int gWidth = 624;
int gHeight = 1344;
float gDpi = Screen::kDefaultDpi;
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
float Screen::dpi() { return gDpi; }
void Screen::Set(int width, int height, float dpi) {
  gWidth = width > 0 ? width : 1;
  gHeight = height > 0 ? height : 1;
  gDpi = dpi > 0 ? dpi : kDefaultDpi;
}

}  // namespace engine
