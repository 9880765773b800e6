/*
 * Checks that the quads a UI walk emits and the graphic a touch lands on agree with each other.
 * Each test builds or changes canvases and widgets, calls Frame() to lay them out and refill the
 * quad list, then reads quads() for what was drawn, back to front, and Raycast() for the topmost
 * target. Changes to layout or colour reach the quads only through a new Frame(), so the order of
 * edits, frames and checks matters. The last test runs the same path on a menu parsed from JSON
 * instead of one built in code.
 */
#include "UiFixture.h"

#include "engine/core/Reflect.h"
#include "engine/core/Resource.h"

namespace engine::testing {

// A widget type of the game's own making: the walk knows it only as some Graphic.
class Swatch final : public Graphic {
  HS_COMPONENT(Swatch)
public:
  static void Reflect(Reflector<Swatch>& r) { Graphic::Reflect(r); }
  // Ignores the laid-out rectangle and reports a screen rect far larger than its quad, so a test
  // can tell which of the two hit testing follows.
  void Draw(UiDrawContext& ctx, const Rect&) override {
    ctx.overlay.AddQuad(nullptr, {1, 2}, {3, 4}, {0, 0}, {1, 1}, drawColor());
    SetScreenRect({{0, 0}, {100, 100}});
  }
};
HS_REGISTER_COMPONENT(Swatch, 0)

namespace {

class DrawAndHit : public UiFixture {
protected:
  // Two canvases drawn out of creation order; each holds overlapping images.
  void SetUp() override {
    // The canvas with the higher sort order is made first, so drawing in creation order would put
    // the popup's quad first and fail the order test.
    Canvas& top = MakeCanvas(5);
    Canvas& bottom = MakeCanvas(0);
    under = &MakeImage(bottom.object(), "Under", {0.5f, 0.5f}, {300, 300});
    over = &MakeImage(bottom.object(), "Over", {0.5f, 0.5f}, {100, 100});  // later sibling: on top
    popup = &MakeImage(top.object(), "Popup", {0.5f, 0.5f}, {50, 50});
    under->color = {1, 0, 0, 1};
    over->color = {0, 1, 0, 1};
    popup->color = {0, 0, 1, 1};
  }
  Image* under = nullptr;
  Image* over = nullptr;
  Image* popup = nullptr;
  // The pixel all three images are centred on, so a ray here meets every one of them.
  const Vec2 centre{312, 672};
};

TEST_F(DrawAndHit, DrawsBySortOrderThenHierarchyAndHitsTopmostFirst) {
  Frame();
  ASSERT_EQ(quads().size(), 3u);
  EXPECT_EQ(quads()[0].color, under->color);
  EXPECT_EQ(quads()[1].color, over->color);
  EXPECT_EQ(quads()[2].color, popup->color);
  EXPECT_EQ(quads()[0].texture, nullptr);

  EXPECT_EQ(ui().Raycast(centre), popup);
  // Half widths are 25 for the popup, 50 for Over and 150 for Under: 40 to the right has left the
  // popup but not Over, and 100 to the right has left Over too.
  EXPECT_EQ(ui().Raycast(centre + Vec2(40, 0)), over);
  EXPECT_EQ(ui().Raycast(centre + Vec2(100, 0)), under);
  EXPECT_EQ(ui().Raycast({5, 5}), nullptr);
}

TEST_F(DrawAndHit, InactiveDisabledAndNonTargetGraphicsNeitherDrawNorCatch) {
  popup->object().SetActive(false);
  over->raycastTarget = false;
  Frame();
  EXPECT_EQ(quads().size(), 2u);  // the non-target still draws
  EXPECT_EQ(ui().Raycast(centre), under);

  // Deactivated after it was drawn: touches already miss it.
  under->object().parent()->SetActive(false);
  EXPECT_EQ(ui().Raycast(centre), nullptr);
  Frame();
  EXPECT_EQ(quads().size(), 0u);

  under->object().parent()->SetActive(true);
  // The popup is still inactive, so with Under disabled only Over draws, and it does not reach 100
  // pixels from the centre.
  under->SetEnabled(false);
  over->raycastTarget = true;
  Frame();
  EXPECT_EQ(quads().size(), 1u);
  EXPECT_EQ(ui().Raycast(centre + Vec2(100, 0)), nullptr);
}

TEST_F(DrawAndHit, ATurnedImageIsDrawnAsItsOwnRectangleTurnedByTheSameAngle) {
  // The ads loader spins: its quad keeps its size and carries the turn.
  under->object().SetActive(false);
  popup->object().SetActive(false);
  Frame();
  ASSERT_EQ(quads().size(), 1u);
  // Copied by value, because the next Frame() refills the list this quad sits in.
  const Overlay2D::Quad straight = quads()[0];
  EXPECT_EQ(straight.angle, 0.0f);

  over->object().transform().SetLocalEulerAngles({0, 0, 45});
  Frame();
  ASSERT_EQ(quads().size(), 1u);
  const Overlay2D::Quad& turned = quads()[0];
  EXPECT_NEAR(std::abs(turned.angle), 3.14159265f / 4, 1e-4f);
  // The box around a 100 pixel square turned by 45 degrees would be about 141 wide.
  EXPECT_NEAR(turned.max.x - turned.min.x, straight.max.x - straight.min.x, 0.01f) << "not the box around it";
  EXPECT_NEAR(turned.max.y - turned.min.y, straight.max.y - straight.min.y, 0.01f);
  EXPECT_NEAR((turned.min.x + turned.max.x) * 0.5f, (straight.min.x + straight.max.x) * 0.5f, 0.01f);
}

TEST_F(DrawAndHit, ColourAndAlphaTweensShowInTheDrawnQuad) {
  over->color.a = 0;
  TweenAlpha(*over, 1, 0.3f).SetDelay(0.1f);
  TweenColor(*under, {0, 0, 0, 0.5f}, 0.2f);
  Frame();
  ASSERT_EQ(quads().size(), 2u);  // the transparent image is not drawn...
  EXPECT_EQ(ui().Raycast(centre + Vec2(40, 0)), over);  // ...but still catches touches
  // The later tween ends after 0.1 + 0.3 = 0.4 seconds, so these thirty frames together must cover
  // at least that much time.
  for (int i = 0; i < 30; ++i) Frame();
  ASSERT_EQ(quads().size(), 3u);
  EXPECT_FLOAT_EQ(quads()[1].color.a, 1);
  EXPECT_EQ(quads()[0].color, Color(0, 0, 0, 0.5f));
}

TEST_F(DrawAndHit, WidgetsOfOtherTypesDrawAmongComponentsTheWalkDoesNotKnow) {
  // The swatch shares its object with a canvas scaler and a child holding a canvas of its own.
  Object& host = over->object();
  host.AddComponent<CanvasScaler>();
  Swatch& swatch = host.AddComponent<Swatch>();
  swatch.color = {1, 1, 0, 1};
  engine.CreateObject("Nested", &host)->AddComponent<Canvas>();
  Frame();
  // Under, Over, the swatch and the popup, in that order; the scaler and the nested canvas add no
  // quads.
  ASSERT_EQ(quads().size(), 4u);
  EXPECT_EQ(quads()[1].color, over->color);
  EXPECT_EQ(quads()[2].color, swatch.color);  // after the image on its object, before the top canvas
  // This point lies outside the swatch's quad, which ends at (3, 4), but inside the rect it
  // reported, so the hit follows the reported rect.
  EXPECT_EQ(ui().Raycast({50, 50}), &swatch);

  swatch.SetEnabled(false);
  Frame();
  EXPECT_EQ(quads().size(), 3u);
  EXPECT_EQ(ui().Raycast({50, 50}), nullptr);
}

// Starts without the three images of DrawAndHit, so the first quad belongs to the loaded menu.
class UiContent : public UiFixture {};

TEST_F(UiContent, MenusLoadAsContent) {
  const Template menu(Json::parse(R"({
    "name": "Menu", "components": [{"type": "Canvas", "fields": {"sortOrder": 3}},
                                   {"type": "CanvasScaler", "fields": {"matchWidthOrHeight": 1}}],
    "children": [{"id": 2, "name": "bPlay",
      "components": [{"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                        "pivot": [0.5, 0], "anchoredPosition": [0, 100], "sizeDelta": [400, 200]}},
                     {"type": "Image", "id": 3, "fields": {"color": [1, 1, 0, 1], "imageType": 1, "fillAmount": 0.5,
                                                         "sprite": "Sprites/Dot"}},
                     {"type": "Button", "fields": {"targetGraphic": {"ref": 3}, "interactable": false}}],
      "children": [{"name": "Label",
        "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                       {"type": "Text", "fields": {"text": "Play", "fontSize": 60, "alignment": 1, "verticalAlignment": 1,
                                                   "raycastTarget": false}}]}]}]})"));
  Object* root = engine.Instantiate(menu);
  ASSERT_NE(root, nullptr);
  Frame();
  auto* button = root->Find("bPlay")->GetComponent<Button>();
  auto* image = root->Find("bPlay")->GetComponent<Image>();
  ASSERT_NE(button, nullptr);
  // The button's targetGraphic is stored as a reference to id 3, which must resolve to the
  // instantiated Image.
  EXPECT_EQ(button->image(), image);
  EXPECT_FALSE(button->interactable);
  EXPECT_EQ(root->GetComponent<Canvas>()->sortOrder, 3);
  // Scale 0.5 on the default screen: 200 x 100 pixels, 50 up from the bottom, half filled.
  ExpectRect(image->screenRect(), {212, 50}, {412, 150});
  ASSERT_GE(quads().size(), 2u);
  // The half fill shortens the drawn quad from 200 to 100 pixels, while screenRect keeps the full
  // width.
  ExpectRect({quads()[0].min, quads()[0].max}, {212, 50}, {312, 150});
  EXPECT_EQ(quads()[0].color, button->disabledColor * Color(1, 1, 0, 1));
  ASSERT_NE(image->sprite.get(), nullptr);
  EXPECT_EQ(quads()[0].texture, image->sprite.get());
  EXPECT_EQ(image->sprite->width(), 2);
  EXPECT_EQ(quads().back().texture != nullptr, true);  // the label's glyphs
}

}  // namespace
}  // namespace engine::testing
