#include "game/services/settings/SettingManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/ABTestingManager.h"
#include "game/services/hub/QVConfig.h"
#include "game/services/hub/QVDataManager.h"
#include "game/services/hub/QVManager.h"
#include "game/services/i18n/I18nManager.h"
#include "game/services/i18n/I18nResourcesManager.h"
#include "game/services/i18n/LanguageList.h"
#include "game/services/sdk/AdMediation.h"
#include "game/services/settings/VibrationManager.h"
#include "game/services/sound/SoundManager.h"

namespace game {

HS_REGISTER_COMPONENT(SettingManager, -10)

void SettingManager::Reflect(engine::Reflector<SettingManager>& r) {
  BaseManager::Reflect(r);
  r.Field("content", &SettingManager::content)
      .Field("canvasScaler", &SettingManager::canvasScaler)
      .Field("bClose", &SettingManager::bClose)
      .Field("bCloseBlackBG", &SettingManager::bCloseBlackBG)
      .Field("bDataPrivacy", &SettingManager::bDataPrivacy)
      .Field("bSoundEffect", &SettingManager::bSoundEffect)
      .Field("bSoundMusic", &SettingManager::bSoundMusic)
      .Field("bVibration", &SettingManager::bVibration)
      .Field("panelBts", &SettingManager::panelBts)
      .Field("bLang", &SettingManager::bLang)
      .Field("langFlag", &SettingManager::langFlag)
      .Field("langCode", &SettingManager::langCode)
      .Field("languageList", &SettingManager::languageList)
      .Field("tVersion", &SettingManager::tVersion)
      .Field("bVersion", &SettingManager::bVersion);
}

namespace {
void ShowButton(engine::Button* button, bool show) {
  if (button) button->object().SetActive(show);
}
bool Shown(const engine::Button* button) { return button && button->object().activeSelf(); }
void Tint(engine::Button* button, bool on) {
  if (!button) return;
  if (engine::Image* image = button->image()) image->color = on ? SettingManager::COLOR_ON : SettingManager::COLOR_OFF;
}
}  // namespace

QVConfig* SettingManager::config() const {
  QVManager* hub = qvManager();
  return hub ? &hub->config() : QVConfig::Defaults();
}

std::string SettingManager::VersionLine(const std::string& appVersion, const std::string& sample) {
  std::string line = "v" + appVersion + "  sdk" + QVConfig::VERSION;
  if (!sample.empty()) line += " (" + sample + ")";
  return line;
}

void SettingManager::Awake() {
  BaseManager::Awake();
  UpdateCanvasScaler();
  if (QVManager* hub = qvManager()) hub->settingManager = this;
  const QVConfig& cfg = *config();
  ShowButton(bSoundEffect.get(), cfg.SoundEffect);
  ShowButton(bSoundMusic.get(), cfg.SoundMusic);
  ShowButton(bVibration.get(), cfg.Vibration);
  ShowButton(bLang.get(), false);
  QVManager* hub = qvManager();
  ABTestingManager* ab = hub ? hub->abTestingManager.get() : nullptr;
  if (tVersion) tVersion->SetText(VersionLine(engine::Device::appVersion(), ab ? ab->GetPlayerSample() : ""));
  if (bVersion) bVersion->onClick.AddListener(this, [this] { OnVersionTap(); });
}

void SettingManager::OnVersionTap() {
  const float now = engine().clock().time();
  if (now - _versionLastClick < kDebuggerTapInterval) {
    if (sdk::AdMediation* sdk = sdk::AdMediation::Of(engine())) sdk->ShowMediationDebugger();
  }
  _versionLastClick = now;
}

void SettingManager::UpdateCanvasScaler() {
  if (!canvasScaler) return;
  canvasScaler->matchWidthOrHeight = engine::Screen::width() > engine::Screen::height() ? kLandscapeMatch : 0;
}

void SettingManager::Start() {
  QVManager* hub = qvManager();
  I18nManager* languages = hub ? hub->i18nManager.get() : nullptr;
  I18nResourcesManager* catalogue = languages ? languages->i18NResourcesManager.get() : nullptr;
  if (catalogue && catalogue->languages().size() > 1) {
    ShowButton(bLang.get(), true);
    ShowLanguage();
    bLang->onClick.AddListener(this, [this] {
      QVManager* h = qvManager();
      if (languageList) languageList->Show();
      else if (h && h->i18nManager) h->i18nManager->NextLanguages();
      ShowLanguage();
    });
    // The list changes the language too; the button follows either way.
    languages->onChange.AddListener(this, [this] { ShowLanguage(); });
  }
  if (panelBts)
    panelBts->SetActive(Shown(bSoundEffect.get()) || Shown(bSoundMusic.get()) || Shown(bVibration.get()) ||
                        Shown(bLang.get()));
  if (bClose) bClose->onClick.AddListener(this, [this] { Hide(); });
  if (bCloseBlackBG) bCloseBlackBG->onClick.AddListener(this, [this] { Hide(); });
  if (bDataPrivacy)
    bDataPrivacy->onClick.AddListener(this, [this] {
      QVManager* h = qvManager();
      if (h && h->adsManager) h->adsManager->DisplayGDPR();
    });
  BindSwitches();
  UpdateIHM();
}

void SettingManager::BindSwitches() {
  if (bSoundEffect)
    bSoundEffect->onClick.AddListener(this, [this] {
      QVManager* h = qvManager();
      if (h && h->dataManager) h->dataManager->ToggleSoundEffect();
      UpdateIHM();
    });
  if (bSoundMusic)
    bSoundMusic->onClick.AddListener(this, [this] {
      QVManager* h = qvManager();
      if (h && h->dataManager) h->dataManager->ToggleSoundMusic();
      if (h && h->soundManager) h->soundManager->CheckStartStopMusic();
      UpdateIHM();
    });
  if (bVibration)
    bVibration->onClick.AddListener(this, [this] {
      QVManager* h = qvManager();
      if (h && h->dataManager) h->dataManager->ToggleVibration();
      // After the flip: switching vibration on is felt, switching it off is not.
      if (h && h->vibrationManager) h->vibrationManager->LightImpact(0.03f, "");
      UpdateIHM();
    });
}

void SettingManager::ShowLanguage() {
  QVManager* hub = qvManager();
  I18nManager* languages = hub ? hub->i18nManager.get() : nullptr;
  if (!languages) return;
  if (langFlag) langFlag->sprite = engine::ResourceRef<engine::Texture>("", languages->GetCurrentStrite());
  if (langCode) langCode->SetText(languages->GetLanguage());
}

void SettingManager::UpdateIHM() {
  QVManager* hub = qvManager();
  QVDataManager* data = hub ? hub->dataManager.get() : nullptr;
  if (!data) return;
  const QVConfig& cfg = *config();
  if (cfg.SoundEffect) Tint(bSoundEffect.get(), data->GetSoundEffect());
  if (cfg.SoundMusic) Tint(bSoundMusic.get(), data->GetSoundMusic());
  if (cfg.Vibration) Tint(bVibration.get(), data->GetVibration());
}

void SettingManager::Show() {
  if (content) content->SetActive(true);
}

void SettingManager::Hide() {
  if (content) content->SetActive(false);
}

bool SettingManager::shown() const { return content && content->activeInHierarchy(); }

}  // namespace game
