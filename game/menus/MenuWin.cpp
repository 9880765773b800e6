#include "game/menus/MenuWin.h"

namespace game {

void MenuWin::Reflect(engine::Reflector<MenuWin>& r) { AMenu::Reflect(r); }

HS_REGISTER_COMPONENT(MenuWin, 0)

}  // namespace game
