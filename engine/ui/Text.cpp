#include "engine/ui/Text.h"

#include "engine/core/Transform.h"
#include "engine/render/Overlay2D.h"
#include "engine/serialize/Reflect.h"
#include "engine/ui/UiPriority.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace engine {

HS_REGISTER_COMPONENT(Text, kUiPriority)

void Text::Reflect(Reflector<Text>& r) {
  Graphic::Reflect(r);
  r.Field("text", &Text::text);
  r.Field("font", &Text::font);
  r.Field("fontSize", &Text::fontSize);
  r.Field("alignment", &Text::alignment);
  r.Field("verticalAlignment", &Text::verticalAlignment);
  r.Field("wrap", &Text::wrap);
  r.Field("lineSpacing", &Text::lineSpacing);
}

void Text::Draw(UiDrawContext& ctx, const Rect& local) {
  const Mat4& world = transform().worldMatrix();
  SetScreenRect(TransformRect(world, local));
  const Color c = drawColor();
  if (c.a <= 0 || text.empty() || !(fontSize > 0)) return;
  Font* f = ctx.fonts.Get(font);
  if (!f) return;

  // Glyphs are rendered at the size they cover on screen, so they stay sharp.
  const int pixelSize = static_cast<int>(std::lround(fontSize * ctx.canvasScale));
  if (!UpToDate(*f, pixelSize, local)) {
    Layout(*f, pixelSize, local);
    // Filling the atlas started it over and left earlier glyphs of this text behind.
    if (f->atlasGeneration() != key_.generation) Layout(*f, pixelSize, local);
  }
  for (const GlyphQuad& q : quads_) {
    const Rect screen = TransformRect(world, q.local);
    ctx.overlay.AddQuad(&f->atlas(), screen.min, screen.max, q.uvMin, q.uvMax, c);
  }
}

bool Text::UpToDate(const Font& f, int pixelSize, const Rect& local) const {
  return laidOut_ && key_.fontPtr == &f && key_.generation == f.atlasGeneration() && key_.pixelSize == pixelSize &&
         key_.fontSize == fontSize && key_.rect == local && key_.alignment == alignment &&
         key_.verticalAlignment == verticalAlignment && key_.wrap == wrap && key_.lineSpacing == lineSpacing &&
         key_.text == text && key_.font == font;
}

void Text::Layout(Font& f, int pixelSize, const Rect& local) {
  const int raster = std::clamp(pixelSize, 1, Font::kMaxPixelSize);
  float unit = fontSize / static_cast<float>(raster);  // pixels of the raster to canvas units
  DecodeUtf8(text, codepoints_);
  // A word wider than the rectangle (a long translation on a small button) shrinks the
  // text, down to half its size, rather than being cut in the middle.
  if (wrap && local.size().x > 0) {
    const float widest = WidestWord(f, raster) * unit;
    if (widest > local.size().x) unit *= std::max(local.size().x / widest, 0.5f);
  }
  BreakLines(f, raster, wrap ? local.size().x / unit : INFINITY);

  // Vertical place of the block, then each line's baseline and start.
  const Font::Metrics m = f.GetMetrics(raster);
  const float lineHeight = m.lineHeight * lineSpacing * unit;
  const float blockHeight = (m.ascender - m.descender) * unit + lineHeight * static_cast<float>(lines_.size() - 1);
  float top = local.max.y;
  if (verticalAlignment == VerticalAlignment::Middle) top = local.center().y + blockHeight * 0.5f;
  if (verticalAlignment == VerticalAlignment::Bottom) top = local.min.y + blockHeight;

  quads_.clear();
  for (size_t l = 0; l < lines_.size(); ++l) {
    const Line& line = lines_[l];
    const float baseline = top - m.ascender * unit - lineHeight * static_cast<float>(l);
    float start = local.min.x;
    if (alignment == HorizontalAlignment::Center) start = local.center().x - line.width * unit * 0.5f;
    if (alignment == HorizontalAlignment::Right) start = local.max.x - line.width * unit;
    for (size_t i = line.begin; i < line.end; ++i) {
      const Font::Glyph& g = placed_[i].glyph;
      if (g.size.x <= 0 || g.size.y <= 0) continue;
      const float left = start + (placed_[i].x + g.bearing.x) * unit;
      const float glyphTop = baseline + g.bearing.y * unit;
      quads_.push_back({{{left, glyphTop - g.size.y * unit}, {left + g.size.x * unit, glyphTop}},
                        g.uvTopLeft, g.uvBottomRight});
    }
  }

  key_.text = text;
  key_.font = font;
  key_.fontSize = fontSize;
  key_.pixelSize = pixelSize;
  key_.rect = local;
  key_.alignment = alignment;
  key_.verticalAlignment = verticalAlignment;
  key_.wrap = wrap;
  key_.lineSpacing = lineSpacing;
  key_.fontPtr = &f;
  key_.generation = f.atlasGeneration();
  laidOut_ = true;
}

float Text::WidestWord(Font& f, int pixelSize) const {
  float widest = 0, word = 0;
  for (size_t i = 0; i < codepoints_.size(); ++i) {
    const char32_t cp = codepoints_[i];
    if (cp == U' ' || cp == U'\t' || cp == U'\n') {
      word = 0;
      continue;
    }
    word += f.GetGlyph(cp, pixelSize).advance;
    widest = std::max(widest, word);
  }
  return widest;
}

// Greedy: a line takes glyphs while they fit; an overflowing glyph breaks the line at its
// last space (which is dropped), or right before the glyph when the line has no space.
void Text::BreakLines(Font& f, int pixelSize, float maxWidth) {
  lines_.clear();
  placed_.resize(codepoints_.size());
  const size_t n = codepoints_.size();
  size_t lineStart = 0;
  size_t lastSpace = n;  // none
  float pen = 0;

  const auto lineWidth = [&](size_t begin, size_t end) {
    while (end > begin && (codepoints_[end - 1] == U' ' || codepoints_[end - 1] == U'\t')) --end;
    return end > begin ? placed_[end - 1].x + placed_[end - 1].glyph.advance : 0.0f;
  };
  const auto endLine = [&](size_t end, size_t next) {
    lines_.push_back({lineStart, end, lineWidth(lineStart, end)});
    lineStart = next;
    lastSpace = n;
    pen = 0;
  };

  for (size_t i = 0; i < n; ++i) {
    const char32_t cp = codepoints_[i];
    if (cp == U'\n') {
      placed_[i] = {};
      endLine(i, i + 1);
      continue;
    }
    const Font::Glyph g = f.GetGlyph(cp, pixelSize);
    const float x = pen + (i > lineStart ? f.Kerning(codepoints_[i - 1], cp, pixelSize) : 0.0f);
    if (cp != U' ' && i > lineStart && x + g.advance > maxWidth) {
      if (lastSpace < n) endLine(lastSpace, lastSpace + 1);
      else endLine(i, i);
      i = lineStart - 1;  // lay the rest out again from the new line's start
      continue;
    }
    placed_[i] = {g, x};
    pen = x + g.advance;
    if (cp == U' ') lastSpace = i;
  }
  if (lineStart < n || lines_.empty() || codepoints_.back() == U'\n') endLine(n, n);
}

}  // namespace engine
