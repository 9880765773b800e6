#pragma once
// The layout of a widget inside its parent's rectangle. The anchors are fractions of the
// parent's rectangle; with both anchors at one point the widget has the size sizeDelta and
// sits anchoredPosition away from that point, measured at its pivot; with the anchors
// apart it stretches between them and sizeDelta adds to that span.
//
// Layout writes the widget's local position, so the object's transform (and so world
// position, scale tweens and children) stays the truth of where it is drawn; moving the
// transform from code is taken over into anchoredPosition at the next layout.
// An object without a RectTransform under a canvas fills its parent's rectangle.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

template <class T> class Reflector;

class RectTransform final : public Component {
  HS_COMPONENT(RectTransform)
public:
  static void Reflect(Reflector<RectTransform>& r);

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(const Vec2& position);

  // The widget's rectangle in its own space (relative to its pivot), as of the last layout.
  const Rect& rect() const { return rect_; }
  // Its bounds on screen in pixels, as of the last layout.
  const Rect& screenRect() const { return screenRect_; }

  // Lays the widget out inside the parent's rectangle (in the parent's space) and places
  // its transform; returns the widget's own rectangle.
  const Rect& Layout(const Rect& parentRect);
  // The screen bounds from the current world pose (after Layout).
  void UpdateScreenRect();

  // A widget made or shown takes its place at once, so code that moves it in the same
  // frame is not overridden by the next layout, and a widget hidden while its parent
  // changed comes back where it belongs.
  void OnEnable() override;

private:
  Vec2 anchoredPosition_{0, 0};
  Vec2 anchorPoint_{0, 0};       // where anchoredPosition was measured from at the last layout
  Vec2 writtenPosition_{0, 0};   // the local position the last layout wrote
  bool laidOut_ = false;
  Rect rect_;
  Rect screenRect_;
};

}  // namespace engine
