#include "game/menus/MenuEnd.h"

#include "engine/ui/Button.h"
#include "game/core/Game.h"
#include "game/menus/MenuControls.h"
#include "game/menus/MenuLose.h"
#include "game/menus/MenuWin.h"

namespace game {

void MenuEnd::Start() { menus::OnPressGoTo(HomeButton(), *this, Game::States::Home); }

void MenuWin::Reflect(engine::Reflector<MenuWin>& r) {
  MenuEnd::Reflect(r);
  r.Field("bNext", &MenuWin::bNext);
}

void MenuLose::Reflect(engine::Reflector<MenuLose>& r) {
  MenuEnd::Reflect(r);
  r.Field("bRetry", &MenuLose::bRetry);
}

// The two end menus keep their own names in content; their code is their base's.
HS_REGISTER_COMPONENT(MenuWin, 0)
HS_REGISTER_COMPONENT(MenuLose, 0)

}  // namespace game
