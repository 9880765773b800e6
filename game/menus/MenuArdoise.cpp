#include "game/menus/MenuArdoise.h"

namespace game {

void MenuArdoise::Reflect(engine::Reflector<MenuArdoise>& r) { AMenu::Reflect(r); }

HS_REGISTER_COMPONENT(MenuArdoise, 0)

}  // namespace game
