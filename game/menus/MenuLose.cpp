#include "game/menus/MenuLose.h"

namespace game {

void MenuLose::Reflect(engine::Reflector<MenuLose>& r) { AMenu::Reflect(r); }

HS_REGISTER_COMPONENT(MenuLose, 0)

}  // namespace game
