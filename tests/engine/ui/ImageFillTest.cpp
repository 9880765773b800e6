/*
 * Renders a 200 by 100 pixel image with part of it filled and checks the quads that reach the
 * overlay. Each test sets the fill fields on the shared image, runs a frame, then reads the quads,
 * so the order matters: fields changed after the frame would not be in what is read. Linear fills
 * are compared by exact rectangle and uv, radial ones by sample points and total area.
 */
#include "UiFixture.h"

#include <cmath>

namespace engine::testing {
namespace {

class ImageFill : public UiFixture {
protected:
  void SetUp() override {
    Canvas& canvas = MakeCanvas();
    // The canvas has no scaler, so units are pixels, and the pivot is the middle: 100 ± 100 across
    // and 50 ± 50 up.
    image = &MakeImage(canvas.object(), "Fill", {0, 0}, {200, 100}, {100, 50});  // pixels 0..200 x 0..100
    image->imageType = Image::Type::Filled;
  }
  // Sums the quads' rectangles without removing overlaps, so it equals the covered area only while
  // the quads are disjoint.
  float Area() const {
    float area = 0;
    for (const auto& q : quads()) area += (q.max.x - q.min.x) * (q.max.y - q.min.y);
    return area;
  }
  Image* image = nullptr;
};

// A case's fill amount as a whole percentage, for its test name.
std::string Percent(float amount) { return std::to_string(static_cast<int>(amount * 100 + 0.5f)); }

struct LinearCase {
  Image::FillMethod method;
  int origin;
  float amount;
  // Expected piece in screen pixels, y upwards.
  Vec2 min, max;
};

// WithParamInterface adds only the parameter; ImageFill already brings the ::testing::Test base,
// which must not be inherited twice.
class LinearFill : public ImageFill, public ::testing::WithParamInterface<LinearCase> {};

// Origin 0 keeps the left or bottom end, 1 the right or top: a quarter of 200 is 50 pixels, so
// origin 1 shows 150 to 200. An amount of 7 must act as 1.
INSTANTIATE_TEST_SUITE_P(Cases, LinearFill,
                         ::testing::Values(LinearCase{Image::FillMethod::Horizontal, 0, 0.25f, {0, 0}, {50, 100}},
                                           LinearCase{Image::FillMethod::Horizontal, 1, 0.25f, {150, 0}, {200, 100}},
                                           LinearCase{Image::FillMethod::Vertical, 0, 0.5f, {0, 0}, {200, 50}},
                                           LinearCase{Image::FillMethod::Vertical, 1, 0.5f, {0, 50}, {200, 100}},
                                           LinearCase{Image::FillMethod::Horizontal, 0, 7.0f, {0, 0}, {200, 100}}),
                         [](const ::testing::TestParamInfo<LinearCase>& p) {
                           const char* method = p.param.method == Image::FillMethod::Horizontal ? "Horizontal" : "Vertical";
                           return std::string(method) + "_origin" + std::to_string(p.param.origin) + "_fill" +
                                  Percent(p.param.amount);
                         });

TEST_P(LinearFill, ShowsThatShareOfTheImage) {
  const LinearCase c = GetParam();
  image->fillMethod = c.method;
  image->fillOrigin = c.origin;
  image->fillAmount = c.amount;
  Frame();
  // Fatal on failure, because quads()[0] is read next.
  ASSERT_EQ(quads().size(), 1u);
  ExpectRect({quads()[0].min, quads()[0].max}, c.min, c.max);
  // The picture is cut, not squeezed: the uv rectangle (top-left, bottom-right; v runs
  // down the picture) is the piece shown.
  EXPECT_NEAR(quads()[0].uvMin.x, c.min.x / 200, 1e-5f);
  EXPECT_NEAR(quads()[0].uvMax.x, c.max.x / 200, 1e-5f);
  // Screen y runs up and v down, so the ends swap: the lower half, y 0 to 50, has v from 0.5 to 1.
  EXPECT_NEAR(quads()[0].uvMin.y, 1 - c.max.y / 100, 1e-5f);
  EXPECT_NEAR(quads()[0].uvMax.y, 1 - c.min.y / 100, 1e-5f);
  // Hit testing keeps the whole rectangle.
  ExpectRect(image->screenRect(), {0, 0}, {200, 100});
}

TEST_F(ImageFill, NothingAtZero) {
  image->fillAmount = 0;
  Frame();
  EXPECT_TRUE(quads().empty());
}

struct RadialCase {
  // Start of the sweep: 0 bottom, 1 right, 2 top, 3 left.
  int origin;
  bool clockwise;
  float amount;
  Vec2 inside;   // a point that must be covered
  Vec2 outside;  // one that must not
};

class RadialFill : public ImageFill, public ::testing::WithParamInterface<RadialCase> {};

// Around the centre (100, 50): clockwise from the bottom goes to the left first.
INSTANTIATE_TEST_SUITE_P(Cases, RadialFill,
                         ::testing::Values(RadialCase{0, true, 0.5f, {30, 50}, {170, 50}},
                                           RadialCase{0, false, 0.5f, {170, 50}, {30, 50}},
                                           RadialCase{2, true, 0.25f, {170, 90}, {30, 90}},
                                           RadialCase{1, true, 0.75f, {30, 90}, {170, 90}},
                                           RadialCase{3, false, 0.1f, {5, 40}, {5, 60}}),
                         [](const ::testing::TestParamInfo<RadialCase>& p) {
                           return "origin" + std::to_string(p.param.origin) +
                                  (p.param.clockwise ? "_clockwise" : "_counterclockwise") + "_fill" +
                                  Percent(p.param.amount);
                         });

TEST_P(RadialFill, CoversTheSweptShare) {
  const RadialCase c = GetParam();
  image->fillMethod = Image::FillMethod::Radial360;
  image->fillOrigin = c.origin;
  image->fillClockwise = c.clockwise;
  image->fillAmount = c.amount;
  Frame();
  // Edges count as covered, so the sample points lie clear of the sweep's boundary: (5, 40) is
  // about 6 degrees into a 36 degree sweep.
  const auto covered = [&](Vec2 p) {
    for (const auto& q : quads())
      if (p.x >= q.min.x && p.x <= q.max.x && p.y >= q.min.y && p.y <= q.max.y) return true;
    return false;
  };
  EXPECT_TRUE(covered(c.inside));
  EXPECT_FALSE(covered(c.outside));
  EXPECT_LE(quads().size(), 2u * Image::kRadialStrips);
}

TEST_F(ImageFill, RadialAreaGrowsWithTheAmount) {
  image->fillMethod = Image::FillMethod::Radial360;
  image->SetTint(Color(1));
  // Square image so that the swept share of the area equals the amount at quarter turns.
  image->rectTransform()->sizeDelta = {100, 100};
  float last = 0;
  for (float amount : {0.25f, 0.5f, 0.75f, 0.99f}) {
    image->fillAmount = amount;
    Frame();
    const float area = Area();
    // Between quarter turns the share is only close: 0.99 leaves out a thin triangle of about 79
    // of the 10000 pixels, giving 0.992.
    EXPECT_NEAR(area / 10000, amount, 0.03f) << amount;
    EXPECT_GT(area, last);
    last = area;
  }
}

}  // namespace
}  // namespace engine::testing
