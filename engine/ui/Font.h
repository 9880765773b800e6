#pragma once
// TrueType and OpenType fonts and the one glyph atlas they draw from. Glyphs are looked up
// by the font's own glyph ids (what the shaper hands out), rendered on first use at the
// pixel size asked for and packed into one RGBA texture (white, coverage in alpha). When
// the atlas is full it starts over empty and its generation changes, so texts know to lay
// themselves out again.
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GlyphAtlas {
public:
  GlyphAtlas();
  // Where a bitmap of w x h RGBA pixels landed; starts the atlas over when it is full.
  struct Place {
    Vec2 uvTopLeft{0, 0}, uvBottomRight{0, 0};
  };
  Place Add(int w, int h, const uint8_t* rgba);
  const Texture& texture() const { return *texture_; }
  uint64_t generation() const { return generation_; }

  static constexpr int kSize = 1024;

private:
  std::unique_ptr<Texture> texture_;
  int cursorX_ = 0, cursorY_ = 0, rowHeight_ = 0;
  uint64_t generation_ = 1;
};

class Font {
public:
  // One glyph at one pixel size; lengths in pixels, y up from the baseline.
  struct Glyph {
    Vec2 size{0, 0};     // of the bitmap
    Vec2 bearing{0, 0};  // from the pen to the bitmap's top-left corner
    float advance = 0;
    Vec2 uvTopLeft{0, 0}, uvBottomRight{0, 0};
  };
  struct Metrics {
    float ascender = 0;   // above the baseline
    float descender = 0;  // below it, negative
    float lineHeight = 0;
  };
  // The glyph id the shaper gives a character no font has: drawn as an empty box.
  static constexpr uint32_t kMissingGlyph = 0xFFFFFFFFu;

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& name() const { return name_; }
  bool HasCodepoint(char32_t codepoint) const;
  // Pixel sizes are clamped to [1, kMaxPixelSize]. Glyph ids come from the shaper.
  const Glyph& GetGlyph(uint32_t glyphId, int pixelSize);
  Metrics GetMetrics(int pixelSize);
  // How far the missing-glyph box moves the pen.
  static float MissingBoxAdvance(int pixelSize);

  size_t glyphCount() const { return glyphs_.size(); }

  static constexpr int kMaxPixelSize = 256;

  struct Face;  // FreeType and HarfBuzz handles (engine/ui/internal/FontFace.h)
  Face& face() { return *face_; }

private:
  friend class FontLibrary;
  Font(std::string name, std::unique_ptr<Face> face, GlyphAtlas& atlas);
  void SetPixelSize(int pixelSize);
  Glyph RenderMissingBox(int pixelSize);
  void Pack(Glyph& glyph, int w, int h);

  std::string name_;
  std::unique_ptr<Face> face_;
  GlyphAtlas* atlas_;
  uint64_t atlasGeneration_ = 0;      // glyphs_ belong to this generation of the atlas
  std::vector<uint8_t> scratch_;      // one glyph's RGBA on its way into the atlas
  std::map<uint64_t, Glyph> glyphs_;  // by pixel size and glyph id
};

// The fonts texts name ("NotoSans-Bold"): <directory>/<name>.ttf or .otf, in the first
// directory that has it, loaded on first use. A missing or unreadable font is reported once
// and draws nothing. Every font has a fallback chain for the characters it lacks: the same
// weight of the script families (Arabic, Hebrew, Thai, the CJK faces), with the face of the
// current text language first, so shared ideographs take that language's forms.
class FontLibrary {
public:
  explicit FontLibrary(std::vector<std::filesystem::path> directories = DefaultDirectories());
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  Font* Get(std::string_view name);
  // `name` itself, then its fallbacks that exist. Empty when `name` does not load.
  const std::vector<Font*>& Chain(std::string_view name);

  // The language texts are in (a BCP 47 tag: "ja", "ar"); shaping and the fallback order
  // follow it. Changing it changes revision(), so texts lay themselves out again.
  void SetLanguage(std::string_view tag);
  const std::string& language() const { return language_; }
  uint64_t revision() const { return revision_; }

  GlyphAtlas& atlas() { return atlas_; }

  // The content's Fonts folder; the fonts the build made when the content has none.
  static std::vector<std::filesystem::path> DefaultDirectories();
  static constexpr const char* kDefaultFont = "NotoSans-Regular";

private:
  struct Library;
  struct Family {
    const char* name;
    const char* language;  // the language whose forms it draws first; "" for any
  };
  static const Family kFallbacks[];

  std::vector<std::filesystem::path> directories_;
  std::unique_ptr<Library> library_;
  GlyphAtlas atlas_;
  std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts_;  // null: failed to load
  std::map<std::string, std::vector<Font*>, std::less<>> chains_;
  std::string language_ = "en";
  uint64_t revision_ = 1;
};

}  // namespace engine
