#include "engine/ui/Font.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/internal/FontFace.h"

#include <algorithm>
#include <cmath>

namespace engine {

struct FontLibrary::Library {
  FT_Library library = nullptr;
  ~Library() {
    if (library) FT_Done_FreeType(library);
  }
};

namespace {
constexpr int kPadding = 1;  // empty pixels between glyphs so filtering never bleeds

uint64_t GlyphKey(uint32_t glyphId, int pixelSize) {
  return (static_cast<uint64_t>(pixelSize) << 32) | static_cast<uint64_t>(glyphId);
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

GlyphAtlas::GlyphAtlas() : texture_(Texture::FromPixels(kSize, kSize, {})) {}

// Fills the atlas in shelves, left to right and then downwards, without ever freeing a single
// glyph. `rgba` holds w * h pixels of four bytes.
GlyphAtlas::Place GlyphAtlas::Add(int w, int h, const uint8_t* rgba) {
  // 1. Find room: the current shelf, a new shelf, or an emptied atlas.
  if (cursorX_ + w + kPadding > kSize) {
    cursorX_ = 0;
    // The next shelf starts below the tallest glyph of this one: with a rowHeight_ of 20 it begins
    // 21 pixels further down.
    cursorY_ += rowHeight_ + kPadding;
    rowHeight_ = 0;
  }
  if (cursorY_ + h + kPadding > kSize) {
    Log::Warning("Glyph atlas full, starting it over");
    cursorX_ = cursorY_ = rowHeight_ = 0;
    const std::vector<uint8_t> clear(static_cast<size_t>(kSize) * kSize * 4, 0);
    texture_->Update(0, 0, kSize, kSize, clear.data());
    // Places handed out before this point now show cleared or reused pixels; the new number is how
    // fonts find out.
    ++generation_;
  }
  // 2. Copy it in and say where it landed.
  texture_->Update(cursorX_, cursorY_, w, h, rgba);
  const float inv = 1.0f / kSize;
  Place place{Vec2(cursorX_, cursorY_) * inv, Vec2(cursorX_ + w, cursorY_ + h) * inv};
  cursorX_ += w + kPadding;
  rowHeight_ = std::max(rowHeight_, h);
  return place;
}

Font::Font(std::string name, std::unique_ptr<Face> face, GlyphAtlas& atlas)
    : name_(std::move(name)), face_(std::move(face)), atlas_(&atlas), atlasGeneration_(atlas.generation()) {}

Font::~Font() = default;

bool Font::HasCodepoint(char32_t codepoint) const { return FT_Get_Char_Index(face_->face, codepoint) != 0; }

// A face holds one size at a time, shared by glyph loads and metrics, so both set theirs before
// reading; remembering it spares FreeType the repeat.
void Font::SetPixelSize(int pixelSize) {
  if (face_->pixelSize == pixelSize) return;
  FT_Set_Pixel_Sizes(face_->face, 0, static_cast<FT_UInt>(pixelSize));
  face_->pixelSize = pixelSize;
}

void Font::Pack(Glyph& glyph, int w, int h) {
  const GlyphAtlas::Place place = atlas_->Add(w, h, scratch_.data());
  glyph.uvTopLeft = place.uvTopLeft;
  glyph.uvBottomRight = place.uvBottomRight;
}

// The box drawn for a character no font has: an outlined rectangle the size of a capital,
// so a player sees that something is there rather than a gap.
Font::Glyph Font::RenderMissingBox(int pixelSize) {
  Glyph glyph;
  const int w = std::max(3, static_cast<int>(std::lround(pixelSize * 0.5f)));
  const int h = std::max(4, static_cast<int>(std::lround(pixelSize * 0.7f)));
  // At 32 pixels the box is 16 wide and 22 high (22.4 rounded) with a stroke of 2.
  const int stroke = std::max(1, pixelSize / 16);
  glyph.size = Vec2(w, h);
  glyph.bearing = Vec2(std::lround(pixelSize * 0.08f), h);
  glyph.advance = MissingBoxAdvance(pixelSize);
  scratch_.assign(static_cast<size_t>(w) * h * 4, 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool edge = x < stroke || y < stroke || x >= w - stroke || y >= h - stroke;
      scratch_[(static_cast<size_t>(y) * w + x) * 4 + 3] = edge ? 255 : 0;
    }
  Pack(glyph, w, h);
  return glyph;
}

float Font::MissingBoxAdvance(int pixelSize) { return std::round(ClampSize(pixelSize) * 0.66f); }

// A returned reference stops being valid once a later call finds the atlas started over and clears
// the cache.
const Font::Glyph& Font::GetGlyph(uint32_t glyphId, int pixelSize) {
  pixelSize = ClampSize(pixelSize);
  // Glyphs of an emptied atlas are gone: render them again on their next use.
  if (atlasGeneration_ != atlas_->generation()) {
    glyphs_.clear();
    atlasGeneration_ = atlas_->generation();
  }
  const uint64_t key = GlyphKey(glyphId, pixelSize);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  Glyph glyph;
  if (glyphId == kMissingGlyph) glyph = RenderMissingBox(pixelSize);
  // The missing box skips FreeType altogether. A glyph that fails to load is cached as a default
  // Glyph, so the load is not tried again on each use.
  if (glyphId == kMissingGlyph || (SetPixelSize(pixelSize), FT_Load_Glyph(face_->face, glyphId, FT_LOAD_RENDER) != 0))
    return glyphs_.emplace(key, glyph).first->second;

  const FT_GlyphSlot slot = face_->face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
  glyph.advance = FromFixed(slot->advance.x);
  glyph.size = Vec2(w, h);
  glyph.bearing = Vec2(slot->bitmap_left, slot->bitmap_top);
  // A space has no bitmap but still an advance, so it is cached without taking atlas room.
  if (w > 0 && h > 0) {
    // Coverage into alpha, rows top to bottom whatever the bitmap's row order.
    scratch_.resize(static_cast<size_t>(w) * h * 4);
    for (int row = 0; row < h; ++row) {
      const int pitch = bitmap.pitch;
      // Rows lie `pitch` bytes apart, which may be more than w. A negative pitch means the top row
      // is stored last: with h 3 and pitch -8, row 0 starts at byte 16.
      const uint8_t* src = bitmap.buffer + (pitch >= 0 ? row * pitch : (h - 1 - row) * -pitch);
      uint8_t* dst = scratch_.data() + static_cast<size_t>(row) * w * 4;
      for (int x = 0; x < w; ++x) {
        uint8_t coverage = src[x];
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) coverage = (src[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
        dst[x * 4 + 0] = dst[x * 4 + 1] = dst[x * 4 + 2] = 255;
        dst[x * 4 + 3] = coverage;
      }
    }
    Pack(glyph, w, h);
  }
  return glyphs_.emplace(key, glyph).first->second;
}

Font::Metrics Font::GetMetrics(int pixelSize) {
  SetPixelSize(ClampSize(pixelSize));
  const FT_Size_Metrics& m = face_->face->size->metrics;
  return {FromFixed(m.ascender), FromFixed(m.descender), FromFixed(m.height)};
}

// Script families in the order they are tried; the CJK faces lead for their own language.
const FontLibrary::Family FontLibrary::kFallbacks[] = {
    {"NotoSans", ""},     {"NotoSansArabic", ""}, {"NotoSansHebrew", ""}, {"NotoSansThai", ""},
    {"NotoSansJP", "ja"}, {"NotoSansKR", "ko"},   {"NotoSansSC", "zh"},
};

std::vector<std::filesystem::path> FontLibrary::DefaultDirectories() {
  std::vector<std::filesystem::path> dirs;
  if (Engine* engine = Engine::TryGet()) dirs.push_back(engine->resources().contentDir() / "Fonts");
#ifdef HS_FONT_DIR
  // The build's cut fonts serve content without fonts of its own (the source tree's); an
  // installed game's content carries them, and it reads nothing of the tree it was built in.
  std::error_code error;
  if (dirs.empty() || !std::filesystem::is_directory(dirs.front(), error)) dirs.emplace_back(HS_FONT_DIR);
#endif
  return dirs;
}

FontLibrary::FontLibrary(std::vector<std::filesystem::path> directories)
    : directories_(std::move(directories)), library_(std::make_unique<Library>()) {
  if (FT_Init_FreeType(&library_->library) != 0) {
    // Get checks for this null: a valid name then yields no font, and the destructor has nothing
    // to release.
    library_->library = nullptr;
    Log::Error("FontLibrary: FreeType did not start; texts will not be drawn");
  }
}

FontLibrary::~FontLibrary() = default;

// Failures are stored as null as well, so a bad name is looked up and logged once, not on each
// call.
Font* FontLibrary::Get(std::string_view name) {
  if (auto it = fonts_.find(name); it != fonts_.end()) return it->second.get();
  std::unique_ptr<Font> font;
  if (!ValidName(name)) {
    Log::Error("Font name \"", name, "\" is not a font name (letters, digits, '-' and '_')");
  } else if (library_->library) {
    std::filesystem::path file;
    for (const auto& dir : directories_)
      for (const char* ext : {".ttf", ".otf"})
        if (file.empty() && std::filesystem::exists(dir / (std::string(name) + ext))) file = dir / (std::string(name) + ext);
    auto face = std::make_unique<Font::Face>();
    if (file.empty() || FT_New_Face(library_->library, file.c_str(), 0, &face->face) != 0) {
      face->face = nullptr;
      Log::Error("Font \"", name, "\": cannot read ", file.empty() ? std::string("a file of that name") : file.string());
    } else {
      FT_Select_Charmap(face->face, FT_ENCODING_UNICODE);
      hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
      hb_face_t* hbFace = hb_face_create(blob, 0);
      face->shaper = hb_font_create(hbFace);
      // HarfBuzz counts references: the font keeps the face and the face keeps the blob, so only
      // our own holds are dropped here.
      hb_face_destroy(hbFace);
      hb_blob_destroy(blob);
      font.reset(new Font(std::string(name), std::move(face), atlas_));
    }
  }
  Font* result = font.get();
  fonts_.emplace(std::string(name), std::move(font));
  return result;
}

const std::vector<Font*>& FontLibrary::Chain(std::string_view name) {
  if (auto it = chains_.find(name); it != chains_.end()) return it->second;
  std::vector<Font*> chain;
  if (Font* primary = Get(name)) {
    chain.push_back(primary);
    // "NotoSans-Bold" falls back on "NotoSansArabic-Bold" and so on; fonts that are not
    // there are left out quietly (a build may ship fewer scripts).
    const size_t dash = name.rfind('-');
    const std::string weight = dash == std::string_view::npos ? "" : std::string(name.substr(dash));
    const auto add = [&](const Family& family) {
      const std::string candidate = family.name + weight;
      if (candidate == name || !ValidName(candidate)) return;
      bool exists = false;
      // Get logs an error for a file it cannot find, so absence is settled here first.
      for (const auto& dir : directories_)
        for (const char* ext : {".ttf", ".otf"}) exists = exists || std::filesystem::exists(dir / (candidate + ext));
      if (Font* f = exists ? Get(candidate) : nullptr) chain.push_back(f);
    };
    // Two letters decide: "ja-JP" gives "ja", so a chain for "NotoSans" tries the Japanese face
    // right after it, ahead of the Arabic one.
    const std::string_view lang = std::string_view(language_).substr(0, 2);
    for (const Family& family : kFallbacks)
      if (*family.language && lang == family.language) add(family);
    // Takes exactly the families the loop above passed over, so none is added twice.
    for (const Family& family : kFallbacks)
      if (!*family.language || lang != family.language) add(family);
  }
  return chains_.emplace(std::string(name), std::move(chain)).first->second;
}

void FontLibrary::SetLanguage(std::string_view tag) {
  if (tag == language_) return;
  language_.assign(tag);
  // Loaded fonts do not depend on the language and stay; references handed out by Chain end here.
  chains_.clear();
  ++revision_;
}

}  // namespace engine
