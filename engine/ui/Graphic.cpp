/*
 * Finds a graphic's layout and starts its colour and alpha tweens through one shared accessor.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

namespace {
// Holds a Ref, so once the graphic is gone reads give zero and writes do nothing.
struct ColorAccess {
  Ref<Graphic> graphic;
  Vec4 operator()() const { return graphic ? graphic->color : Vec4(0); }
  void operator()(const Vec4& c) const {
    if (Graphic* g = graphic.get()) g->color = c;
  }
};
}  // namespace

Tween& TweenColor(Graphic& graphic, const Color& to, float duration) {
  const ColorAccess access{&graphic};
  return tween::Color(graphic.handle(), access, access, to, duration);
}

Tween& TweenAlpha(Graphic& graphic, float to, float duration) {
  // Passed as both getter and setter, it carries the whole colour although `to` is just an alpha.
  const ColorAccess access{&graphic};
  return tween::Alpha(graphic.handle(), access, access, to, duration);
}

}  // namespace engine
