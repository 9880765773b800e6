/*
 * Turns the pressed and interactable flags into a click event or a tint, the tint going to
 * whichever graphic target() finds at that moment.
 */
#include "engine/ui/Button.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiPriority.h"

namespace engine {

HS_REGISTER_COMPONENT(Button, kUiPriority)

void Button::Reflect(Reflector<Button>& r) {
  r.Field("interactable", &Button::interactable);
  r.Field("targetGraphic", &Button::targetGraphic);
  r.Field("normalColor", &Button::normalColor);
  r.Field("pressedColor", &Button::pressedColor);
  r.Field("disabledColor", &Button::disabledColor);
  r.Operation("Click", &Button::Click);
}

Graphic* Button::target() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Image>();
}

Image* Button::image() const { return dynamic_cast<Image*>(target()); }

void Button::Click() {
  if (IsInteractable()) onClick.Invoke();
}

void Button::ApplyTint() const {
  Graphic* g = target();
  if (!g) return;
  g->SetTint(!interactable ? disabledColor : pressed_ ? pressedColor : normalColor);
}

// A button disabled while held would otherwise still count as pressed, and take the pressed tint,
// once enabled again.
void Button::OnDisable() { pressed_ = false; }

}  // namespace engine
