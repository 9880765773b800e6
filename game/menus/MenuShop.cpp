#include "game/menus/MenuShop.h"

namespace game {

void MenuShop::Reflect(engine::Reflector<MenuShop>& r) { MenuPanel::Reflect(r); }

HS_REGISTER_COMPONENT(MenuShop, 0)

}  // namespace game
