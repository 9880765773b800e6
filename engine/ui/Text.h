#pragma once
// A UTF-8 text drawn inside the widget's rectangle with one of the fonts of the font
// library: size in canvas units, colour, horizontal and vertical alignment, and wrapping
// at spaces (a word wider than the rectangle breaks between letters). Lines beyond the
// rectangle still draw. The layout is kept until the text, its font, size, alignment,
// rectangle or the canvas scale changes.
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <class T> class Reflector;

class Text final : public Graphic {
  HS_COMPONENT(Text)
public:
  static void Reflect(Reflector<Text>& r);

  enum class HorizontalAlignment { Left = 0, Center = 1, Right = 2 };
  enum class VerticalAlignment { Top = 0, Middle = 1, Bottom = 2 };

  std::string text;
  std::string font = FontLibrary::kDefaultFont;
  float fontSize = 40;
  HorizontalAlignment alignment = HorizontalAlignment::Left;
  VerticalAlignment verticalAlignment = VerticalAlignment::Top;
  bool wrap = true;
  float lineSpacing = 1;

  // Keeps the string's storage, so a counter updated every frame does not allocate.
  void SetText(std::string_view value) { text.assign(value); }

  // The laid-out glyphs of the last frame drawn, in the text's own space.
  struct GlyphQuad {
    Rect local;
    Vec2 uvMin, uvMax;  // the glyph's place in the atlas: top-left, bottom-right
  };
  const std::vector<GlyphQuad>& glyphQuads() const { return quads_; }
  size_t lineCount() const { return lines_.size(); }

  void Draw(UiDrawContext& ctx, const Rect& local) override;

private:
  struct Key {
    std::string text, font;
    float fontSize = 0;
    int pixelSize = 0;
    Rect rect;
    HorizontalAlignment alignment{};
    VerticalAlignment verticalAlignment{};
    bool wrap = false;
    float lineSpacing = 0;
    const Font* fontPtr = nullptr;
    uint64_t generation = 0;
  };
  struct Placed {
    Font::Glyph glyph;
    float x = 0;  // pen position within its line, pixels
  };
  struct Line {
    size_t begin = 0, end = 0;  // codepoints [begin, end)
    float width = 0;            // pixels, trailing spaces left out
  };
  bool UpToDate(const Font& f, int pixelSize, const Rect& local) const;
  void Layout(Font& f, int pixelSize, const Rect& local);
  float WidestWord(Font& f, int pixelSize) const;
  void BreakLines(Font& f, int pixelSize, float maxWidth);

  Key key_;
  bool laidOut_ = false;
  std::vector<char32_t> codepoints_;
  std::vector<Placed> placed_;
  std::vector<Line> lines_;
  std::vector<GlyphQuad> quads_;
};

}  // namespace engine
