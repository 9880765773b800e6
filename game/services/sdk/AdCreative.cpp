#include "game/services/sdk/AdCreative.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/sdk/AdTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game::sdk {
namespace {

// Gives nullptr when the root, the path or the component is absent, so a template without one of
// the labels still works and simply leaves it out.
template <class T> T* Part(const engine::Ref<engine::Object>& root, std::string_view path) {
  engine::Object* o = root ? root->Find(path) : nullptr;
  return o ? o->GetComponent<T>() : nullptr;
}

void SetText(const engine::Ref<engine::Object>& root, std::string_view path, std::string_view text) {
  if (auto* t = Part<engine::Text>(root, path)) t->SetText(text);
}

// Builds a template once, outside every map scene, so scene loads never take it away.
engine::Object* BuildPersistent(engine::Engine& engine, const char* name) {
  auto* tmpl = engine.resources().Load<engine::Template>(name);
  if (!tmpl) {
    engine::Log::Error("[AdNetwork] the creative template \"", name, "\" is missing; ads cannot be seen");
    return nullptr;
  }
  engine::Object* o = engine.Instantiate(*tmpl);
  if (o) engine.DontDestroyOnLoad(o);
  return o;
}

void OnClick(engine::Object* o, const std::function<void()>& action) {
  auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
  // Called only while a tree is being built. Adding the listener on each Open instead would run
  // the action once more per ad shown.
  if (button && action) button->onClick.AddListener(action);
}

}  // namespace

AdCreative::AdCreative(engine::Engine& engine, Actions actions) : engine_(engine), actions_(std::move(actions)) {}

bool AdCreative::Build() {
  if (root_) return true;
  engine::Object* root = BuildPersistent(engine_, kTemplate);
  if (!root) return false;
  root_ = root;
  closeButton_ = root->Find("Backdrop/Card/bClose");
  OnClick(root->Find("Backdrop"), actions_.click);
  OnClick(closeButton_.get(), actions_.close);
  root->SetActive(false);
  return true;
}

void AdCreative::Open(const AdInfo& ad, const engine::Color& color, bool rewarded, float closeAfter, float length) {
  if (!Build()) return;
  open_ = true;
  rewarded_ = rewarded;
  elapsed_ = 0;
  closeAfter_ = std::max(0.0f, closeAfter);
  length_ = std::max(0.0f, length);
  // The countdown is never negative, so -1 forces ShowCountdown to write the text of a new ad even
  // when it starts on the number the last one ended with.
  shownSecond_ = -1;
  if (auto* card = Part<engine::Image>(root_, "Backdrop/Card")) card->SetColor(color);
  SetText(root_, "Backdrop/Card/Network", ad.networkName);
  SetText(root_, "Backdrop/Card/Label", rewarded ? "Rewarded video" : "Advertisement");
  if (closeButton_) closeButton_->SetActive(closeAfter_ <= 0);
  ShowCountdown();
  root_->SetActive(true);
}

void AdCreative::Close() {
  open_ = false;
  if (root_) root_->SetActive(false);
}

engine::Button* AdCreative::closeButton() const {
  return closeButton_ ? closeButton_->GetComponent<engine::Button>() : nullptr;
}

float AdCreative::secondsLeft() const {
  if (!open_) return 0;
  // With a video the count runs to its end, not to the close button: length 30, closeAfter 5 and
  // 12 seconds elapsed give 18, although the ad can already be closed.
  return std::max(0.0f, (length_ > 0 ? length_ : closeAfter_) - elapsed_);
}

bool AdCreative::Advance(float seconds) {
  if (!open_) return false;
  // Comparing the state before and after the step makes the result true once per ad: for length
  // 30, going from 29.99 to 30.01 returns true, and the next frame returns false.
  const bool wasWatched = watchedToEnd();
  elapsed_ += seconds;
  if (closeButton_ && closable() && !closeButton_->activeSelf()) closeButton_->SetActive(true);
  ShowCountdown();
  return !wasWatched && watchedToEnd();
}

// Rounding up keeps 1 on screen while 0.2 seconds remain, so the text for zero, which announces
// the reward, appears only when the time has run out.
void AdCreative::ShowCountdown() {
  // Only a change of the number touches the text, once a second.
  const int second = static_cast<int>(std::ceil(secondsLeft()));
  if (second == shownSecond_) return;
  shownSecond_ = second;
  char text[32];
  if (second > 0) std::snprintf(text, sizeof text, rewarded_ ? "Reward in %d" : "%d", second);
  else std::snprintf(text, sizeof text, "%s", rewarded_ ? "Reward granted" : "");
  SetText(root_, "Backdrop/Card/Countdown", text);
}

bool AdCreative::BuildBanner() {
  if (bannerRoot_) return true;
  engine::Object* root = BuildPersistent(engine_, kBannerTemplate);
  if (!root) return false;
  bannerRoot_ = root;
  OnClick(root->Find("Strip"), actions_.bannerClick);
  root->SetActive(false);
  return true;
}

void AdCreative::ShowBanner(const AdInfo& ad, const engine::Color& color) {
  if (!BuildBanner()) return;
  // 320x50 points in the units of the UI, whatever the screen's size and density.
  if (auto* strip = Part<engine::RectTransform>(bannerRoot_, "Strip"))
    strip->sizeDelta = {kBannerWidthPoints * kUnitsPerPoint, kBannerHeightPoints * kUnitsPerPoint};
  if (auto* image = Part<engine::Image>(bannerRoot_, "Strip")) image->SetColor(color);
  if (auto* text = Part<engine::Text>(bannerRoot_, "Strip/Network")) {
    text->SetText(ad.networkName);
    text->fontSize = 18 * kUnitsPerPoint;
  }
  bannerRoot_->SetActive(true);
}

void AdCreative::HideBanner() {
  if (bannerRoot_) bannerRoot_->SetActive(false);
}

bool AdCreative::bannerShown() const { return bannerRoot_ && bannerRoot_->activeSelf(); }

}  // namespace game::sdk
