/*
 * Hides the panel when its close button, if set, is clicked.
 */
#include "game/menus/MenuPanel.h"

#include "engine/ui/Button.h"

namespace game {

void MenuPanel::Start() {
  if (bClose) bClose->onClick.AddListener(this, [this] { Hide(); });
}

HS_REGISTER_COMPONENT(MenuPanel, 0)

}  // namespace game
