#include "UiFixture.h"

namespace engine::testing {
namespace {

// A button with a label child that covers it, as menus have them.
class ButtonPress : public UiFixture {
protected:
  void SetUp() override {
    Canvas& canvas = MakeCanvas();
    image = &MakeImage(canvas.object(), "bPlay", {0.5f, 0.5f}, {200, 100});
    button = &image->object().AddComponent<Button>();
    label = &MakeRect(image->object(), "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}).object().AddComponent<Text>();
    label->text = "Play";
    button->onClick.AddListener([this] { ++clicks; });
    Frame();
  }
  Image* image = nullptr;
  Button* button = nullptr;
  Text* label = nullptr;
  int clicks = 0;
  const Vec2 on{312, 672};
  const Vec2 off{312, 900};
};

TEST_F(ButtonPress, ClicksWhenTheFingerLiftsOverIt) {
  ASSERT_TRUE(ui().PressTouch(1, on));  // through the label above it
  EXPECT_TRUE(ui().OwnsTouch(1));
  Frame();
  EXPECT_TRUE(button->pressed());
  EXPECT_EQ(quads()[0].color, button->pressedColor);
  ui().ReleaseTouch(1, on + Vec2(50, 0), false);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(ui().OwnsTouch(1));
  Frame();
  EXPECT_EQ(quads()[0].color, button->normalColor);
}

TEST_F(ButtonPress, SlidingOffOrCancellingDoesNotClick) {
  ASSERT_TRUE(ui().PressTouch(1, on));
  ui().MoveTouch(1, off);
  EXPECT_FALSE(button->pressed());
  ui().ReleaseTouch(1, off, false);
  ASSERT_TRUE(ui().PressTouch(2, on));
  ui().ReleaseTouch(2, on, true);
  EXPECT_EQ(clicks, 0);
  // Sliding back on before lifting still clicks.
  ASSERT_TRUE(ui().PressTouch(3, on));
  ui().MoveTouch(3, off);
  ui().MoveTouch(3, on);
  EXPECT_TRUE(button->pressed());
  ui().ReleaseTouch(3, on, false);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonPress, RemoveAllListenersSilencesIt) {
  int other = 0;
  button->onClick.AddListener([&] { ++other; });
  button->onClick.RemoveAllListeners();
  ASSERT_TRUE(ui().PressTouch(1, on));
  ui().ReleaseTouch(1, on, false);
  EXPECT_EQ(clicks + other, 0);
  // Listeners added afterwards are heard again.
  button->onClick.AddListener([&] { ++other; });
  ASSERT_TRUE(ui().PressTouch(1, on));
  ui().ReleaseTouch(1, on, false);
  EXPECT_EQ(other, 1);
}

TEST_F(ButtonPress, NotInteractableOrHiddenItTakesNoTouch) {
  button->interactable = false;
  EXPECT_FALSE(ui().PressTouch(1, on));
  button->Click();  // nor a click by name
  Frame();
  EXPECT_EQ(quads()[0].color, button->disabledColor);

  // Made non-interactable while held: the lift does not click.
  button->interactable = true;
  ASSERT_TRUE(ui().PressTouch(1, on));
  button->interactable = false;
  ui().ReleaseTouch(1, on, false);

  button->interactable = true;
  image->object().SetActive(false);
  EXPECT_FALSE(ui().PressTouch(2, on));
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonPress, AButtonScaledToNothingTakesNoTouch) {
  // A pop-in starts from scale 0: until it grows the button is not there to press.
  image->object().transform().SetLocalScale({0, 0, 0});
  label->object().SetActive(false);
  Frame();
  EXPECT_FALSE(ui().PressTouch(1, on));
  image->object().transform().SetLocalScale({1, 1, 1});
  Frame();
  EXPECT_TRUE(ui().PressTouch(2, on));
}

TEST_F(ButtonPress, AnImageAboveTheButtonShieldsIt) {
  Canvas& cover = MakeCanvas(1);
  MakeImage(cover.object(), "Backdrop", {0.5f, 0.5f}, {1000, 2000});
  Frame();
  EXPECT_FALSE(ui().PressTouch(1, on));
  EXPECT_EQ(ui().ButtonAt(on), nullptr);
}

}  // namespace
}  // namespace engine::testing
