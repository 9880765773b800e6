#pragma once
// A TrueType font and its glyph atlas: glyphs are rendered on first use at the pixel size
// asked for and packed into one RGBA texture (white, coverage in alpha), which texts draw
// from. When the atlas is full it starts over empty and its generation changes, so texts
// know to lay themselves out again.
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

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

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& name() const { return name_; }
  // Pixel sizes are clamped to [1, kMaxPixelSize].
  const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
  Metrics GetMetrics(int pixelSize);
  float Kerning(char32_t left, char32_t right, int pixelSize);

  const Texture& atlas() const { return *atlas_; }
  uint64_t atlasGeneration() const { return generation_; }
  size_t glyphCount() const { return glyphs_.size(); }

  static constexpr int kMaxPixelSize = 256;
  static constexpr int kAtlasSize = 1024;

private:
  friend class FontLibrary;
  struct Face;
  Font(std::string name, std::unique_ptr<Face> face);
  void SetPixelSize(int pixelSize);
  void ResetAtlas();

  std::string name_;
  std::unique_ptr<Face> face_;
  std::unique_ptr<Texture> atlas_;
  std::vector<uint8_t> scratch_;  // one glyph's RGBA on its way into the atlas
  std::map<uint64_t, Glyph> glyphs_;  // by pixel size and codepoint
  int cursorX_ = 0, cursorY_ = 0, rowHeight_ = 0;
  uint64_t generation_ = 1;
};

// The fonts texts name ("DejaVuSans", "DejaVuSans-Bold"): <directory>/<name>.ttf, loaded
// on first use. A missing or unreadable font is reported once and draws nothing.
class FontLibrary {
public:
  explicit FontLibrary(std::filesystem::path directory = kSystemDirectory);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  Font* Get(std::string_view name);

  static constexpr const char* kSystemDirectory = "/usr/share/fonts/truetype/dejavu";
  static constexpr const char* kDefaultFont = "DejaVuSans";

private:
  struct Library;
  std::filesystem::path directory_;
  std::unique_ptr<Library> library_;
  std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts_;  // null: failed to load
};

}  // namespace engine
