// The driver's ad commands: what a tester needs to see the ad on screen and to finish or
// close it by touching it, as a player would.
//
//   {"cmd":"ad"}                     what is on screen (format, network, countdown, banner)
//   {"cmd":"ad_watch","timeout":60}  waits for the end of the ad, then presses its close button
//   {"cmd":"ad_close","timeout":60}  presses the close button as soon as it shows
//
// Both touching commands press the close button by its path, so hit testing decides as it
// would for a finger, and run frames until the game has taken the close.
#include "app/automation/Automation.h"
#include "engine/core/Engine.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/hub/QVManager.h"
#include "game/services/sdk/AdMediation.h"

#include <cmath>

namespace app {
namespace {

using engine::Json;
using game::sdk::AdCreative;
using game::sdk::AdFormat;
using game::sdk::AdMediation;

const char* FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::Banner: return "banner";
  }
  return "?";
}

Json Describe(const AdMediation& ads) {
  const AdMediation::OnScreen& screen = ads.onScreen();
  const AdCreative* creative = ads.creative();
  Json out = Json::object();
  out["onScreen"] = screen.active;
  if (screen.active) {
    out["format"] = FormatName(screen.format);
    out["adUnit"] = screen.adUnit;
    out["network"] = screen.ad.networkName;
    out["secondsLeft"] = creative ? std::round(creative->secondsLeft() * 1000.0) / 1000.0 : 0.0;
    out["closable"] = creative && creative->closable();
    out["watchedToEnd"] = creative && creative->watchedToEnd();
    out["closePath"] = AdCreative::kClosePath;
  }
  out["bannerShown"] = ads.bannerShown();
  out["impressions"] = ads.impressions();
  return out;
}

// The ads manager still holds an ad (on screen, or waiting for the SDK to report it closed).
bool GameHoldsAd() {
  game::QVManager* hub = game::QVManager::instance.get();
  const game::AdsManager* ads = hub ? hub->adsManager.get() : nullptr;
  return ads && (ads->IsInterstitialOrRewardedVisible() || ads->aRewarded || ads->aInterstitial);
}

bool ReadTimeout(const Json& c, double& timeout, std::string& error) {
  timeout = Automation::kDefaultWaitSeconds * 6;
  if (!c.contains("timeout")) return true;
  if (!c["timeout"].is_number() || !(c["timeout"].get<double>() > 0) ||
      c["timeout"].get<double>() > Automation::kMaxCommandSeconds) {
    error = "\"timeout\" must be a number of seconds within (0, 3600]";
    return false;
  }
  timeout = c["timeout"].get<double>();
  return true;
}

// Runs frames until the ad on screen may be closed (and, with `toEnd`, has run to its end),
// presses its close button, then runs frames until the game has released the ad.
Json TouchClose(Automation& automation, const Json& c, bool toEnd, const char* name) {
  AutomationHost& host = automation.host();
  const std::string command = name;
  double timeout = 0;
  std::string error;
  if (!ReadTimeout(c, timeout, error)) return Automation::Error(command + ": " + error);
  const AdMediation* ads = AdMediation::Of(host.engine());
  if (!ads || !ads->onScreen().active) return Automation::Error(command + ": no ad is on screen");
  const AdFormat format = ads->onScreen().format;
  const uint64_t limit = static_cast<uint64_t>(std::ceil(timeout / host.frameSeconds()));
  uint64_t frames = 0;
  auto ready = [&] {
    const AdCreative* creative = ads->creative();
    return creative && creative->closable() && (!toEnd || format != AdFormat::Rewarded || creative->watchedToEnd());
  };
  // One more frame after the button shows, so it has been laid out where a finger sees it.
  for (bool shown = false; !(shown && ready()); ++frames) {
    if (!ads->onScreen().active) return Automation::Error(command + ": the ad went away before it could be closed");
    if (frames >= limit) return Automation::Error(command + ": the ad could not be closed within the timeout");
    shown = shown || ready();
    host.TickFrame();
  }
  const bool watched = ads->creative()->watchedToEnd();
  Json press = automation.Execute(Json{{"cmd", "press"}, {"path", AdCreative::kClosePath}});
  if (!press.value("ok", false)) return Automation::Error(command + ": " + press.value("error", std::string("press failed")));
  frames += press.value("frames", 0);
  for (; GameHoldsAd() && frames < limit; ++frames) host.TickFrame();
  if (GameHoldsAd()) return Automation::Error(command + ": the game did not take the close within the timeout");
  return Json{{"format", FormatName(format)}, {"watchedToEnd", watched}, {"frames", frames}};
}

Json Ad(Automation& driver, const Json&) {
  const AdMediation* ads = AdMediation::Of(driver.engine());
  if (!ads) return Automation::Error("ad: this run has no ad network");
  return Describe(*ads);
}

Json AdWatch(Automation& driver, const Json& c) { return TouchClose(driver, c, true, "ad_watch"); }
Json AdClose(Automation& driver, const Json& c) { return TouchClose(driver, c, false, "ad_close"); }

[[maybe_unused]] const bool registered = Automation::RegisterModule(
    [](Automation& driver) {
      driver.AddCommand("ad", Ad);
      driver.AddCommand("ad_watch", AdWatch);
      driver.AddCommand("ad_close", AdClose);
    },
    0);

}  // namespace
}  // namespace app
