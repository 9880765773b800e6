#include "AutomationFixture.h"

#include <functional>

#include "engine/input/InputSystem.h"
#include "engine/render/Overlay2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace autotest {

// A canvas with a play button right of and below the centre; the input room hands the
// driver's touches to the UI.
class UiPress : public AutomationTest {
protected:
  UiPress() {
    engine::Overlay2D::Get().Clear();
    ui = &engine.AddSystem(std::make_unique<engine::UiSystem>());
    canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    play = Widget("bPlay", {100, -200}, {200, 100});
    button = &play->AddComponent<engine::Button>();
    button->onClick.AddListener([this] { ++clicks; });
    Frame();
  }
  ~UiPress() override { engine::Overlay2D::Get().Clear(); }

  // Position is measured from the centre of the canvas with y upwards. The Image matters: it alone
  // lets Panel stop a press.
  engine::Object* Widget(const char* name, engine::Vec2 position, engine::Vec2 size) {
    engine::Object* o = engine.CreateObject(name, canvas);
    auto& rt = o->AddComponent<engine::RectTransform>();
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(position);
    o->AddComponent<engine::Image>();
    return o;
  }
  // Ticks the engine directly, so host.ticks does not count these frames.
  void Frame() {
    engine::Overlay2D::Get().Clear();
    engine.Tick(host.frame);
  }

  engine::UiSystem* ui = nullptr;
  engine::Object* canvas = nullptr;
  engine::Object* play = nullptr;
  engine::Button* button = nullptr;
  int clicks = 0;
};

TEST_F(UiPress, ScreenPointIsTheWidgetCentreFromTheTopLeft) {
  // Centre of the screen (312, 672) from the bottom, moved by (100, -200).
  EXPECT_EQ(Send(R"({"cmd":"screen_point","path":"Canvas/bPlay"})"),
            (engine::Json{{"ok", true}, {"x", 412.0}, {"y", 872.0}, {"inFront", true}, {"onScreen", true}, {"via", "ui"}}));
}

TEST_F(UiPress, PressTapsTheCentreAndTheButtonClicks) {
  const engine::Json a = Send(R"({"cmd":"press","path":"Canvas/bPlay"})");
  ASSERT_TRUE(Ok(a)) << a;
  EXPECT_EQ(a["frames"], 2);
  EXPECT_EQ(clicks, 1);
  ASSERT_FALSE(touches->seen.empty());
  // In touch coordinates y is 672 - 200 = 472, the same place as 872 from the top.
  EXPECT_EQ(touches->seen[0].event.position, engine::Vec2(412, 472));
}

TEST_F(UiPress, APanelOnTopTakesThePressAsItWouldTakeAFinger) {
  // Covers the whole screen and is created after the button, so it lies above it.
  engine::Object* panel = Widget("Panel", {0, 0}, {624, 1344});
  Frame();
  // The press still succeeds: ok means that the touches were delivered, not that the button
  // clicked.
  EXPECT_TRUE(Ok(Send(R"({"cmd":"press","path":"Canvas/bPlay"})")));
  EXPECT_EQ(clicks, 0);
  panel->SetActive(false);
  Frame();
  EXPECT_TRUE(Ok(Send(R"({"cmd":"press","path":"Canvas/bPlay"})")));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiPress, PressRefusesWhatAFingerCouldNotPress) {
  Widget("Logo", {0, 400}, {100, 100});
  // Its centre is 672 + 2000 = 2672 from the bottom, which is 1344 - 2672 = -1328 from the top.
  engine::Object* far = Widget("Far", {0, 2000}, {100, 100});
  far->AddComponent<engine::Button>();
  Frame();
  struct Case {
    std::function<void()> arrange;
    const char* path;
    const char* error;
  } cases[] = {
      {[] {}, "Canvas/Logo", "press: Canvas/Logo has no Button"},
      {[] {}, "Canvas/Far", "press: Canvas/Far lies off screen at (312, -1328)"},
      {[] {}, "Canvas/Nothing", "press: no object at \"Canvas/Nothing\""},
      {[this] { button->interactable = false; }, "Canvas/bPlay", "press: Canvas/bPlay is not interactable"},
      {[this] { play->SetActive(false); }, "Canvas/bPlay", "press: Canvas/bPlay is inactive"},
  };
  // The changes add up and are not undone. In the last case the button is both inactive and not
  // interactable, so inactivity has to be reported first.
  for (auto& c : cases) {
    c.arrange();
    const engine::Json a = Send(std::string(R"({"cmd":"press","path":")") + c.path + "\"}");
    // Compares the whole answer, so any extra member, such as a frame count, would fail the test.
    EXPECT_EQ(a, (engine::Json{{"ok", false}, {"error", c.error}}));
  }
  EXPECT_EQ(clicks, 0);
}

}  // namespace autotest
