#include "UiFixture.h"

#include "engine/core/Tween.h"

namespace engine::testing {
namespace {

struct ScreenCase {
  int width, height;
  float match;
  float scale;  // expected canvas scale factor
};

class CanvasLayout : public UiFixture, public ::testing::WithParamInterface<ScreenCase> {};

// Reference 1248 x 2688: half of it scales by 0.5 whatever the match; a 1080 x 1920 screen
// follows the width (1080/1248), the height (1920/2688) or their geometric mean.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasLayout,
                         ::testing::Values(ScreenCase{624, 1344, 0, 0.5f}, ScreenCase{624, 1344, 1, 0.5f},
                                           ScreenCase{1080, 1920, 0, 1080.0f / 1248},
                                           ScreenCase{1080, 1920, 1, 1920.0f / 2688},
                                           ScreenCase{1080, 1920, 0.5f, 0.78622f},
                                           ScreenCase{2688, 1248, 0.69f, 0.74710f}),
                         [](const ::testing::TestParamInfo<ScreenCase>& p) {
                           return std::to_string(p.param.width) + "x" + std::to_string(p.param.height) + "_match" +
                                  std::to_string(static_cast<int>(p.param.match * 100 + 0.5f));
                         });

TEST_P(CanvasLayout, AnchorsPivotAndScalerPlaceWidgetsInPixels) {
  const ScreenCase sc = GetParam();
  Screen::Set(sc.width, sc.height, 160);
  Canvas& canvas = MakeCanvas(0, sc.match);
  const float W = static_cast<float>(sc.width), H = static_cast<float>(sc.height), s = sc.scale;

  // Top-right corner, pivot at its own top-right, 10 and 20 units in from the corner.
  RectTransform& corner = MakeRect(canvas.object(), "Corner", {1, 1}, {1, 1}, {200, 100}, {-10, -20});
  // A panel stretched over the lower half with a 40-unit margin, and a centred child.
  RectTransform& panel = MakeRect(canvas.object(), "Panel", {0, 0}, {0.5f, 0.5f}, {-80, -80});
  panel.anchorMax = {1, 0.5f};
  RectTransform& child = MakeRect(panel.object(), "Child", {0.5f, 0.5f}, {0, 0}, {100, 50}, {5, 5});
  Frame();

  EXPECT_NEAR(canvas.scaleFactor(), s, 1e-3f);
  ExpectRect(corner.screenRect(), {W - 210 * s, H - 120 * s}, {W - 10 * s, H - 20 * s}, 0.05f);
  ExpectRect(panel.screenRect(), {40 * s, 40 * s}, {W - 40 * s, H / 2 - 40 * s}, 0.05f);
  const Vec2 panelCentre = panel.screenRect().center();
  ExpectRect(child.screenRect(), panelCentre + Vec2(5, 5) * s, panelCentre + Vec2(105, 55) * s, 0.05f);
  // World space under a canvas is screen pixels: the pivot is where the transform is.
  EXPECT_NEAR(corner.transform().position().x, W - 10 * s, 0.05f);
  EXPECT_NEAR(corner.transform().position().y, H - 20 * s, 0.05f);
}

class RectLayout : public UiFixture {};

TEST_F(RectLayout, FollowsTheScreenWhenItChangesSize) {
  Canvas& canvas = MakeCanvas(0, 0);
  RectTransform& bar = MakeRect(canvas.object(), "Bar", {0, 1}, {0, 1}, {0, 100});
  bar.anchorMax = {1, 1};
  Frame();
  ExpectRect(bar.screenRect(), {0, 1344 - 50}, {624, 1344});

  Screen::Set(1248, 2688, 160);
  Frame();
  ExpectRect(bar.screenRect(), {0, 2688 - 100}, {1248, 2688});
}

TEST_F(RectLayout, MovingTheTransformMovesTheWidgetAndItsAnchoredPosition) {
  Canvas& canvas = MakeCanvas(0, 0);  // scale 0.5
  RectTransform& board = MakeRect(canvas.object(), "Board", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
  Frame();

  // The slate's way: place it by screen pixels, then slide it with a tween.
  board.transform().SetPosition({2 * 624.0f, 672, 0});
  Frame();
  EXPECT_NEAR(board.screenRect().center().x, 1248, 0.01f);
  EXPECT_NEAR(board.anchoredPosition().x, (1248 - 312) / 0.5f, 0.01f);

  tween::Move(board.transform(), {312, 672, 0}, 1.0f);
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_NEAR(board.screenRect().center().x, 312, 0.01f);
  EXPECT_NEAR(board.anchoredPosition().x, 0, 0.01f);
}

TEST_F(RectLayout, ScaleOfAParentScalesItsChildrenAroundThePivot) {
  Canvas& canvas = MakeCanvas();  // no scaler: canvas units are pixels
  RectTransform& mark = MakeRect(canvas.object(), "Mark", {0, 0}, {0.5f, 0.5f}, {20, 20}, {100, 100});
  RectTransform& dot = MakeRect(mark.object(), "Dot", {1, 1}, {1, 1}, {4, 4});
  mark.transform().SetLocalScale({15, 15, 15});
  Frame();
  ExpectRect(mark.screenRect(), {100 - 150, 100 - 150}, {100 + 150, 100 + 150});
  ExpectRect(dot.screenRect(), {250 - 60, 250 - 60}, {250, 250});
}

TEST_F(RectLayout, AWidgetShownAndMovedInOneFrameKeepsTheMove) {
  Canvas& canvas = MakeCanvas();
  Object* slate = engine.CreateObject("Slate", &canvas.object());
  slate->SetActive(false);
  RectTransform& board = MakeRect(*slate, "Board", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
  Frame();

  // Shown for the first time, then put off the right edge before any frame drew it.
  slate->SetActive(true);
  board.transform().SetPosition({1248, 672, 0});
  Frame();
  EXPECT_NEAR(board.screenRect().center().x, 1248, 0.01f);

  // The same for a canvas switched on and a widget made during the frame.
  canvas.object().SetActive(false);
  Frame();
  canvas.object().SetActive(true);
  RectTransform& made = MakeRect(canvas.object(), "Made", {0, 0}, {0, 0}, {10, 10});
  made.transform().SetPosition({7, 9, 0});
  board.transform().SetPosition({100, 672, 0});
  Frame();
  EXPECT_NEAR(made.screenRect().min.x, 7, 0.01f);
  EXPECT_NEAR(made.screenRect().min.y, 9, 0.01f);
  EXPECT_NEAR(board.screenRect().center().x, 100, 0.01f);
}

TEST_F(RectLayout, AWidgetHiddenWhileTheScreenChangedComesBackWhereItBelongs) {
  Canvas& canvas = MakeCanvas(0, 0);
  RectTransform& menu = MakeRect(canvas.object(), "Menu", {0, 0}, {0.5f, 0.5f}, {0, 0});
  menu.anchorMax = {1, 1};
  RectTransform& bar = MakeRect(menu.object(), "Bar", {0, 1}, {0, 1}, {0, 100});
  bar.anchorMax = {1, 1};
  RectTransform& badge = MakeRect(bar.object(), "Badge", {1, 0.5f}, {1, 0.5f}, {40, 40}, {-30, 0});
  Frame();
  menu.object().SetActive(false);
  Frame();

  Screen::Set(1248, 2688, 160);  // scale 1 now
  Frame();
  menu.object().SetActive(true);
  // In place as soon as it is shown, before the frame lays anything out.
  EXPECT_NEAR(bar.transform().position().y, 2688, 0.01f);
  EXPECT_NEAR(badge.transform().position().x, 1248 - 30, 0.01f);
  EXPECT_NEAR(badge.transform().position().y, 2688 - 50, 0.01f);
  Frame();
  ExpectRect(bar.screenRect(), {0, 2688 - 100}, {1248, 2688});
  ExpectRect(badge.screenRect(), {1248 - 70, 2688 - 70}, {1248 - 30, 2688 - 30});
}

}  // namespace
}  // namespace engine::testing
