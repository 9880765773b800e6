#include "engine/ui/Font.h"

#include "engine/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cassert>

namespace engine {

struct Font::Face {
  FT_Face face = nullptr;
  int pixelSize = 0;
  ~Face() {
    if (face) FT_Done_Face(face);
  }
};

struct FontLibrary::Library {
  FT_Library library = nullptr;
  ~Library() {
    if (library) FT_Done_FreeType(library);
  }
};

namespace {
constexpr int kPadding = 1;  // empty pixels between glyphs so filtering never bleeds

uint64_t GlyphKey(char32_t codepoint, int pixelSize) {
  return (static_cast<uint64_t>(pixelSize) << 32) | static_cast<uint64_t>(codepoint);
}
int ClampSize(int pixelSize) { return std::clamp(pixelSize, 1, Font::kMaxPixelSize); }
float FromFixed(FT_Pos v) { return static_cast<float>(v) / 64.0f; }

bool ValidName(std::string_view name) {
  // Names, not paths: content cannot point the loader anywhere else.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}
}  // namespace

Font::Font(std::string name, std::unique_ptr<Face> face)
    : name_(std::move(name)), face_(std::move(face)),
      atlas_(Texture::FromPixels(kAtlasSize, kAtlasSize, {})) {}

Font::~Font() = default;

void Font::SetPixelSize(int pixelSize) {
  if (face_->pixelSize == pixelSize) return;
  FT_Set_Pixel_Sizes(face_->face, 0, static_cast<FT_UInt>(pixelSize));
  face_->pixelSize = pixelSize;
}

void Font::ResetAtlas() {
  Log::Warning("Font \"", name_, "\": glyph atlas full, starting it over");
  glyphs_.clear();
  cursorX_ = cursorY_ = rowHeight_ = 0;
  const std::vector<uint8_t> clear(static_cast<size_t>(kAtlasSize) * kAtlasSize * 4, 0);
  atlas_->Update(0, 0, kAtlasSize, kAtlasSize, clear.data());
  ++generation_;
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize) {
  pixelSize = ClampSize(pixelSize);
  const uint64_t key = GlyphKey(codepoint, pixelSize);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  SetPixelSize(pixelSize);
  Glyph glyph;
  // A codepoint the font lacks renders as its missing-glyph box.
  if (FT_Load_Char(face_->face, codepoint, FT_LOAD_RENDER) != 0 &&
      FT_Load_Glyph(face_->face, 0, FT_LOAD_RENDER) != 0) {
    return glyphs_.emplace(key, glyph).first->second;
  }
  const FT_GlyphSlot slot = face_->face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
  glyph.advance = FromFixed(slot->advance.x);
  glyph.size = Vec2(w, h);
  glyph.bearing = Vec2(slot->bitmap_left, slot->bitmap_top);

  if (w > 0 && h > 0) {
    // 1. Find room: the current shelf, a new shelf, or an emptied atlas.
    if (cursorX_ + w + kPadding > kAtlasSize) {
      cursorX_ = 0;
      cursorY_ += rowHeight_ + kPadding;
      rowHeight_ = 0;
    }
    if (cursorY_ + h + kPadding > kAtlasSize) ResetAtlas();
    // 2. Coverage into alpha, rows top to bottom whatever the bitmap's row order.
    scratch_.resize(static_cast<size_t>(w) * h * 4);
    for (int row = 0; row < h; ++row) {
      const int pitch = bitmap.pitch;
      const uint8_t* src = bitmap.buffer + (pitch >= 0 ? row * pitch : (h - 1 - row) * -pitch);
      uint8_t* dst = scratch_.data() + static_cast<size_t>(row) * w * 4;
      for (int x = 0; x < w; ++x) {
        uint8_t coverage = src[x];
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) coverage = (src[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
        dst[x * 4 + 0] = dst[x * 4 + 1] = dst[x * 4 + 2] = 255;
        dst[x * 4 + 3] = coverage;
      }
    }
    atlas_->Update(cursorX_, cursorY_, w, h, scratch_.data());
    // 3. Where it landed.
    const float inv = 1.0f / kAtlasSize;
    glyph.uvTopLeft = Vec2(cursorX_, cursorY_) * inv;
    glyph.uvBottomRight = Vec2(cursorX_ + w, cursorY_ + h) * inv;
    cursorX_ += w + kPadding;
    rowHeight_ = std::max(rowHeight_, h);
  }
  return glyphs_.emplace(key, glyph).first->second;
}

Font::Metrics Font::GetMetrics(int pixelSize) {
  SetPixelSize(ClampSize(pixelSize));
  const FT_Size_Metrics& m = face_->face->size->metrics;
  return {FromFixed(m.ascender), FromFixed(m.descender), FromFixed(m.height)};
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
  if (!FT_HAS_KERNING(face_->face)) return 0;
  SetPixelSize(ClampSize(pixelSize));
  FT_Vector delta{0, 0};
  const FT_UInt a = FT_Get_Char_Index(face_->face, left), b = FT_Get_Char_Index(face_->face, right);
  if (FT_Get_Kerning(face_->face, a, b, FT_KERNING_DEFAULT, &delta) != 0) return 0;
  return FromFixed(delta.x);
}

FontLibrary::FontLibrary(std::filesystem::path directory)
    : directory_(std::move(directory)), library_(std::make_unique<Library>()) {
  if (FT_Init_FreeType(&library_->library) != 0) {
    library_->library = nullptr;
    Log::Error("FontLibrary: FreeType did not start; texts will not be drawn");
  }
}

FontLibrary::~FontLibrary() = default;

Font* FontLibrary::Get(std::string_view name) {
  if (auto it = fonts_.find(name); it != fonts_.end()) return it->second.get();
  std::unique_ptr<Font> font;
  const std::filesystem::path file = directory_ / (std::string(name) + ".ttf");
  if (!ValidName(name)) {
    Log::Error("Font name \"", name, "\" is not a font name (letters, digits, '-' and '_')");
  } else if (library_->library) {
    auto face = std::make_unique<Font::Face>();
    if (FT_New_Face(library_->library, file.c_str(), 0, &face->face) != 0) {
      face->face = nullptr;
      Log::Error("Font \"", name, "\": cannot read ", file.string());
    } else {
      FT_Select_Charmap(face->face, FT_ENCODING_UNICODE);
      font.reset(new Font(std::string(name), std::move(face)));
    }
  }
  Font* result = font.get();
  fonts_.emplace(std::string(name), std::move(font));
  return result;
}

}  // namespace engine
