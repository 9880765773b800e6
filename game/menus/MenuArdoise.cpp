#include "game/menus/MenuArdoise.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/HubCalls.h"
#include "game/level/Kid.h"
#include "game/level/Map.h"
#include "game/menus/MenuControls.h"
#include "game/menus/MenuGame.h"
#include "game/menus/MenuHome.h"
#include "game/menus/MenuShop.h"
#include "game/menus/UiKids.h"
#include "game/persistence/DataManager.h"
#include "game/seeker/Player.h"
#include "game/services/hub/QVManager.h"
#include "game/services/i18n/I18nManager.h"

#include <algorithm>
#include <string>

namespace game {
namespace {

MenuGame* Hud() {
  const Game* game = QVBehaviour::GAME.get();
  return game ? game->menuGame.get() : nullptr;
}

void Show(const engine::Ref<engine::Button>& button, bool show) {
  if (button) button->object().SetActive(show);
}

}  // namespace

int MenuArdoise::KidsInMap() const {
  return GAME && GAME->map ? static_cast<int>(GAME->map->kidsInMap.size()) : 0;
}

void MenuArdoise::WriteCount() {
  if (tChildCOunt) tChildCOunt->SetText(std::to_string(kidsFound) + "/" + std::to_string(KidsInMap()));
}

// Centres each row on the kids it really holds, so a short last row sits in the middle. With 6
// kids, 4 columns and the default cell, index 5 falls in row 1, which holds min(4, 6 - 4) = 2
// entries; its column is 1 - 0.5 = 0.5, giving x = 120 and y = -280. A column count of zero or
// less is treated as 1 to avoid dividing by zero.
void MenuArdoise::Place(engine::Object& entry, int index, int count) const {
  auto* rt = entry.GetComponent<engine::RectTransform>();
  if (!rt) return;
  const int columns = gridColumns > 0 ? gridColumns : 1;
  const int row = index / columns;
  const int inRow = std::min(columns, count - row * columns);
  const float column = static_cast<float>(index % columns) - 0.5f * static_cast<float>(inRow - 1);
  rt->SetAnchoredPosition({column * gridCell.x, -static_cast<float>(row) * gridCell.y});
}

void MenuArdoise::Init() {
  // The entries of the previous map go.
  if (content) {
    for (const auto& child : content->object().children()) engine().Destroy(child.get());
  }
  // A fresh count.
  kidsFound = 0;
  if (MenuGame* hud = Hud()) hud->SetSlateText(0);
  _uiKids.clear();

  Map* map = GAME ? GAME->map.get() : nullptr;
  if (!map) {
    engine::Log::Warning("Slate: no map to list the kids of");
    // With no map KidsInMap() answers 0, so the label reads "0/0" instead of keeping the previous
    // map's numbers.
    WriteCount();
    return;
  }
  // One entry per kid, in the map's order, so entry i stands for record i. A found kid
  // of a restored map is still readable here: its removal lands at the end of the frame.
  const engine::Template* entry = pUiKid.get();
  if (!entry || !content) engine::Log::Error("Slate: no entry template or container; the kids are not listed");
  for (size_t i = 0; i < map->kidsInMap.size(); ++i) {
    UiKids* ui = nullptr;
    if (entry && content) {
      engine::Object* copy = engine().Instantiate(*entry, &content->object());
      if (copy) Place(*copy, static_cast<int>(i), static_cast<int>(map->kidsInMap.size()));
      ui = copy ? copy->GetComponent<UiKids>() : nullptr;
      if (copy && !ui) engine::Log::Error("Slate: the entry template has no UiKids");
    }
    if (ui) {
      if (const Kid* kid = map->kidsInMap[i].get()) ui->Init(*kid, *this);
      else engine::Log::Warning("Slate: kid ", i, " is gone; its entry stays blank");
    }
    // Added even when null: skipping a failed entry would shift the later ones, and AddChildFound
    // would then check off the wrong kid.
    _uiKids.emplace_back(ui);
  }
  // A freshly generated map reaches the store here.
  map->SaveKidSates();
  // A restored map shows its kids already found.
  if (MenuGame* hud = Hud()) hud->SetSlateText(kidsFound);
  WriteCount();
}

void MenuArdoise::Display() {
  AMenu::Display();
  WriteCount();
  if (MenuGame* hud = Hud()) hud->DisplayButtons(false);
  // DisplayButtons(false) already takes control away, but only when there is a HUD; this line
  // covers the case without one.
  if (PLAYER) PLAYER->IsControllable = false;
  Show(bContinue, false);

  if (tablet) {
    // Off the right edge, then in to the middle; a slide still running starts over.
    engine::Transform& board = tablet->object().transform();
    engine::tween::Kill(tablet->object().handle(), false);
    const float width = static_cast<float>(engine::Screen::width());
    engine::Vec3 p = board.position();
    board.SetPosition({2.0f * width, p.y, p.z});
    // The continue button returns only after the slide, and only while kids remain to be found.
    // The count is read at that moment, after AddChildFound has raised it: when the fifth of 5
    // kids is found, 5 < 5 fails and the button stays hidden, leaving the Win state to close the
    // slate.
    engine::tween::Move(board, {0.5f * width, p.y, p.z}, kSlideTime)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([self = engine::Ref<MenuArdoise>(this)] {
          if (self && self->kidsFound < self->KidsInMap()) Show(self->bContinue, true);
        });
  }

  if (tLevelCount) {
    const int level = DATAMANAGER ? DATAMANAGER->GetLevel() : DataManager::DEFAULT_LEVEL;
    tLevelCount->SetText(menus::LevelLine(level));
  }
}

void MenuArdoise::Hide() {
  // Showing the HUD buttons again also gives the player control back, as DisplayButtons sets both
  // together.
  AMenu::Hide();
  if (MenuGame* hud = Hud()) hud->DisplayButtons(true);
}

void MenuArdoise::Hide(Game::States newState) {
  if (newState == Game::States::Win) Hide();
}

void MenuArdoise::AddChildFound(int id) {
  // Runs before the id is checked, so the slate opens even for an unknown id or a kid already
  // counted; only the count and the check mark are skipped then.
  Display();
  if (id < 0 || id >= static_cast<int>(_uiKids.size()) || !_uiKids[id]) {
    engine::Log::Error("Slate: no entry ", id, " for a found kid (", _uiKids.size(), " entries)");
    return;
  }
  if (_uiKids[id]->checked) return;  // a kid counts once
  _uiKids[id]->Check();
  ++kidsFound;
  if (MenuGame* hud = Hud()) hud->SetSlateText(kidsFound);
  WriteCount();
}

void MenuArdoise::Start() {
  // The step may run well after the press, once the ad is over, so it holds a Ref and tests it
  // instead of relying on `this`. Control is given back outside that test, so the player can move
  // again even if the slate is gone or there is no HUD to do it.
  menus::OnPressAfterInterstitial(bContinue, *this, [self = engine::Ref<MenuArdoise>(this)] {
    if (self) self->Hide();
    if (PLAYER) PLAYER->IsControllable = true;
  });
  if (bSetting) bSetting->onClick.AddListener(this, [] { hub::ShowSettings(); });
  if (bShop)
    bShop->onClick.AddListener(this, [] {
      if (GAME && GAME->menuHome && GAME->menuHome->menuShop) GAME->menuHome->menuShop->Display();
    });
  if (GAME) GAME->onStateChange.AddListener(this, [this](Game::States s) { Hide(s); });
}

// kidsFound and _uiKids are left out because Init rebuilds them for each map.
void MenuArdoise::Reflect(engine::Reflector<MenuArdoise>& r) {
  AMenu::Reflect(r);
  r.Field("tChildCOunt", &MenuArdoise::tChildCOunt)
      .Field("tablet", &MenuArdoise::tablet)
      .Field("bContinue", &MenuArdoise::bContinue)
      .Field("content", &MenuArdoise::content)
      .Field("pUiKid", &MenuArdoise::pUiKid)
      .Field("bSetting", &MenuArdoise::bSetting)
      .Field("bShop", &MenuArdoise::bShop)
      .Field("tLevelCount", &MenuArdoise::tLevelCount)
      .Field("gridColumns", &MenuArdoise::gridColumns)
      .Field("gridCell", &MenuArdoise::gridCell);
}

HS_REGISTER_COMPONENT(MenuArdoise, 0)

}  // namespace game
