#pragma once
// A UTF-8 text drawn inside the widget's rectangle with one of the fonts of the font
// library (and its fallbacks for other scripts): size in canvas units, colour, horizontal
// and vertical alignment, and wrapping at the places a line may break (LineBreak.h). The
// text is shaped (Shaper.h), so Arabic joins and runs right to left, and a right-to-left
// paragraph mirrors its horizontal alignment.
//
// Text that fits: words never break in the middle. A text whose longest word is wider than
// its rectangle, or whose lines are taller, is drawn smaller until whole words fit, down
// to `minScale` of its size; below that floor its box grows sideways by up to `growWidth`
// (the room the layout leaves around it). The layout is kept until the text, its font,
// size, alignment, rectangle, the canvas scale or the text language changes.
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LineBreak.h"
#include "engine/ui/Shaper.h"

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
  float minScale = 0.5f;  // the smallest fraction of fontSize a text shrinks to, to fit
  float growWidth = 0;    // canvas units the box may widen by when the floor is not enough

  // Keeps the string's storage, so a counter updated every frame does not allocate.
  void SetText(std::string_view value) { text.assign(value); }

  // The laid-out glyphs of the last frame drawn, in the text's own space.
  struct GlyphQuad {
    Rect local;
    Vec2 uvMin, uvMax;  // the glyph's place in the atlas: top-left, bottom-right
  };
  const std::vector<GlyphQuad>& glyphQuads() const { return quads_; }
  size_t lineCount() const { return lines_.size(); }
  // The fraction of fontSize drawn, and the box the text was fitted to (its rectangle,
  // widened when it had to grow), both in the text's own space.
  float drawnScale() const { return drawnScale_; }
  const Rect& box() const { return box_; }
  // Characters [begin, end) of each line (trailing spaces left out), as laid out.
  struct LineSpan {
    size_t begin, end;
  };
  LineSpan lineSpan(size_t line) const { return {lines_[line].begin, lines_[line].end}; }
  // Whether a line may start at character i (for tests of the breaking rules).
  bool CanBreakBefore(size_t i) const { return i < breaks_.size() && breaks_[i] != LineBreak::None; }

  void Draw(UiDrawContext& ctx, const Rect& local) override;

private:
  struct Key {
    std::string text, font;
    float fontSize = 0, minScale = 0, growWidth = 0;
    int pixelSize = 0;
    Rect rect;
    HorizontalAlignment alignment{};
    VerticalAlignment verticalAlignment{};
    bool wrap = false;
    float lineSpacing = 0;
    const FontLibrary* fonts = nullptr;
    uint64_t generation = 0, revision = 0;
  };
  struct Line {
    size_t begin = 0, end = 0;  // characters [begin, end), trailing spaces left out
    float width = 0;            // pixels
  };
  bool UpToDate(FontLibrary& fonts, int pixelSize, const Rect& local) const;
  void Layout(FontLibrary& fonts, int pixelSize, const Rect& local);
  float Fit(const Font::Metrics& m, float maxWidth, float maxHeight);
  float BlockHeight(const Font::Metrics& m, size_t lines) const;
  void BreakLines(float maxWidth);
  void Place(const Font::Metrics& m, int raster, float unit);

  Key key_;
  bool laidOut_ = false;
  float drawnScale_ = 1;
  Rect box_;
  std::vector<char32_t> codepoints_;
  std::vector<LineBreak> breaks_;
  ShapedParagraph paragraph_;
  std::vector<Line> lines_;
  std::vector<uint32_t> order_;
  std::vector<GlyphQuad> quads_;
};

}  // namespace engine
