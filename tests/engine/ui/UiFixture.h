#pragma once
// A small engine with the UI room on a screen of a given size, and helpers to build
// canvases and widgets in code.
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Overlay2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace engine::testing {

class UiFixture : public ::testing::Test {
protected:
  UiFixture() {
    Screen::Set(624, 1344, 160);
    Overlay2D::Get().Clear();
  }
  ~UiFixture() override { Overlay2D::Get().Clear(); }

  // One frame; the overlay holds exactly this frame's quads afterwards.
  void Frame(float dt = 0.02f) {
    Overlay2D::Get().Clear();
    engine.Tick(dt);
  }

  Canvas& MakeCanvas(int sortOrder = 0, float match = -1) {
    Object* o = engine.CreateObject("Canvas");
    if (match >= 0) o->AddComponent<CanvasScaler>().matchWidthOrHeight = match;
    Canvas& c = o->AddComponent<Canvas>();
    c.sortOrder = sortOrder;
    return c;
  }

  // A widget of `size` anchored at one point of its parent.
  RectTransform& MakeRect(Object& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 position = {0, 0}) {
    Object* o = engine.CreateObject(name, &parent);
    auto& rt = o->AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = pivot;
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(position);
    return rt;
  }

  Image& MakeImage(Object& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position = {0, 0}) {
    RectTransform& rt = MakeRect(parent, name, anchor, {0.5f, 0.5f}, size, position);
    return rt.object().AddComponent<Image>();
  }

  UiSystem& ui() { return *engine.GetSystem<UiSystem>(); }
  const std::vector<Overlay2D::Quad>& quads() const { return Overlay2D::Get().quads(); }

  // The test folder as content: these tests need no game content.
  Engine engine{{.contentDir = HS_TEST_DATA_DIR}};
  UiSystem& uiSystem = engine.AddSystem(std::make_unique<UiSystem>());
};

inline void ExpectRect(const Rect& r, Vec2 min, Vec2 max, float tolerance = 0.01f) {
  EXPECT_NEAR(r.min.x, min.x, tolerance);
  EXPECT_NEAR(r.min.y, min.y, tolerance);
  EXPECT_NEAR(r.max.x, max.x, tolerance);
  EXPECT_NEAR(r.max.y, max.y, tolerance);
}

}  // namespace engine::testing
