#include "engine/ui/Text.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/render/Overlay2D.h"
#include "engine/ui/UiPriority.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace engine {

HS_REGISTER_COMPONENT(Text, kUiPriority)

namespace {
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == 0x3000 || c == 0x200B; }

// The line's room above and below the baseline: the primary font's, or more where the ink
// of the glyphs drawn reaches farther (Arabic and Thai marks, tall fallback faces).
Font::Metrics LineMetrics(Font& primary, const ShapedParagraph& paragraph, int pixelSize) {
  Font::Metrics m = primary.GetMetrics(pixelSize);
  m.ascender = std::max(m.ascender, paragraph.inkAscent());
  m.descender = std::min(m.descender, paragraph.inkDescent());
  m.lineHeight = std::max(m.lineHeight, m.ascender - m.descender);
  return m;
}
}  // namespace

void Text::Reflect(Reflector<Text>& r) {
  Graphic::Reflect(r);
  r.Field("text", &Text::text);
  r.Field("font", &Text::font);
  r.Field("fontSize", &Text::fontSize);
  r.Field("alignment", &Text::alignment);
  r.Field("verticalAlignment", &Text::verticalAlignment);
  r.Field("wrap", &Text::wrap);
  r.Field("lineSpacing", &Text::lineSpacing);
  r.Field("minScale", &Text::minScale);
  r.Field("growWidth", &Text::growWidth);
}

void Text::Draw(UiDrawContext& ctx, const Rect& local) {
  const Mat4& world = transform().worldMatrix();
  SetScreenRect(TransformRect(world, local));
  const Color c = drawColor();
  if (c.a <= 0 || text.empty() || !(fontSize > 0)) return;
  if (ctx.fonts.Chain(font).empty()) return;

  // Glyphs are rendered at the size they cover on screen, so they stay sharp.
  const int pixelSize = static_cast<int>(std::lround(fontSize * ctx.canvasScale));
  if (!UpToDate(ctx.fonts, pixelSize, local)) {
    Layout(ctx.fonts, pixelSize, local);
    // Filling the atlas started it over and left earlier glyphs of this text behind.
    if (ctx.fonts.atlas().generation() != key_.generation) Layout(ctx.fonts, pixelSize, local);
  }
  const Texture* atlas = &ctx.fonts.atlas().texture();
  for (const GlyphQuad& q : quads_) {
    const Rect screen = TransformRect(world, q.local);
    ctx.overlay.AddQuad(atlas, screen.min, screen.max, q.uvMin, q.uvMax, c);
  }
}

bool Text::UpToDate(FontLibrary& fonts, int pixelSize, const Rect& local) const {
  return laidOut_ && key_.fonts == &fonts && key_.generation == fonts.atlas().generation() &&
         key_.revision == fonts.revision() && key_.pixelSize == pixelSize && key_.fontSize == fontSize &&
         key_.minScale == minScale && key_.growWidth == growWidth && key_.rect == local &&
         key_.alignment == alignment && key_.verticalAlignment == verticalAlignment && key_.wrap == wrap &&
         key_.lineSpacing == lineSpacing && key_.text == text && key_.font == font;
}

void Text::Layout(FontLibrary& fonts, int pixelSize, const Rect& local) {
  const std::vector<Font*>& chain = fonts.Chain(font);
  Font& primary = *chain.front();
  const int raster = std::clamp(pixelSize, 1, Font::kMaxPixelSize);
  const float unit = fontSize / static_cast<float>(raster);  // pixels of the raster to canvas units
  DecodeUtf8(text, codepoints_);
  FindLineBreaks(codepoints_, breaks_);

  // 1. Measure at full size and find the size at which whole words fit the box.
  paragraph_.Shape(codepoints_, chain, raster, fonts.language());
  const Font::Metrics full = LineMetrics(primary, paragraph_, raster);
  box_ = local;
  const float maxHeight = local.size().y > 0 ? local.size().y / unit : INFINITY;
  // Lines keep room at their ends for ink that reaches past the glyphs' advances.
  const float inkRoom = 2 * paragraph_.inkOverhang();
  const auto room = [&](const Rect& r) { return std::max(r.size().x / unit - inkRoom, 1.0f); };
  float maxWidth = wrap && local.size().x > 0 ? room(local) : INFINITY;
  float scale = local.size().x > 0 ? Fit(full, room(local), maxHeight) : 1.0f;
  // 2. Below the floor the box grows sideways, as far as the layout lets it.
  if (scale < minScale) {
    const float need = room(local) * (minScale / scale - 1.0f);
    const float grow = std::min(need, std::max(growWidth, 0.0f) / unit) * unit;
    const float side = alignment == HorizontalAlignment::Center ? 0.5f : (alignment == HorizontalAlignment::Left ? 0.0f : 1.0f);
    box_.min.x -= grow * side;
    box_.max.x += grow * (1.0f - side);
    scale = std::max(Fit(full, room(box_), maxHeight), minScale);
    if (wrap) maxWidth = room(box_);
  }
  // 3. Shape again at the size drawn, so its glyphs are rasterized sharp.
  const int drawn = std::max(1, static_cast<int>(std::floor(static_cast<float>(raster) * scale)));
  if (drawn != raster) paragraph_.Shape(codepoints_, chain, drawn, fonts.language());
  drawnScale_ = static_cast<float>(drawn) / static_cast<float>(raster);
  BreakLines(maxWidth);
  Place(LineMetrics(primary, paragraph_, drawn), drawn, unit);

  key_.text = text;
  key_.font = font;
  key_.fontSize = fontSize;
  key_.minScale = minScale;
  key_.growWidth = growWidth;
  key_.pixelSize = pixelSize;
  key_.rect = local;
  key_.alignment = alignment;
  key_.verticalAlignment = verticalAlignment;
  key_.wrap = wrap;
  key_.lineSpacing = lineSpacing;
  key_.fonts = &fonts;
  key_.generation = fonts.atlas().generation();
  key_.revision = fonts.revision();
  laidOut_ = true;
}

