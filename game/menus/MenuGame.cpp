#include "game/menus/MenuGame.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/core/HubCalls.h"
#include "game/level/Map.h"
#include "game/menus/MenuArdoise.h"
#include "game/menus/MenuControls.h"
#include "game/seeker/Player.h"
#include "game/tools/BonusBehaviour.h"
#include "game/tools/PhysicBonus.h"

#include <string>

namespace game {
namespace {

void Show(const engine::Ref<engine::Button>& button, bool show) {
  if (button) button->object().SetActive(show);
}

}  // namespace

void MenuGame::Display() {
  AMenu::Display();
  Show(bSlate, false);
  if (!bSkip) return;
  // A pop-in still pending from the previous level is dropped: the offer always waits the
  // full delay from the start of this one.
  engine::Transform& skip = bSkip->object().transform();
  engine::tween::Kill(bSkip->object().handle(), false);
  skip.SetLocalScale({0, 0, 0});
  engine::tween::Scale(skip, {1, 1, 1}, kSkipPopTime).SetDelay(kSkipDelay).SetEase(engine::Ease::OutBounce);
}

void MenuGame::DisplayButtons(bool display) {
  Show(bSlate, display);
  if (PLAYER) PLAYER->IsControllable = display;
}

void MenuGame::OfferPickup(PhysicBonus& pickup) {
  bonus = &pickup;
  if (bGetBonus) bGetBonus->object().SetActive(true);
}

void MenuGame::WithdrawPickup() {
  if (bGetBonus) bGetBonus->object().SetActive(false);
}

void MenuGame::SetSlateText(int nb) {
  if (!tSlate) return;
  const size_t total = GAME && GAME->map ? GAME->map->kidsInMap.size() : 0;
  tSlate->SetText(std::to_string(nb) + "/" + std::to_string(total));
}

void MenuGame::Start() {
  // Taken away while the slate is open or the seeker covers its eyes.
  menus::OnPressGoTo(bBack, *this, Game::States::Home, [] { return PLAYER && PLAYER->IsControllable; });
  if (bSkip)
    bSkip->onClick.AddListener(this, [] {
      hub::IfRewarded([] {
        if (GAME) GAME->SetState(Game::States::Win);
      });
    });
  Show(bSlate, false);
  if (bSlate)
    bSlate->onClick.AddListener(this, [] {
      if (GAME && GAME->menuArdoise) GAME->menuArdoise->Display();
    });
  Show(bGetBonus, false);
  if (bGetBonus)
    bGetBonus->onClick.AddListener(this, [this] {
      hub::IfRewarded([self = engine::Ref<MenuGame>(this)] {
        if (self) self->OnGetBonusGranted();
      });
    });
}

void MenuGame::Update() {
  // While an ad is on screen the buttons keep the state they had. Both pay with a video:
  // with none ready they grey out rather than take a press that does nothing.
  if (hub::AdOnScreen()) return;
  const bool videoReady = hub::RewardedReady();
  if (bSkip) bSkip->interactable = videoReady;
  if (bGetBonus) bGetBonus->interactable = videoReady;
}

void MenuGame::OnGetBonusGranted() {
  // The pickup stored last wins, even when the seeker left it while the video played.
  PhysicBonus* pickup = bonus.get();
  if (pickup) pickup->object().SetActive(false);
  Show(bGetBonus, false);
  if (!pickup) return;
  if (BonusBehaviour* bonuses = PLAYER ? PLAYER->bonusBehaviour.get() : nullptr)
    bonuses->ForceBehaviour(pickup->bonus, 0);
  else
    engine::Log::Error("MenuGame: no bonus behaviour on the player; the pickup's tool is not given");
}

void MenuGame::Reflect(engine::Reflector<MenuGame>& r) {
  AMenu::Reflect(r);
  r.Field("bBack", &MenuGame::bBack)
      .Field("bSkip", &MenuGame::bSkip)
      .Field("bGetBonus", &MenuGame::bGetBonus)
      .Field("bSlate", &MenuGame::bSlate)
      .Field("tSlate", &MenuGame::tSlate);
}

HS_REGISTER_COMPONENT(MenuGame, 0)

}  // namespace game
