#include "game/menus/MenuEnd.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/menus/MenuControls.h"
#include "game/menus/MenuLose.h"
#include "game/menus/MenuWin.h"
#include "game/persistence/DataManager.h"

namespace game {

void MenuEnd::Start() { menus::OnPressGoTo(HomeButton(), *this, Game::States::Home); }

void MenuWin::Reflect(engine::Reflector<MenuWin>& r) {
  MenuEnd::Reflect(r);
  r.Field("bNext", &MenuWin::bNext);
  r.Field("tLevel", &MenuWin::tLevel);
}

void MenuWin::Display() {
  MenuEnd::Display();
  // The win has already moved the stored level on to the next one.
  if (tLevel && DATAMANAGER) tLevel->SetText(menus::LevelLine(DATAMANAGER->GetLevel() - 1));
}

void MenuLose::Reflect(engine::Reflector<MenuLose>& r) {
  MenuEnd::Reflect(r);
  r.Field("bRetry", &MenuLose::bRetry);
}

// The two end menus keep their own names in content; their code is their base's.
HS_REGISTER_COMPONENT(MenuWin, 0)
HS_REGISTER_COMPONENT(MenuLose, 0)

}  // namespace game
