/*
 * Switches the menu's whole object on or off, not just this component.
 */
#include "game/core/AMenu.h"

#include "engine/core/Object.h"

namespace game {

void AMenu::Display() { object().SetActive(true); }
void AMenu::Hide() { object().SetActive(false); }

}  // namespace game
