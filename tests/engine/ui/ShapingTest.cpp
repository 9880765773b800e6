#include "UiFixture.h"

#include "engine/ui/LineBreak.h"
#include "engine/ui/Shaper.h"
#include "engine/ui/Utf8.h"

#include <hb.h>

#include <algorithm>
#include <string>

namespace engine::testing {
namespace {

struct Sample {
  const char* language;  // BCP 47
  const char* font;      // the font of the chain that draws it
  const char* text;
  bool rightToLeft;
};

// One phrase of the game per script, each drawn by one font of the chain.
const Sample kSamples[] = {
    {"ar", "NotoSansArabic-Bold", "ابحث عن الأطفال", true},
    {"he", "NotoSansHebrew-Bold", "מצא את הילדים", true},
    {"th", "NotoSansThai-Bold", "ตามหาเด็กๆ ให้เจอ", false},
    {"ja", "NotoSansJP-Bold", "子どもたちを探そう", false},
    {"ko", "NotoSansKR-Bold", "아이들을 찾아요", false},
    {"zh", "NotoSansSC-Bold", "找到小朋友们", false},
    {"vi", "NotoSans-Bold", "Tìm các bạn nhỏ nào", false},
    {"ru", "NotoSans-Bold", "Найди детей", false},
};

class Shaping : public UiFixture, public ::testing::WithParamInterface<Sample> {};

INSTANTIATE_TEST_SUITE_P(Scripts, Shaping, ::testing::ValuesIn(kSamples),
                         [](const auto& sample) { return std::string(sample.param.language); });

// What HarfBuzz makes of the text on its own, from the font file.
struct Direct {
  std::vector<uint32_t> ids;
  std::vector<int32_t> advances;  // 26.6
};
Direct ShapeDirectly(const std::string& file, const std::string& text, const char* language, int pixelSize) {
  hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
  hb_face_t* face = hb_face_create(blob, 0);
  hb_font_t* font = hb_font_create(face);
  hb_font_set_scale(font, pixelSize * 64, pixelSize * 64);
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf8(buffer, text.c_str(), -1, 0, -1);
  hb_buffer_set_language(buffer, hb_language_from_string(language, -1));
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(font, buffer, nullptr, 0);
  unsigned n = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &n);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &n);
  Direct out;
  for (unsigned i = 0; i < n; ++i) {
    out.ids.push_back(info[i].codepoint);
    out.advances.push_back(pos[i].x_advance);
  }
  hb_buffer_destroy(buffer);
  hb_font_destroy(font);
  hb_face_destroy(face);
  hb_blob_destroy(blob);
  return out;
}

std::string FontFile(const std::string& name) {
  for (const char* ext : {".ttf", ".otf"})
    if (std::filesystem::exists(std::string(HS_FONT_DIR) + "/" + name + ext)) return std::string(HS_FONT_DIR) + "/" + name + ext;
  return {};
}

TEST_P(Shaping, GlyphsAndAdvancesAreHarfBuzzsOwnAndRunTheScriptsWay) {
  const Sample& s = GetParam();
  FontLibrary& fonts = ui().fonts();
  fonts.SetLanguage(s.language);
  const std::vector<Font*>& chain = fonts.Chain("NotoSans-Bold");
  std::vector<char32_t> text;
  DecodeUtf8(s.text, text);
  ShapedParagraph paragraph;
  constexpr int kPixels = 48;
  paragraph.Shape(text, chain, kPixels, s.language);

  // Spaces may sit in a run of their own font; the script's glyphs are one run, shaped as
  // HarfBuzz shapes the whole phrase.
  const Direct direct = ShapeDirectly(FontFile(s.font), s.text, s.language, kPixels);
  ASSERT_FALSE(direct.ids.empty()) << s.font;
  std::vector<uint32_t> ids;
  std::vector<int32_t> advances;
  std::vector<uint32_t> order;
  VisualRunOrder(paragraph.runs(), 0, static_cast<uint32_t>(text.size()), order);
  for (uint32_t r : order)
    for (uint32_t g = paragraph.runs()[r].glyphBegin; g < paragraph.runs()[r].glyphEnd; ++g) {
      const auto& glyph = paragraph.glyphs()[g];
      ASSERT_NE(glyph.glyphId, Font::kMissingGlyph) << "cluster " << glyph.cluster;
      EXPECT_EQ(glyph.font->name(), s.font);
      ids.push_back(glyph.glyphId);
      advances.push_back(static_cast<int32_t>(std::lround(glyph.advance * 64)));
    }
  EXPECT_EQ(ids, direct.ids);
  EXPECT_EQ(advances, direct.advances);
  EXPECT_EQ(paragraph.rightToLeft(), s.rightToLeft);
  // Right to left: the first character is drawn last, at the right end.
  if (s.rightToLeft) EXPECT_EQ(paragraph.glyphs()[paragraph.runs()[order.back()].glyphEnd - 1].cluster, 0u);
  else EXPECT_EQ(paragraph.glyphs()[paragraph.runs()[order.front()].glyphBegin].cluster, 0u);
}

