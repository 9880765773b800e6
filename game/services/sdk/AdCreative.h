#pragma once
// What the simulated network puts on screen, drawn by our own UI: a full-screen creative
// (a card in the network's colour with its name, a countdown and a close button that
// appears once the countdown allows it) and the 320x50-point banner strip at the bottom
// centre. Both are built once from their templates and then only shown, hidden and
// re-labelled, so a frame with an ad on screen allocates nothing.
//
// The whole creative is a button: a tap anywhere on it is the ad's click, so no touch
// reaches the game underneath while an ad is up.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Engine;
class Object;
class Text;
}  // namespace engine

namespace game::sdk {

struct AdInfo;

class AdCreative {
public:
  static constexpr const char* kTemplate = "Services/AdCreative";
  static constexpr const char* kBannerTemplate = "Services/AdBanner";
  // Paths of the close button and of the banner from their scene's root.
  static constexpr const char* kClosePath = "AdCreative/Backdrop/Card/bClose";
  static constexpr const char* kBannerPath = "AdBanner/Strip";
  static constexpr float kBannerWidthPoints = 320;
  static constexpr float kBannerHeightPoints = 50;
  // The banner's canvas is scaled as the game's UI is, from a 1248x2688 reference: a phone
  // of 416x896 points at three units a point. So the banner keeps its share of the screen
  // at every size and density, as the strip behind it does.
  static constexpr float kUnitsPerPoint = 3;

  struct Actions {
    std::function<void()> close;        // the close button
    std::function<void()> click;        // the creative itself
    std::function<void()> bannerClick;  // the banner strip
  };

  AdCreative(engine::Engine& engine, Actions actions);

  // A full-screen ad: closable after `closeAfter` seconds; a video runs `length` seconds
  // (0: no video, the countdown is the wait before the close button).
  void Open(const AdInfo& ad, const engine::Color& color, bool rewarded, float closeAfter, float length);
  void Close();
  // Real seconds pass on screen; true on the frame the video reaches its end.
  bool Advance(float seconds);

  bool open() const { return open_; }
  // The close button, shown once the ad may be closed (nullptr before the first ad).
  engine::Button* closeButton() const;
  bool closable() const { return open_ && elapsed_ >= closeAfter_; }
  bool watchedToEnd() const { return open_ && length_ > 0 && elapsed_ >= length_; }
  float secondsLeft() const;

  void ShowBanner(const AdInfo& ad, const engine::Color& color);
  void HideBanner();
  bool bannerShown() const;

private:
  bool Build();
  bool BuildBanner();
  void ShowCountdown();

  engine::Engine& engine_;
  Actions actions_;
  engine::Ref<engine::Object> root_;
  engine::Ref<engine::Object> closeButton_;
  engine::Ref<engine::Object> bannerRoot_;
  bool open_ = false;
  bool rewarded_ = false;
  float elapsed_ = 0;
  float closeAfter_ = 0;
  float length_ = 0;
  int shownSecond_ = -1;  // the countdown's number on screen
};

}  // namespace game::sdk
