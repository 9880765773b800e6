#pragma once
// One paragraph of text made into positioned glyphs: FriBidi finds the direction of every
// character (Arabic and Hebrew run right to left, numbers and Latin inside them left to
// right), the text is cut into runs of one direction, one script and one font (the first
// font of the chain that has the character), and HarfBuzz shapes each run (Arabic joining,
// Thai and Vietnamese marks, ligatures, kerning). A character no font has becomes the
// missing-glyph box. Buffers are kept between calls, so reshaping the same text allocates
// nothing once they are big enough.
#include "engine/ui/Font.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class ShapedParagraph {
public:
  struct Glyph {
    Font* font = nullptr;
    uint32_t glyphId = 0;  // in `font`; Font::kMissingGlyph for the box
    uint32_t cluster = 0;  // index of the first character it draws
    float advance = 0, offsetX = 0, offsetY = 0;  // pixels at the shaping size, y up
  };
  struct Run {
    uint32_t begin = 0, end = 0;            // characters [begin, end)
    uint32_t glyphBegin = 0, glyphEnd = 0;  // its glyphs, left to right as drawn
    uint8_t level = 0;                      // odd: right to left
  };

  ShapedParagraph();
  ~ShapedParagraph();
  ShapedParagraph(const ShapedParagraph&) = delete;
  ShapedParagraph& operator=(const ShapedParagraph&) = delete;

  // `fonts` is a fallback chain (FontLibrary::Chain), never empty; `language` a BCP 47 tag.
  void Shape(std::span<const char32_t> text, std::span<Font* const> fonts, int pixelSize, std::string_view language);

  const std::vector<Glyph>& glyphs() const { return glyphs_; }
  const std::vector<Run>& runs() const { return runs_; }
  // How far the ink of the drawn glyphs reaches above (positive) and below (negative) the
  // baseline, in pixels: Arabic and Thai marks go farther than Latin letters.
  float inkAscent() const { return inkAscent_; }
  float inkDescent() const { return inkDescent_; }
  // How far the ink of a glyph reaches past its own advance, on either side (a "ť"'s
  // caron, an italic's tail), in pixels: the room a line keeps at its ends.
  float inkOverhang() const { return inkOverhang_; }
  // The paragraph's own direction: that of its first strong character.
  bool rightToLeft() const { return rightToLeft_; }
  // Each character's share of the width: a cluster's whole advance sits on its first
  // character, the others of the cluster get 0.
  const std::vector<float>& advances() const { return advances_; }

private:
  struct Buffers;
  void Itemize(std::span<const char32_t> text, std::span<Font* const> fonts);
  void ShapeRun(std::span<const char32_t> text, Run& run, Font& font, int pixelSize, std::string_view language);

  std::unique_ptr<Buffers> buffers_;
  std::vector<Glyph> glyphs_;
  std::vector<Run> runs_;
  std::vector<Font*> runFonts_;  // parallel to runs_
  std::vector<float> advances_;
  bool rightToLeft_ = false;
  float inkAscent_ = 0, inkDescent_ = 0, inkOverhang_ = 0;
};

// Visual order of the runs of one line [begin, end): the indices of the runs it touches,
// left to right, by the bidi rule of reversing every sequence at or above each odd level.
void VisualRunOrder(std::span<const ShapedParagraph::Run> runs, uint32_t begin, uint32_t end,
                    std::vector<uint32_t>& order);

}  // namespace engine
