#pragma once
// A picture or a plain coloured rectangle filling the widget's rectangle. A filled image
// shows only part of itself: fillAmount 0..1 of its width, its height, or of a full turn
// around its centre (a radial fill is drawn as thin vertical strips, exact to a fraction
// of a strip's width).
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

template <class T> class Reflector;

class Image final : public Graphic {
  HS_COMPONENT(Image)
public:
  static void Reflect(Reflector<Image>& r);

  enum class Type { Simple = 0, Filled = 1 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
  ResourceRef<Texture> sprite;  // none: plain colour
  Type imageType = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial: 0 bottom, 1 right, 2 top, 3 left (the side of the centre the sweep leaves from).
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;

  void Draw(UiDrawContext& ctx, const Rect& local) override;

  static constexpr int kRadialStrips = 48;

private:
  void DrawPart(UiDrawContext& ctx, const Mat4& world, const Rect& local, const Rect& part, const Color& c);
  void DrawRadial(UiDrawContext& ctx, const Mat4& world, const Rect& local, float amount, const Color& c);
};

}  // namespace engine
