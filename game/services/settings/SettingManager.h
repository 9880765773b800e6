#pragma once
// The settings panel of the services layer: switches for sound effects, music and
// vibration (tinted on or off and kept in the data store), the language button (which
// opens the language list), the privacy button (the ads manager's consent prompt), the
// version line, and a close button and a backdrop that hide it. The game opens it with
// Show from the home menu and from the slate; it lives on the hub and outlives scene loads.
#include "engine/core/Math.h"
#include "game/services/hub/BaseManager.h"

#include <string>

namespace engine {
class Button;
class CanvasScaler;
class Image;
class Object;
class Text;
}  // namespace engine

namespace game {

class LanguageList;
class QVConfig;

class SettingManager final : public BaseManager {
  HS_COMPONENT(SettingManager)
public:
  static constexpr engine::Color COLOR_ON{1, 1, 1, 1};
  static constexpr engine::Color COLOR_OFF{0.7f, 0.7f, 0.7f, 1};
  // Two taps on the version line closer than this (game time) open the mediation debugger.
  static constexpr float kDebuggerTapInterval = 0.3f;
  static constexpr float kLandscapeMatch = 0.69f;

  engine::Ref<engine::Object> content;
  engine::Ref<engine::CanvasScaler> canvasScaler;
  engine::Ref<engine::Button> bClose;
  engine::Ref<engine::Button> bCloseBlackBG;
  engine::Ref<engine::Button> bDataPrivacy;
  engine::Ref<engine::Button> bSoundEffect;
  engine::Ref<engine::Button> bSoundMusic;
  engine::Ref<engine::Button> bVibration;
  engine::Ref<engine::Object> panelBts;
  engine::Ref<engine::Button> bLang;
  engine::Ref<engine::Image> langFlag;  // the flag on bLang
  engine::Ref<engine::Text> langCode;   // the code beside it
  engine::Ref<LanguageList> languageList;
  engine::Ref<engine::Text> tVersion;
  engine::Ref<engine::Button> bVersion;

  void Show();
  void Hide();
  bool shown() const;
  // Repaints the three switches from the stored switches.
  void UpdateIHM();
  void UpdateCanvasScaler();
  // "v<app>  sdk<layer>", then " (<sample>)" when the player has an A/B sample.
  static std::string VersionLine(const std::string& appVersion, const std::string& sample);

  void Awake() override;
  void Start() override;

  static void Reflect(engine::Reflector<SettingManager>& r);

private:
  QVConfig* config() const;
  void BindSwitches();
  void ShowLanguage();
  void OnVersionTap();

  float _versionLastClick = 0;
};

}  // namespace game
