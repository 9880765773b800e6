#pragma once
// What the ad-mediation stand-in tells its callers about an ad, an error and itself.
#include <string>

namespace game::sdk {

enum class AdFormat { Interstitial, Rewarded, Banner };

// The format's name as the network reports it in impressions ("INTER", "REWARDED", "BANNER").
const char* AdFormatLabel(AdFormat format);

// Whether the consent dialog applies to the user's region.
enum class ConsentDialogState { Unknown = 0, Applies = 1, DoesNotApply = 2 };

// What the player chose in the consent prompt.
struct ConsentAnswer {
  bool personalisedAds = false;
  bool analytics = false;
};

// Handed over once the SDK has started.
struct SdkConfiguration {
  std::string countryCode;  // two capital letters, "FR"
  ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
};

// One ad as the network filled it; `revenue` is what its impression pays, in USD.
struct AdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;
  std::string networkName;
  std::string networkPlacement;
  std::string placement;
  std::string creativeIdentifier;
  double revenue = 0;
};

struct AdError {
  int code = 0;
  std::string message;

  static constexpr int kNoFill = 204;
  static constexpr int kNotInitialised = -1;
  static constexpr int kNotReady = -24;
  static constexpr int kAlreadyShowing = -23;
  static constexpr int kDisplayFailed = -4205;
};

}  // namespace game::sdk
