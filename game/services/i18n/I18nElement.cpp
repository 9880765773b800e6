#include "game/services/i18n/I18nElement.h"

#include "engine/core/Log.h"
#include "game/services/hub/QVManager.h"

namespace game {

HS_REGISTER_COMPONENT(I18nElement, 0)

void I18nElement::Reflect(engine::Reflector<I18nElement>& r) { BaseManager::Reflect(r); }

void I18nElement::Awake() {
  BaseManager::Awake();
  // The text this element translates.
  _text = GetComponent<engine::Text>();
  if (!_text) {
    engine::Log::Error(kNoTextError);
    return;
  }
  // Its authored text is the key; the translation replaces it at once.
  _key = _text->text;
  usingRichText = false;
  UpdateText();
  QVManager* hub = qvManager();
  if (I18nManager* manager = hub ? hub->i18nManager.get() : nullptr) {
    manager->AddElement(this);
    registered_ = true;
  }
}

void I18nElement::UpdateText() {
  if (!_text) return;
  QVManager* hub = qvManager();
  I18nManager* manager = hub ? hub->i18nManager.get() : nullptr;
  _text->SetText(manager ? manager->GetString(_key) : _key);
}

void I18nElement::OnDestroyNotQuitting() {
  if (!registered_) return;
  QVManager* hub = qvManager();
  if (I18nManager* manager = hub ? hub->i18nManager.get() : nullptr) manager->DelElement(this);
}

}  // namespace game
