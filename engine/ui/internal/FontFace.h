#pragma once
// A font's backend handles: FreeType rasterizes, HarfBuzz shapes, both from one file.
// Only the UI room's sources include this.
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

namespace engine {

struct Font::Face {
  FT_Face face = nullptr;
  hb_font_t* shaper = nullptr;  // unhinted advances in 26.6 pixels at the scale last set
  int pixelSize = 0;
  ~Face() {
    if (shaper) hb_font_destroy(shaper);
    if (face) FT_Done_Face(face);
  }
};

}  // namespace engine
