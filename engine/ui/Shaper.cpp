/*
 * Turns one paragraph into positioned glyphs and gives the drawing order of its runs. Shape clears
 * the last results, gets a level for each character from FriBidi, lets Itemize cut the text into
 * runs, then calls ShapeRun on each, which appends to glyphs_ and adds to advances_. Runs, their
 * fonts and their scripts sit in parallel vectors under one index. Runs stay in text order, so
 * lines can be broken after shaping; VisualRunOrder then sorts the runs of one line for drawing.
 */
#include "engine/ui/Shaper.h"

#include "engine/ui/internal/FontFace.h"

#include <fribidi.h>

#include <algorithm>
#include <cmath>

namespace engine {

// Shape hands the text to FriBidi by casting the pointer, which needs elements of the same size.
static_assert(sizeof(FriBidiChar) == sizeof(char32_t));

struct ShapedParagraph::Buffers {
  // One HarfBuzz buffer serves all runs in turn, so a run's glyphs must be copied out before the
  // next one is shaped.
  hb_buffer_t* hb = hb_buffer_create();
  std::vector<FriBidiCharType> types;
  std::vector<FriBidiBracketType> brackets;
  std::vector<FriBidiLevel> levels;
  std::vector<hb_script_t> scripts;  // parallel to runs_
  ~Buffers() { hb_buffer_destroy(hb); }
};

namespace {
bool IsLineBreak(char32_t c) { return c == U'\n' || c == U'\r'; }

// Punctuation, spaces and digits take the script of the text around them.
bool IsNeutral(hb_script_t s) { return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN; }
}  // namespace

ShapedParagraph::ShapedParagraph() : buffers_(std::make_unique<Buffers>()) {}
ShapedParagraph::~ShapedParagraph() = default;

void ShapedParagraph::Shape(std::span<const char32_t> text, std::span<Font* const> fonts, int pixelSize,
                            std::string_view language) {
  glyphs_.clear();
  runs_.clear();
  runFonts_.clear();
  buffers_->scripts.clear();
  // Every character starts at zero because ShapeRun adds to its entry glyph by glyph.
  advances_.assign(text.size(), 0.0f);
  rightToLeft_ = false;
  inkAscent_ = inkDescent_ = inkOverhang_ = 0;
  if (text.empty() || fonts.empty()) return;
  const auto n = static_cast<FriBidiStrIndex>(text.size());
  const auto* chars = reinterpret_cast<const FriBidiChar*>(text.data());

  // 1. Directions: the paragraph's from its first strong character, then every character's level.
  Buffers& b = *buffers_;
  b.types.resize(text.size());
  b.brackets.resize(text.size());
  b.levels.resize(text.size());
  fribidi_get_bidi_types(chars, n, b.types.data());
  fribidi_get_bracket_types(chars, n, b.types.data(), b.brackets.data());
  // A neutral base asks FriBidi to find the direction itself and write it back here; text without
  // a strong character, such as digits alone, comes out left to right.
  FriBidiParType base = FRIBIDI_PAR_ON;
  // Zero means failure: all characters then get level 0, so the text is still shaped, left to
  // right.
  if (fribidi_get_par_embedding_levels_ex(b.types.data(), b.brackets.data(), n, &base, b.levels.data()) == 0)
    std::fill(b.levels.begin(), b.levels.end(), FriBidiLevel{0});
  rightToLeft_ = FRIBIDI_IS_RTL(base);

  // 2. Runs of one level, one script and one font; 3. each shaped on its own.
  Itemize(text, fonts);
  for (size_t r = 0; r < runs_.size(); ++r) ShapeRun(text, runs_[r], *runFonts_[r], pixelSize, language);
}

// Walks the text once, opening a run where font, level or script changes, so the runs cover every
// character without gaps. With one font, Latin "ab", a space and a Hebrew letter have levels 0, 0,
// 0, 1 and give the runs [0, 3) and [3, 4).
void ShapedParagraph::Itemize(std::span<const char32_t> text, std::span<Font* const> fonts) {
  Buffers& b = *buffers_;
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  Font* font = fonts[0];
  hb_script_t script = HB_SCRIPT_COMMON;
  for (uint32_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    // The font in use keeps a character it has, so spaces and punctuation stay in their run.
    Font* pick = font;
    // Line breaks draw nothing, so they never force a change of font.
    if (!IsLineBreak(c) && !font->HasCodepoint(c)) {
      pick = fonts[0];  // no font has it: the first one draws the box
      for (Font* f : fonts)
        if (f->HasCodepoint(c)) {
          pick = f;
          break;
        }
    }
    const hb_script_t s = hb_unicode_script(unicode, c);
    const bool newScript = !IsNeutral(s) && !IsNeutral(script) && s != script;
    // The test for no runs comes first, since the last one reads runs_.back().
    if (runs_.empty() || pick != font || newScript || b.levels[i] != runs_.back().level) {
      runs_.push_back({i, i, 0, 0, static_cast<uint8_t>(b.levels[i])});
      runFonts_.push_back(pick);
      b.scripts.push_back(IsNeutral(s) ? HB_SCRIPT_COMMON : s);
      script = s;
    } else if (IsNeutral(b.scripts.back()) && !IsNeutral(s)) {
      // A run opened by neutral characters takes the first real script it meets: "12 abc" starts
      // as common and turns Latin at the "a", still one run.
      b.scripts.back() = s;
      script = s;
    }
    font = pick;
    runs_.back().end = i + 1;
  }
}

void ShapedParagraph::ShapeRun(std::span<const char32_t> text, Run& run, Font& font, int pixelSize,
                               std::string_view language) {
  hb_buffer_t* hb = buffers_->hb;
  // The script is found by the run's position in runs_, so `run` must be the element itself, not a
  // copy.
  const hb_script_t script = buffers_->scripts[static_cast<size_t>(&run - runs_.data())];
  hb_buffer_clear_contents(hb);
  // The whole text goes in, with the run as a range of it: letters at the run's edges see their
  // neighbours for joining, and clusters come back as indices into the whole text, as text[] and
  // advances_[] below need.
  hb_buffer_add_utf32(hb, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()), run.begin,
                      static_cast<int>(run.end - run.begin));
  hb_buffer_set_direction(hb, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  if (!IsNeutral(script)) hb_buffer_set_script(hb, script);
  hb_buffer_set_language(hb, hb_language_from_string(language.data(), static_cast<int>(language.size())));
  // Fills in only what is still unset, such as the script of a run made of neutral characters.
  hb_buffer_guess_segment_properties(hb);
  hb_font_t* shaper = font.face().shaper;
  // HarfBuzz works in whole numbers, so the scale is in 64ths of a pixel: at 20 pixels it is 1280,
  // and an advance of 640 reads back as 10 pixels.
  hb_font_set_scale(shaper, pixelSize * 64, pixelSize * 64);
  hb_shape(shaper, hb, nullptr, 0);

  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(hb, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(hb, &count);
  run.glyphBegin = static_cast<uint32_t>(glyphs_.size());
  for (unsigned g = 0; g < count; ++g) {
    Glyph glyph{&font, info[g].codepoint, info[g].cluster, pos[g].x_advance / 64.0f, pos[g].x_offset / 64.0f,
                pos[g].y_offset / 64.0f};
    if (IsLineBreak(text[glyph.cluster])) {
      glyph.font = nullptr;  // breaks the line, draws nothing
      glyph.advance = 0;
    } else if (glyph.glyphId == 0) {
      glyph.glyphId = Font::kMissingGlyph;
      glyph.advance = Font::MissingBoxAdvance(pixelSize);
      glyph.offsetX = glyph.offsetY = 0;
    }
    hb_glyph_extents_t ink{};
    if (glyph.font && glyph.glyphId != Font::kMissingGlyph && hb_font_get_glyph_extents(shaper, glyph.glyphId, &ink)) {
      inkAscent_ = std::max(inkAscent_, glyph.offsetY + ink.y_bearing / 64.0f);
      // With y up, the extents' height is negative, so bearing plus height is the bottom edge: 640
      // and -768 give -2 pixels.
      inkDescent_ = std::min(inkDescent_, glyph.offsetY + (ink.y_bearing + ink.height) / 64.0f);
      const float left = glyph.offsetX + ink.x_bearing / 64.0f, right = left + ink.width / 64.0f;
      // Ink from -2 to 11 on an advance of 10 sticks out 2 on the left and 1 on the right, so the
      // overhang becomes at least 2.
      inkOverhang_ = std::max({inkOverhang_, -left, right - glyph.advance});
    }
    advances_[glyph.cluster] += glyph.advance;
    glyphs_.push_back(glyph);
  }
  run.glyphEnd = static_cast<uint32_t>(glyphs_.size());
}

void VisualRunOrder(std::span<const ShapedParagraph::Run> runs, uint32_t begin, uint32_t end,
                    std::vector<uint32_t>& order) {
  order.clear();
  // Without an odd level lowestOdd stays 255, the loop below never runs and the order remains that
  // of the text.
  uint8_t highest = 0, lowestOdd = 255;
  for (uint32_t r = 0; r < runs.size(); ++r) {
    // A run only partly inside the line is listed whole, so the caller has to skip glyphs whose
    // cluster lies outside it.
    if (runs[r].end <= begin || runs[r].begin >= end) continue;
    order.push_back(r);
    highest = std::max(highest, runs[r].level);
    if (runs[r].level & 1) lowestOdd = std::min(lowestOdd, runs[r].level);
  }
  // From the highest level down to the lowest odd one, reverse every stretch of runs at or
  // above that level.
  for (int level = highest; level >= lowestOdd && level > 0; --level) {
    // Levels 0 1 2 1 0 show it: the pass for level 2 reverses a single run, the pass for level 1
    // reverses the middle three, and the order becomes 0 3 2 1 4.
    for (size_t i = 0; i < order.size();) {
      if (runs[order[i]].level < level) {
        ++i;
        continue;
      }
      size_t j = i;
      while (j < order.size() && runs[order[j]].level >= level) ++j;
      std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
}

}  // namespace engine
