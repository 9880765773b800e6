/*
 * Keeps a flag and a language code in step with the language manager. The display is refreshed on
 * two paths: when the button is enabled, and when the manager reports a change. The click handler
 * redraws nothing itself and relies on that notification.
 */
#include "game/menus/LanguageButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/I18nManager.h"
#include "game/services/LanguageList.h"
#include "game/services/QVManager.h"

namespace game {
namespace {
// Looked up afresh on each call, so no pointer is kept; a missing hub or manager gives nullptr.
I18nManager* Languages() {
  QVManager* hub = QVManager::instance.get();
  return hub ? hub->i18nManager.get() : nullptr;
}
}  // namespace

void LanguageButton::Reflect(engine::Reflector<LanguageButton>& r) {
  QVBehaviour::Reflect(r);
  r.Field("button", &LanguageButton::button).Field("flag", &LanguageButton::flag).Field("code", &LanguageButton::code)
      .Field("list", &LanguageButton::list);
}

void LanguageButton::Start() {
  if (!button) return;
  button->onClick.AddListener(this, [this] {
    if (list) list->Show();
    else if (I18nManager* languages = Languages()) languages->NextLanguages();
  });
  if (I18nManager* languages = Languages()) languages->onChange.AddListener(this, [this] { Show(); });
}

void LanguageButton::OnEnable() { Show(); }

void LanguageButton::Show() {
  I18nManager* languages = Languages();
  if (!languages) return;
  if (code) code->text = languages->GetLanguage();
  if (flag) flag->sprite = engine::ResourceRef<engine::Texture>("", languages->GetCurrentStrite());
}

HS_REGISTER_COMPONENT(LanguageButton, 0)

}  // namespace game
