#include "game/menus/MenuGame.h"

namespace game {

void MenuGame::Reflect(engine::Reflector<MenuGame>& r) { AMenu::Reflect(r); }

HS_REGISTER_COMPONENT(MenuGame, 0)

}  // namespace game
