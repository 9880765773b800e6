/*
 * Fills the skin shop with cards and keeps one of them highlighted. Awake lays out a centred grid
 * from the catalogue and records the equipped card's highlight objects in curBG and curText, which
 * Deactive later switches off in favour of another pair. Start wires the back button, which
 * deactivates the whole shop object.
 */
#include "game/menus/MenuShop.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/level/ResourcesManager.h"
#include "game/level/Skin.h"
#include "game/menus/BSkin.h"
#include "game/menus/MenuControls.h"
#include "game/persistence/DataManager.h"

namespace game {

void MenuShop::Reflect(engine::Reflector<MenuShop>& r) {
  AMenu::Reflect(r);
  r.Field("bBack", &MenuShop::bBack)
      .Field("curBG", &MenuShop::curBG)
      .Field("curText", &MenuShop::curText)
      .Field("pCard", &MenuShop::pCard)
      .Field("cards", &MenuShop::cards)
      .Field("columns", &MenuShop::columns)
      .Field("cardStep", &MenuShop::cardStep);
}

void MenuShop::Awake() {
  QVBehaviour::Awake();
  BuildCards();
}

void MenuShop::Start() {
  // The callback holds a Ref and tests it, because the shop may be gone by the time the call
  // comes.
  menus::OnPressAfterInterstitial(bBack, *this, [self = engine::Ref<MenuShop>(this)] {
    if (self) self->object().SetActive(false);
  });
}

void MenuShop::BuildCards() {
  const ResourcesManager* catalogue = resourcesManager();
  if (!catalogue || !pCard || !cards) {
    engine::Log::Error("MenuShop: needs the skin catalogue, a card template (pCard) and a card container (cards)");
    return;
  }
  const std::string equipped = catalogue->GetSkin() ? catalogue->GetSkin()->label : std::string();
  // A column count of zero or less falls back to one, which keeps the divisions below defined.
  const int perRow = columns > 0 ? columns : 1;
  const int count = static_cast<int>(catalogue->skins.size());
  // Rounds up, so 5 skins at 2 per row give (5 + 1) / 2 = 3 rows.
  const int rows = (count + perRow - 1) / perRow;
  for (int i = 0; i < count; ++i) {
    const Skin* skin = catalogue->skins[i].get();
    // The index still advances, so an empty catalogue entry leaves a gap in the grid and no entry
    // in cards_.
    if (!skin) continue;
    // The template's card starts inactive, so it wakes only once it knows its skin.
    engine::Object* o = engine().Instantiate(*pCard.get(), cards.get());
    BSkin* card = o ? o->GetComponent<BSkin>() : nullptr;
    if (!card) {
      engine::Log::Error("MenuShop: the card template ", pCard.path(), " carries no BSkin");
      if (o) engine().DestroyImmediate(o);
      return;
    }
    card->SetSkin(skin->label);
    const int row = i / perRow, column = i % perRow;
    // A short last row is centred by its own count. With 5 skins in 2 columns and the default
    // step, the first row sits at x -260 and 260, y 560, and the fifth card alone at x 0, y -560.
    const int inRow = row == rows - 1 && count % perRow ? count % perRow : perRow;
    if (auto* rect = o->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({(static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f) * cardStep.x,
                                 (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * cardStep.y});
    const bool isEquipped = skin->label == equipped;
    if (card->bgActive) card->bgActive->SetActive(isEquipped);
    if (card->tActive) card->tActive->SetActive(isEquipped);
    if (isEquipped) {
      curBG = card->bgActive;
      curText = card->tActive;
    }
    o->SetActive(true);
    cards_.emplace_back(card);
  }
}

void MenuShop::Deactive(engine::Object* newBG, engine::Object* newText) {
  // The old pair goes off before the new one comes on, so passing the current pair again leaves it
  // lit.
  if (curBG) curBG->SetActive(false);
  if (curText) curText->SetActive(false);
  curBG = newBG;
  curText = newText;
  if (curBG) curBG->SetActive(true);
  if (curText) curText->SetActive(true);
}

HS_REGISTER_COMPONENT(MenuShop, 0)

}  // namespace game
