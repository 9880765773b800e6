#include "game/menus/MenuChooseLevel.h"

namespace game {

void MenuChooseLevel::Reflect(engine::Reflector<MenuChooseLevel>& r) { MenuPanel::Reflect(r); }

HS_REGISTER_COMPONENT(MenuChooseLevel, 0)

}  // namespace game
