#pragma once
// The root of a screen-space overlay: its widgets are laid out in canvas units and drawn
// over the 3D frame. Canvases draw in ascending sort order; widgets within one draw in
// hierarchy order (a parent before its children, children in order), so later widgets lie
// on top. A canvas places its own object so that world coordinates below it are screen
// pixels (origin bottom-left): moving a widget's transform moves it on screen.
// A canvas nested under another one is a root of its own, drawn in its own sort slot.
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

template <class T> class Reflector;

class Canvas final : public Component {
  HS_COMPONENT(Canvas)
public:
  static void Reflect(Reflector<Canvas>& r);

  int sortOrder = 0;

  // Canvas units to pixels: the scaler's factor when the object has a CanvasScaler, else 1.
  float scaleFactor() const { return scaleFactor_; }
  // The canvas area in its own space (the whole screen, centred on the object).
  const Rect& rect() const { return rect_; }

  // Fits the canvas to a screen of the given pixel size; the UI system calls it each frame.
  void FitScreen(int screenWidth, int screenHeight);

  void OnEnable() override;
  void OnDisable() override;

private:
  float scaleFactor_ = 1;
  Rect rect_;
};

}  // namespace engine
