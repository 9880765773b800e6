#pragma once
// Stand-in for the ad-mediation SDK: per ad unit it answers whether an ad is loaded and
// shows it on request, and it reports what happens on screen through its events. No ad
// network is reached from here, so a load finds no fill unless a test (or the automation
// driver) provides one; shows then play out only as the driver says: displayed, clicked,
// reward granted, hidden, or a display failure.
//
//   auto& ads = engine.AddSystem(std::make_unique<game::sdk::AdMediation>());
//   ads.SetFill("interstitial-unit", true);   // the next load of that unit finds an ad
//   ... ShowInterstitial ...; ads.Display(); ads.Hide();
#include "engine/core/Event.h"
#include "engine/core/System.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace game::sdk {

enum class AdFormat { Interstitial, Rewarded, Banner };

class AdMediation final : public engine::System {
public:
  // Events of the ad on screen, each with its ad unit id.
  struct FormatEvents {
    engine::Event<const std::string&> displayed;
    engine::Event<const std::string&> clicked;
    engine::Event<const std::string&> hidden;
    engine::Event<const std::string&> displayFailed;
  };
  FormatEvents interstitial;
  FormatEvents rewarded;
  engine::Event<const std::string&> rewardReceived;

  // The engine's instance, or nullptr when the app runs without one.
  static AdMediation* Of(engine::Engine& engine);

  // --- The SDK side the ads manager uses ---
  void LoadInterstitial(const std::string& adUnit) { Load(adUnit); }
  void LoadRewarded(const std::string& adUnit) { Load(adUnit); }
  bool IsInterstitialReady(const std::string& adUnit) const { return IsReady(adUnit); }
  bool IsRewardedReady(const std::string& adUnit) const { return IsReady(adUnit); }
  // Takes the loaded ad of the unit and puts it on screen; without one, reports a
  // display failure on a later call of Fail (the driver's) or at once when nothing is loaded.
  void ShowInterstitial(const std::string& adUnit) { Show(AdFormat::Interstitial, adUnit); }
  void ShowRewarded(const std::string& adUnit) { Show(AdFormat::Rewarded, adUnit); }

  // --- The driver side (tests, automation) ---
  // Whether loads of the unit find an ad from now on; switching it on loads one at once.
  void SetFill(const std::string& adUnit, bool available);
  // The ad asked for is on screen.
  void Display();
  void Click();
  // Only rewarded videos grant rewards.
  void GrantReward();
  // The player closes the ad.
  void Hide();
  // The ad asked for could not be shown.
  void FailDisplay();

  // What is on screen (or asked for), for the driver.
  bool showing() const { return showing_; }
  AdFormat showingFormat() const { return showingFormat_; }
  const std::string& showingUnit() const { return showingUnit_; }
  int showRequests() const { return showRequests_; }

private:
  struct Unit {
    bool fill = false;
    bool loaded = false;
  };
  void Load(const std::string& adUnit);
  bool IsReady(const std::string& adUnit) const;
  void Show(AdFormat format, const std::string& adUnit);
  FormatEvents& EventsOf(AdFormat format) { return format == AdFormat::Rewarded ? rewarded : interstitial; }

  std::map<std::string, Unit, std::less<>> units_;
  bool showing_ = false;
  AdFormat showingFormat_ = AdFormat::Interstitial;
  std::string showingUnit_;
  int showRequests_ = 0;
};

}  // namespace game::sdk
