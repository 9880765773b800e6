#include "game/services/i18n/LanguageList.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/hub/QVManager.h"
#include "game/services/i18n/I18nManager.h"
#include "game/services/i18n/I18nResourcesManager.h"

namespace game {

HS_REGISTER_COMPONENT(LanguageList, 0)

void LanguageList::Reflect(engine::Reflector<LanguageList>& r) {
  BaseManager::Reflect(r);
  r.Field("content", &LanguageList::content)
      .Field("grid", &LanguageList::grid)
      .Field("bClose", &LanguageList::bClose)
      .Field("bDone", &LanguageList::bDone)
      .Field("pLanguage", &LanguageList::pLanguage)
      .Field("columns", &LanguageList::columns)
      .Field("cellSize", &LanguageList::cellSize);
}

namespace {
I18nManager* Languages(const BaseManager& self) {
  QVManager* hub = self.qvManager();
  return hub ? hub->i18nManager.get() : nullptr;
}
}  // namespace

void LanguageList::Start() {
  for (const auto& closer : {bClose, bDone})
    if (closer) closer->onClick.AddListener(this, [this] { Hide(); });
}

void LanguageList::Show() {
  Build();
  if (content) content->SetActive(true);
}

void LanguageList::Hide() {
  if (content) content->SetActive(false);
}

bool LanguageList::shown() const { return content && content->activeInHierarchy(); }

void LanguageList::Choose(const std::string& code) {
  if (I18nManager* languages = Languages(*this)) languages->ChooseLanguage(code);
  Hide();
}

// The cells are made once, the first time the grid opens: the catalogue never changes.
void LanguageList::Build() {
  if (built_) return;
  I18nManager* languages = Languages(*this);
  I18nResourcesManager* catalogue = languages ? languages->i18NResourcesManager.get() : nullptr;
  const engine::Template* cell = pLanguage.get();
  if (!catalogue || !cell || !grid || columns < 1) {
    engine::Log::Error("[QVManager.i18nManager] the language list lacks its catalogue, cell or grid");
    return;
  }
  built_ = true;
  codes_ = catalogue->languages();
  const int rows = static_cast<int>((codes_.size() + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns));
  for (size_t i = 0; i < codes_.size(); ++i) {
    const std::string& code = codes_[i];
    engine::Object* o = engine().Instantiate(*cell, grid.get());
    if (!o) continue;
    o->SetName(code);
    // Row by row from the top, centred on the grid.
    if (auto* rect = o->GetComponent<engine::RectTransform>()) {
      const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
      rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
      rect->sizeDelta = cellSize;
      rect->SetAnchoredPosition({(static_cast<float>(col) - (columns - 1) * 0.5f) * cellSize.x,
                                 ((rows - 1) * 0.5f - static_cast<float>(row)) * cellSize.y});
    }
    for (engine::Image* image : o->GetComponentsInChildren<engine::Image>(true))
      if (image->object().name() == "Flag") image->sprite = engine::ResourceRef<engine::Texture>("", catalogue->GetSprite(code));
    for (engine::Text* text : o->GetComponentsInChildren<engine::Text>(true))
      if (text->object().name() == "Name") text->SetText(catalogue->GetString(kNameKey, code));
    if (auto* button = o->GetComponent<engine::Button>())
      button->onClick.AddListener(this, [this, code] { Choose(code); });
  }
}

}  // namespace game
