#pragma once
// A pressable widget. A finger that goes down on it and lifts over it clicks it; while
// held over it the target graphic takes the pressed tint, and while not interactable the
// disabled tint. Touches reach a button through the graphics on its object or below it
// (the topmost graphic under the finger decides).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

template <class T> class Reflector;
class Image;

class Button final : public Component {
  HS_COMPONENT(Button)
public:
  static void Reflect(Reflector<Button>& r);

  bool interactable = true;
  // The graphic tinted; the Image on the button's own object when left empty.
  Ref<Graphic> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  Event<> onClick;

  Graphic* target() const;
  // The target graphic when it is an Image.
  Image* image() const;

  // Takes touches: interactable, enabled and on an active object.
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  bool pressed() const { return pressed_; }
  // Called by the UI system as a finger presses, slides over or off, and lifts.
  void SetPressed(bool pressed) { pressed_ = pressed; }
  void Click();

  // Lays the tint of the current state over the target graphic.
  void ApplyTint() const;

  void OnDisable() override;

private:
  bool pressed_ = false;
};

}  // namespace engine