TEST_F(UiFixture, NumbersInsideRightToLeftTextKeepTheirOrderAndTheAlignmentMirrors) {
  ui().fonts().SetLanguage("he");
  std::vector<char32_t> text;
  DecodeUtf8("שלב 12", text);
  ShapedParagraph paragraph;
  paragraph.Shape(text, ui().fonts().Chain("NotoSans-Bold"), 40, "he");
  std::vector<uint32_t> order;
  VisualRunOrder(paragraph.runs(), 0, static_cast<uint32_t>(text.size()), order);
  // Left to right on screen: "1", "2", then the Hebrew word read from its right end.
  std::vector<uint32_t> clusters;
  for (uint32_t r : order)
    for (uint32_t g = paragraph.runs()[r].glyphBegin; g < paragraph.runs()[r].glyphEnd; ++g)
      clusters.push_back(paragraph.glyphs()[g].cluster);
  EXPECT_EQ(clusters, (std::vector<uint32_t>{4, 5, 3, 2, 1, 0}));

  // Left-aligned Hebrew sits against the right edge, as Hebrew readers expect.
  Canvas& canvas = MakeCanvas();
  Text& t = MakeRect(canvas.object(), "T", {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 100}).object().AddComponent<Text>();
  t.text = "שלב 12";
  t.alignment = Text::HorizontalAlignment::Left;
  Frame();
  ASSERT_FALSE(quads().empty());
  float right = quads()[0].max.x, left = quads()[0].min.x;
  for (const auto& q : quads()) right = std::max(right, q.max.x), left = std::min(left, q.min.x);
  const Rect area = t.rectTransform()->screenRect();
  EXPECT_NEAR(right, area.max.x, 6.0f);
  EXPECT_GT(left, area.min.x + 100);
}

TEST_F(UiFixture, ACharacterNoFontHasDrawsAnEmptyBox) {
  Canvas& canvas = MakeCanvas();
  Text& t = MakeRect(canvas.object(), "T", {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 100}).object().AddComponent<Text>();
  t.text = "A\U0001F99BB";  // a hippo: in none of the game's fonts
  Frame();
  ASSERT_EQ(quads().size(), 3u);
  const Overlay2D::Quad& box = quads()[1];
  const Texture& atlas = *box.texture;
  const auto alphaAt = [&](float u, float v) {
    const int x = static_cast<int>(u * atlas.width()), y = static_cast<int>(v * atlas.height());
    return atlas.pixels()[(static_cast<size_t>(y) * atlas.width() + x) * 4 + 3];
  };
  const Vec2 mid = (box.uvMin + box.uvMax) * 0.5f;
  EXPECT_EQ(alphaAt(box.uvMin.x + 0.1f / atlas.width(), mid.y), 255);  // its left edge is drawn
  EXPECT_EQ(alphaAt(mid.x, box.uvMin.y + 0.1f / atlas.height()), 255);  // and its top
  EXPECT_EQ(alphaAt(mid.x, mid.y), 0);                                  // the inside is empty
  EXPECT_GT(box.min.x, quads()[0].max.x);  // it takes its own place between the letters
  EXPECT_LT(box.max.x, quads()[2].min.x);
}

struct BreakCase {
  const char* text;
  std::vector<size_t> allowed;  // characters a new line may start at
};

class LineBreaks : public ::testing::TestWithParam<BreakCase> {};

INSTANTIATE_TEST_SUITE_P(
    Scripts, LineBreaks,
    ::testing::Values(
        // Spaces, but never before the "!" a French text puts after one.
        BreakCase{"Trouve les enfants !", {7, 11}},
        // Japanese between characters, except before the small kana, long marks and "！".
        BreakCase{"もうちょっと！", {1, 2, 5}},
        // Thai at the dictionary's word boundaries: ตาม|หา|เด็ก|ๆ ให้|เจอ
        BreakCase{"ตามหาเด็กๆ ให้เจอ", {3, 5, 11, 14}},
        // Korean at its spaces only.
        BreakCase{"아이들을 찾아요", {5}},
        // Chinese between ideographs, not before the full-width "！".
        BreakCase{"你赢了！", {1, 2}}));

TEST_P(LineBreaks, ComeOnlyWhereALineMayStart) {
  std::vector<char32_t> text;
  DecodeUtf8(GetParam().text, text);
  std::vector<LineBreak> breaks;
  FindLineBreaks(text, breaks);
  std::vector<size_t> allowed;
  for (size_t i = 0; i < breaks.size(); ++i)
    if (breaks[i] == LineBreak::Allowed) allowed.push_back(i);
  EXPECT_EQ(allowed, GetParam().allowed);
}

}  // namespace
}  // namespace engine::testing
