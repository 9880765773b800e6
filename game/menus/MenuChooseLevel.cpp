#include "game/menus/MenuChooseLevel.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AssetDictionnary.h"
#include "game/core/Game.h"
#include "game/menus/LevelSelect.h"
#include "game/persistence/DataManager.h"
#include "game/services/hub/QVManager.h"
#include "game/services/i18n/I18nManager.h"

namespace game {
namespace {

// An index outside the list or an unset entry is skipped, so a menu set up with too few dots still
// changes pages.
void Show(const std::vector<engine::Ref<engine::Object>>& list, int index, bool shown) {
  if (index >= 0 && index < static_cast<int>(list.size()) && list[index]) list[index]->SetActive(shown);
}

}  // namespace

void MenuChooseLevel::Reflect(engine::Reflector<MenuChooseLevel>& r) {
  AMenu::Reflect(r);
  r.Field("bBack", &MenuChooseLevel::bBack)
      .Field("bNext", &MenuChooseLevel::bNext)
      .Field("tNext", &MenuChooseLevel::tNext)
      .Field("bLeft", &MenuChooseLevel::bLeft)
      .Field("bRight", &MenuChooseLevel::bRight)
      .Field("selected", &MenuChooseLevel::selected)
      .Field("contents", &MenuChooseLevel::contents)
      .Field("currentSelected", &MenuChooseLevel::currentSelected)
      .Field("pCard", &MenuChooseLevel::pCard)
      .Field("cardsPerRow", &MenuChooseLevel::cardsPerRow)
      .Field("cardStep", &MenuChooseLevel::cardStep);
}

// A wrong number of dots or pages is only logged here. BuildCards itself stops when there are
// fewer than kPages pages, while extra pages stay without cards.
void MenuChooseLevel::Awake() {
  QVBehaviour::Awake();
  if (static_cast<int>(selected.size()) != kPages || static_cast<int>(contents.size()) != kPages)
    engine::Log::Error("MenuChooseLevel: needs ", kPages, " page dots (selected) and ", kPages, " pages (contents)");
  BuildCards();
}

void MenuChooseLevel::BuildCards() {
  const Game* g = game();
  const AssetDictionnary* maps = g ? g->mapScenes.get() : nullptr;
  if (!maps || !pCard || contents.size() < static_cast<size_t>(kPages)) {
    engine::Log::Error("MenuChooseLevel: needs the map list, a card template (pCard) and its pages");
    return;
  }
  const std::vector<std::string>& scenes = maps->GetReferences();
  const int count = static_cast<int>(scenes.size());
  // The maps spread evenly over the pages, in the list's order.
  const int perPage = count > 0 ? (count + kPages - 1) / kPages : 1;
  const int perRow = cardsPerRow > 0 ? cardsPerRow : 1;
  // Both divisions round up. With 10 maps, 3 pages and 2 cards per row, perPage is 12 / 3 = 4 and
  // rows is 5 / 2 = 2, so the pages hold 4, 4 and 2 cards. Map 5 goes to page 1, slot 1, row 0,
  // column 1, at x = 0.5 * 540 = 270 and y = 0.5 * 610 = 305.
  const int rows = (perPage + perRow - 1) / perRow;
  for (int i = 0; i < count; ++i) {
    engine::Object* page = contents[i / perPage].get();
    // The maps of an unset page get no card, so a position in cards_ can differ from the map
    // index; the card's own mapId is the one to use.
    if (!page) continue;
    // The template's card starts inactive, so it wakes only once it knows its map.
    engine::Object* o = engine().Instantiate(*pCard.get(), page);
    LevelSelect* card = o ? o->GetComponent<LevelSelect>() : nullptr;
    if (!card) {
      engine::Log::Error("MenuChooseLevel: the card template ", pCard.path(), " carries no LevelSelect");
      // The useless copy is removed and the loop ends, since further copies of the same template
      // would fail in the same way.
      if (o) engine().DestroyImmediate(o);
      return;
    }
    card->SetMap(i, scenes[i]);
    const int slot = i % perPage, row = slot / perRow, column = slot % perRow;
    if (auto* rect = o->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({(static_cast<float>(column) - static_cast<float>(perRow - 1) * 0.5f) * cardStep.x,
                                 (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * cardStep.y});
    o->SetActive(true);
    cards_.emplace_back(card);
  }
}

void MenuChooseLevel::Start() {
  if (bLeft) {
    bLeft->onClick.AddListener(this, [this] { UpdateScroll(-1); });
    // currentSelected is a reflected field and may start on another page than the first, so the
    // arrows are set from it here as well as after each move.
    bLeft->interactable = currentSelected > 0;
  }
  if (bRight) {
    bRight->onClick.AddListener(this, [this] { UpdateScroll(1); });
    bRight->interactable = currentSelected < kPages - 1;
  }
  if (bBack) bBack->onClick.AddListener(this, [this] { Hide(); });
  if (bNext)
    bNext->onClick.AddListener(this, [this] {
      if (DataManager* data = dataManager()) data->ResetKidsHuge();
      if (Game* g = game()) g->Reset();
      Hide();
    });
}

void MenuChooseLevel::Display() {
  AMenu::Display();
  if (!tNext) return;
  const Game* g = game();
  const int level = dataManager() ? dataManager()->GetLevel() : DataManager::DEFAULT_LEVEL;
  const int count = g && g->sceneLoader ? g->sceneLoader->GetSceneCount() : 0;
  // The counter's map when it is the one being played: the button starts it again.
  const bool replay = dataManager() && dataManager()->GetMapID() == level - 1;
  const char* key = level - 1 >= count ? "RANDOM" : replay ? "RETRY" : "NEXT";
  const I18nManager* i18n = QVMANAGER ? QVMANAGER->i18nManager.get() : nullptr;
  tNext->SetText(i18n ? i18n->GetString(key) : std::string(key));
}

void MenuChooseLevel::UpdateScroll(int sign) {
  const int next = currentSelected + sign;
  if (next < 0 || next >= kPages) return;  // the edge arrow is not pressable; a call from code is ignored too
  // The old page is hidden before currentSelected changes, because that index is what tells which
  // page and dot to switch off.
  Show(selected, currentSelected, false);
  Show(contents, currentSelected, false);
  currentSelected = next;
  Show(selected, currentSelected, true);
  Show(contents, currentSelected, true);
  if (bLeft) bLeft->interactable = currentSelected > 0;
  if (bRight) bRight->interactable = currentSelected < kPages - 1;
}

HS_REGISTER_COMPONENT(MenuChooseLevel, 0)

}  // namespace game
