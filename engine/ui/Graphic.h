#pragma once
// Base of the drawn widgets (Image, Text): a colour with alpha, whether touches hit it, and
// the tint a Button lays over it. The drawn colour is color * tint.
//
// Fades and colour changes are tweens of color:
//   engine::TweenAlpha(image, 1.0f, 0.3f).SetDelay(1.5f);
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "engine/ui/Rect.h"

namespace engine {

class Overlay2D;
class FontLibrary;
class RectTransform;

// What a widget needs to put itself on screen.
struct UiDrawContext {
  Overlay2D& overlay;
  FontLibrary& fonts;
  float canvasScale;  // canvas units to pixels
};

class Graphic : public Component {
public:
  template <class R> static void Reflect(R& r) {
    r.Field("color", &Graphic::color);
    r.Field("raycastTarget", &Graphic::raycastTarget);
  }

  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  // Getters and setters for tweens and game code.
  const Color& GetColor() const { return color; }
  void SetColor(const Color& c) { color = c; }
  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }

  const Color& tint() const { return tint_; }
  void SetTint(const Color& tint) { tint_ = tint; }
  Color drawColor() const { return color * tint_; }

  // The widget's layout on the same object (nullptr when it has none).
  RectTransform* rectTransform() const;
  // The area touches hit, in pixels, as of the last frame drawn.
  const Rect& screenRect() const { return screenRect_; }

  // Lays out (if needed) and adds this widget's quads; `local` is its rectangle in its
  // own space.
  virtual void Draw(UiDrawContext& ctx, const Rect& local) = 0;

protected:
  void SetScreenRect(const Rect& r) { screenRect_ = r; }

private:
  Color tint_{1, 1, 1, 1};
  Rect screenRect_;
};

// Tweens of a widget's colour; they die with the widget.
Tween& TweenColor(Graphic& graphic, const Color& to, float duration);
Tween& TweenAlpha(Graphic& graphic, float to, float duration);

}  // namespace engine