float Text::BlockHeight(const Font::Metrics& m, size_t lines) const {
  return (m.ascender - m.descender) + m.lineHeight * lineSpacing * static_cast<float>(lines - 1);
}

// The largest scale up to 1 at which the longest word fits the width and the lines fit the
// height (sizes measured at full scale, in pixels). A little margin keeps rounding of the
// smaller raster from tipping a word over.
float Text::Fit(const Font::Metrics& m, float maxWidth, float maxHeight) {
  constexpr float kMargin = 0.99f;
  const std::vector<float>& advances = paragraph_.advances();
  // The widest stretch that must stay on one line: a word, or a whole line when not wrapping.
  float widest = 0, stretch = 0;
  for (size_t i = 0; i < codepoints_.size(); ++i) {
    if (wrap ? breaks_[i] != LineBreak::None : breaks_[i] == LineBreak::Mandatory) stretch = 0;
    stretch += advances[i];
    if (!IsSpace(codepoints_[i])) widest = std::max(widest, stretch);
  }
  float scale = widest > maxWidth * kMargin ? maxWidth * kMargin / widest : 1.0f;
  // Taller than the box: smaller steps until the wrapped lines fit, or the floor.
  for (int step = 0; step < 24 && std::isfinite(maxHeight); ++step) {
    BreakLines(wrap ? maxWidth * kMargin / scale : INFINITY);
    if (BlockHeight(m, lines_.size()) * scale <= maxHeight || scale <= minScale * 0.5f) break;
    scale *= 0.95f;
  }
  return std::min(scale, 1.0f);
}

// Greedy: a line takes characters while they fit and ends at the last place it may break;
// a word longer than the line stays whole on a line of its own.
void Text::BreakLines(float maxWidth) {
  lines_.clear();
  const std::vector<float>& advances = paragraph_.advances();
  const size_t n = codepoints_.size();
  const auto endLine = [&](size_t begin, size_t end) {
    while (end > begin && IsSpace(codepoints_[end - 1])) --end;
    float width = 0;
    for (size_t i = begin; i < end; ++i) width += advances[i];
    lines_.push_back({begin, end, width});
  };
  size_t lineStart = 0, lastBreak = 0;
  float pen = 0;
  for (size_t i = 0; i < n; ++i) {
    if (i > lineStart && breaks_[i] == LineBreak::Mandatory) {
      endLine(lineStart, i);
      lineStart = lastBreak = i;
      pen = 0;
    } else if (i > lineStart && breaks_[i] == LineBreak::Allowed) {
      lastBreak = i;
    }
    if (!IsSpace(codepoints_[i]) && pen + advances[i] > maxWidth && lastBreak > lineStart) {
      endLine(lineStart, lastBreak);
      pen = 0;
      for (size_t j = lastBreak; j < i; ++j) pen += advances[j];
      lineStart = lastBreak;
    }
    pen += advances[i];
  }
  endLine(lineStart, n);
}

// Every line's glyphs, its runs in visual order, at the line's place in the box.
void Text::Place(const Font::Metrics& m, int raster, float unit) {
  const float lineHeight = m.lineHeight * lineSpacing * unit;
  const float blockHeight = BlockHeight(m, lines_.size()) * unit;
  float top = box_.max.y;
  if (verticalAlignment == VerticalAlignment::Middle) top = box_.center().y + blockHeight * 0.5f;
  if (verticalAlignment == VerticalAlignment::Bottom) top = box_.min.y + blockHeight;
  // A right-to-left paragraph reads from the right: its alignment mirrors.
  HorizontalAlignment align = alignment;
  if (paragraph_.rightToLeft() && align != HorizontalAlignment::Center)
    align = align == HorizontalAlignment::Left ? HorizontalAlignment::Right : HorizontalAlignment::Left;

  quads_.clear();
  const auto& glyphs = paragraph_.glyphs();
  const auto& runs = paragraph_.runs();
  for (size_t l = 0; l < lines_.size(); ++l) {
    const Line& line = lines_[l];
    const float baseline = top - m.ascender * unit - lineHeight * static_cast<float>(l);
    float start = box_.min.x;
    if (align == HorizontalAlignment::Center) start = box_.center().x - line.width * unit * 0.5f;
    if (align == HorizontalAlignment::Right) start = box_.max.x - line.width * unit;
    float pen = 0;
    VisualRunOrder(runs, static_cast<uint32_t>(line.begin), static_cast<uint32_t>(line.end), order_);
    for (uint32_t r : order_) {
      for (uint32_t gi = runs[r].glyphBegin; gi < runs[r].glyphEnd; ++gi) {
        const ShapedParagraph::Glyph& sg = glyphs[gi];
        if (sg.cluster < line.begin || sg.cluster >= line.end) continue;
        if (sg.font) {
          const Font::Glyph& g = sg.font->GetGlyph(sg.glyphId, raster);
          if (g.size.x > 0 && g.size.y > 0) {
            const float left = start + (pen + sg.offsetX + g.bearing.x) * unit;
            const float glyphTop = baseline + (sg.offsetY + g.bearing.y) * unit;
            quads_.push_back({{{left, glyphTop - g.size.y * unit}, {left + g.size.x * unit, glyphTop}},
                              g.uvTopLeft, g.uvBottomRight});
          }
        }
        pen += sg.advance;
      }
    }
  }
}

}  // namespace engine
