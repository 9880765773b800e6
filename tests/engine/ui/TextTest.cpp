#include "UiFixture.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine::testing {
namespace {

class TextDraw : public UiFixture {
protected:
  Text& MakeText(const char* content, Vec2 size, float fontSize = 40) {
    Canvas& canvas = MakeCanvas();
    Text& t = MakeRect(canvas.object(), "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, size).object().AddComponent<Text>();
    t.text = content;
    t.fontSize = fontSize;
    return t;
  }
  // Some coverage inside the uv rectangle (the whole atlas by default).
  static bool AtlasHasInk(const Texture& atlas, Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1}) {
    const auto& px = atlas.pixels();
    const int x0 = static_cast<int>(uvMin.x * atlas.width()), x1 = static_cast<int>(uvMax.x * atlas.width());
    const int y0 = static_cast<int>(uvMin.y * atlas.height()), y1 = static_cast<int>(uvMax.y * atlas.height());
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (px[(static_cast<size_t>(y) * atlas.width() + x) * 4 + 3] != 0) return true;
    return false;
  }
};

TEST_F(TextDraw, LatinCyrillicAndTurkishLettersBecomeAtlasQuads) {
  Text& t = MakeText("Héllo Привет İş", {2000, 100});
  Frame();
  // One quad per letter, spaces draw nothing.
  ASSERT_EQ(quads().size(), 13u);
  const Texture* atlas = quads()[0].texture;
  ASSERT_NE(atlas, nullptr);
  EXPECT_TRUE(AtlasHasInk(*atlas));
  for (const auto& q : quads()) {
    EXPECT_EQ(q.texture, atlas);
    EXPECT_GT(q.max.x, q.min.x);
    EXPECT_GT(q.max.y, q.min.y);
    // Each glyph's uv rectangle (top-left, bottom-right) covers a real piece of the atlas.
    EXPECT_GT(q.uvMax.x, q.uvMin.x);
    EXPECT_GT(q.uvMax.y, q.uvMin.y);
    EXPECT_TRUE(AtlasHasInk(*atlas, q.uvMin, q.uvMax));
  }
  // Letters advance left to right on one line.
  for (size_t i = 1; i < quads().size(); ++i) EXPECT_GT(quads()[i].min.x, quads()[i - 1].min.x);
  EXPECT_EQ(t.lineCount(), 1u);
  // The dotted capital I is taller than the capital H: its dot is drawn.
  EXPECT_GT(quads()[11].max.y, quads()[0].max.y);

  // Nothing changes while nothing changes: no new glyphs, no atlas upload, same quads.
  const uint64_t revision = atlas->revision();
  const std::vector<Overlay2D::Quad> first = quads();
  Frame();
  EXPECT_EQ(atlas->revision(), revision);
  ASSERT_EQ(quads().size(), first.size());
  EXPECT_EQ(quads()[5].min, first[5].min);
}

TEST_F(TextDraw, WrapsAtSpacesInsideItsRect) {
  Text& t = MakeText("one two three", {130, 400});
  Frame();
  EXPECT_EQ(t.lineCount(), 3u);
  EXPECT_EQ(quads().size(), 11u);
  const Rect area = t.rectTransform()->screenRect();
  for (const auto& q : quads()) EXPECT_LE(q.max.x, area.max.x + 0.5f);

  // A word too long even at the floor stays whole on its line; a newline always breaks.
  t.text = "abcdefghijklmnop\nx";
  Frame();
  EXPECT_EQ(t.lineCount(), 2u);
  EXPECT_EQ(t.lineSpan(0).end, 16u);
  EXPECT_NEAR(t.drawnScale(), t.minScale, 0.05f);
  t.wrap = false;
  Frame();
  EXPECT_EQ(t.lineCount(), 2u);
}

// Every glyph of the text inside its box, to the pixel.
void ExpectInside(const Text& t) {
  for (const auto& q : t.glyphQuads()) {
    EXPECT_GE(q.local.min.x, t.box().min.x - 1);
    EXPECT_LE(q.local.max.x, t.box().max.x + 1);
    EXPECT_GE(q.local.min.y, t.box().min.y - 1);
    EXPECT_LE(q.local.max.y, t.box().max.y + 1);
  }
}

TEST_F(TextDraw, ShrinksUntilWholeWordsFitTheHeightThenGrowsWhereItMay) {
  // Two words that wrap to two lines on a button one line high: smaller, on one line each,
  // every glyph on the button.
  Text& t = MakeText("Configurações salvas", {260, 60});
  t.verticalAlignment = Text::VerticalAlignment::Middle;
  Frame();
  EXPECT_LT(t.drawnScale(), 1.0f);
  EXPECT_GE(t.drawnScale(), t.minScale);
  for (size_t l = 1; l < t.lineCount(); ++l) EXPECT_TRUE(t.CanBreakBefore(t.lineSpan(l).begin));
  ExpectInside(t);

  // A word that needs more than the floor: the box widens by what the layout allows.
  t.text = "Überspringenüberspringen";
  t.rectTransform()->sizeDelta = {120, 60};
  t.alignment = Text::HorizontalAlignment::Center;
  t.growWidth = 400;
  Frame();
  EXPECT_NEAR(t.drawnScale(), t.minScale, 0.05f);
  EXPECT_GT(t.box().size().x, 120);
  EXPECT_LE(t.box().size().x, 520);
  EXPECT_NEAR(t.box().center().x, 0, 0.5f);  // centred text grows on both sides
  EXPECT_EQ(t.lineCount(), 1u);
  ExpectInside(t);
}

struct AlignCase {
  Text::HorizontalAlignment h;
  Text::VerticalAlignment v;
  float expectX;  // where the ink sits: -1 left edge, 0 centred, 1 right edge
  float expectY;  // -1 bottom, 0 middle, 1 top
};

std::string AlignName(const ::testing::TestParamInfo<AlignCase>& info) {
  constexpr const char* kHorizontal[] = {"Left", "Center", "Right"};
  constexpr const char* kVertical[] = {"Top", "Middle", "Bottom"};
  return std::string(kHorizontal[static_cast<int>(info.param.h)]) + "_" + kVertical[static_cast<int>(info.param.v)];
}

class TextAlign : public TextDraw, public ::testing::WithParamInterface<AlignCase> {};

INSTANTIATE_TEST_SUITE_P(Alignments, TextAlign,
                         ::testing::Values(AlignCase{Text::HorizontalAlignment::Left, Text::VerticalAlignment::Top, -1, 1},
                                           AlignCase{Text::HorizontalAlignment::Center, Text::VerticalAlignment::Middle, 0, 0},
                                           AlignCase{Text::HorizontalAlignment::Right, Text::VerticalAlignment::Bottom, 1, -1}),
                         AlignName);

TEST_P(TextAlign, PlacesTheInkWhereAsked) {
  Text& t = MakeText("Level 12", {600, 300});
  t.alignment = GetParam().h;
  t.verticalAlignment = GetParam().v;
  Frame();
  ASSERT_FALSE(quads().empty());
  Rect ink{quads()[0].min, quads()[0].max};
  for (const auto& q : quads()) {
    ink.min = glm::min(ink.min, q.min);
    ink.max = glm::max(ink.max, q.max);
  }
  const Rect area = t.rectTransform()->screenRect();
  const float slackX = area.size().x - ink.size().x, slackY = area.size().y - ink.size().y;
  // Within a few pixels of the side asked for (side bearings and the line's descent).
  const float x = (ink.min.x - area.min.x) / slackX * 2 - 1;
  const float y = (ink.min.y - area.min.y) / slackY * 2 - 1;
  EXPECT_NEAR(x, GetParam().expectX, 0.05f);
  EXPECT_NEAR(y, GetParam().expectY, 0.1f);
}

TEST_F(TextDraw, AWordALittleWiderThanItsRectShrinksInsteadOfBreaking) {
  // "Einstellungen" on a small button: one line, every letter inside the button.
  Text& t = MakeText("Einstellungen", {200, 200});
  Frame();
  EXPECT_EQ(t.lineCount(), 1u);
  EXPECT_EQ(quads().size(), 13u);
  const Rect area = t.rectTransform()->screenRect();
  for (const auto& q : quads()) {
    EXPECT_GE(q.min.x, area.min.x - 0.5f);
    EXPECT_LE(q.max.x, area.max.x + 0.5f);
  }
}

TEST_F(TextDraw, RendersSharpAtTheCanvasScaleAndFollowsItsTransform) {
  Canvas& canvas = MakeCanvas(0, 0);  // scale 0.5: 40 units are 20 pixels
  Text& t = MakeRect(canvas.object(), "T", {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 200}).object().AddComponent<Text>();
  t.text = "H";
  Frame();
  ASSERT_EQ(quads().size(), 1u);
  const float height = quads()[0].max.y - quads()[0].min.y;
  EXPECT_NEAR(height, 20 * 0.73f, 2.0f);  // a capital is about three quarters of the size
  t.transform().SetLocalScale({2, 2, 2});
  Frame();
  EXPECT_NEAR(quads()[0].max.y - quads()[0].min.y, 2 * height, 0.01f);
}

TEST_F(TextDraw, AMissingFontIsReportedAndDrawsNothing) {
  Text& t = MakeText("x", {100, 100});
  t.font = "../../etc/passwd";
  Frame();
  t.font = "NoSuchFont";
  Frame();
  EXPECT_TRUE(quads().empty());
  int errors = 0;
  for (const auto& line : Log::History()) errors += line.text.find("Font") != std::string::npos;
  EXPECT_GE(errors, 2);
  Frame();  // once per font, not per frame
  int again = 0;
  for (const auto& line : Log::History()) again += line.text.find("Font") != std::string::npos;
  EXPECT_EQ(again, errors);
}

}  // namespace
}  // namespace engine::testing
