#pragma once
// The settings panel of the services layer: switches for sound effects, music and
// vibration (tinted on or off and kept in the data store), the language button (which
// opens the language list), the privacy button (the ads manager's consent prompt), the
// version line, and a close button and a backdrop that hide it. The game opens it with
// Show from the home menu and from the slate; it lives on the hub and outlives scene loads.
#include "engine/core/Math.h"
#include "game/services/hub/BaseManager.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class CanvasScaler;
class Image;
class Object;
class RectTransform;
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
  // The boards that must fit the screen above the banner (the panel, the language list):
  // on a phone turned over they shrink, so their Close button and last row stay in reach.
  std::vector<engine::Ref<engine::RectTransform>> fitted;
  static constexpr float kFitMargin = 40;  // canvas units kept free above and below a board

  void Show();
  void Hide();
  bool shown() const;
  // Repaints the three switches from the stored switches.
  void UpdateIHM();
  void UpdateCanvasScaler();
  // "v<app>  sdk<layer>". The player's A/B sample is not shown: it is the analytics'
  // business, and a player who sees "(b)" takes it for a fault.
  static std::string VersionLine(const std::string& appVersion);
  // The code the language button shows: the content keeps the old codes of Hebrew (IW)
  // and Indonesian (IN), which players know as HE and ID.
  static std::string_view ShownCode(std::string_view code);

  // Fits the boards to a screen `screenH` pixels high with `bannerPx` of banner at its
  // bottom, at `unitPixels` pixels a canvas unit.
  void FitBoards(float screenH, float bannerPx, float unitPixels);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  static void Reflect(engine::Reflector<SettingManager>& r);

private:
  QVConfig* config() const;
  void BindSwitches();
  void ShowLanguage();
  void OnVersionTap();

  float _versionLastClick = 0;
};

}  // namespace game
