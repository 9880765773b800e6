#include "game/services/settings/SettingManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/hub/QVConfig.h"
#include "game/services/hub/QVDataManager.h"
#include "game/services/hub/QVManager.h"
#include "game/services/i18n/I18nManager.h"
#include "game/services/i18n/I18nResourcesManager.h"
#include "game/services/i18n/LanguageList.h"
#include "game/services/sdk/AdMediation.h"
#include "game/services/settings/VibrationManager.h"
#include "game/services/sound/SoundManager.h"

#include <algorithm>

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
      .Field("bVersion", &SettingManager::bVersion)
      .Field("fitted", &SettingManager::fitted);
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

std::string_view SettingManager::ShownCode(std::string_view code) {
  if (code == "IW") return "HE";
  if (code == "IN") return "ID";
  return code;
}

std::string SettingManager::VersionLine(const std::string& appVersion) {
  return "v" + appVersion + "  sdk" + QVConfig::VERSION;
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
  if (tVersion) tVersion->SetText(VersionLine(engine::Device::appVersion()));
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
  if (langCode) langCode->SetText(ShownCode(languages->GetLanguage()));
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

void SettingManager::LateUpdate() {
  // While a board shows: the screen may turn and the banner come or go.
  const bool listShown = languageList && languageList->shown();
  if (!canvasScaler || (!shown() && !listShown)) return;
  UpdateCanvasScaler();
  const int w = engine::Screen::width(), h = engine::Screen::height();
  float bannerPx = 0;
  const QVManager* hub = qvManager();
  if (const AdsManager* ads = hub ? hub->adsManager.get() : nullptr; ads && ads->iBanner && ads->iBanner->object().activeInHierarchy())
    if (const auto* strip = ads->iBanner->object().GetComponent<engine::RectTransform>())
      bannerPx = strip->screenRect().max.y - strip->screenRect().min.y;
  FitBoards(static_cast<float>(h), bannerPx, canvasScaler->ScaleFactor(w, h));
}

void SettingManager::FitBoards(float screenH, float bannerPx, float unitPixels) {
  if (unitPixels <= 0) return;
  const float free = (screenH - bannerPx) / unitPixels - 2 * kFitMargin;
  for (const auto& ref : fitted) {
    engine::RectTransform* board = ref.get();
    if (!board || board->sizeDelta.y <= 0) continue;
    const float scale = std::clamp(free / board->sizeDelta.y, 0.1f, 1.0f);
    if (board->transform().localScale().x != scale) board->transform().SetLocalScale({scale, scale, 1});
    // Centred in the screen above the banner.
    const engine::Vec2 centre{0, bannerPx * 0.5f / unitPixels};
    if (board->anchoredPosition() != centre) board->SetAnchoredPosition(centre);
  }
}

void SettingManager::Show() {
  if (content) content->SetActive(true);
}

void SettingManager::Hide() {
  if (content) content->SetActive(false);
}

bool SettingManager::shown() const { return content && content->activeInHierarchy(); }

}  // namespace game
