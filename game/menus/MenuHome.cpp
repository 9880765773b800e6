#include "game/menus/MenuHome.h"

namespace game {

void MenuHome::Reflect(engine::Reflector<MenuHome>& r) { AMenu::Reflect(r); }

HS_REGISTER_COMPONENT(MenuHome, 0)

}  // namespace game
