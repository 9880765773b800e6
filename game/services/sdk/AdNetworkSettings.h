#pragma once
// How the simulated ad network behaves: its latencies, fill and failure rates, how long its
// creatives stay on screen, and what each network of the mediation pays per impression in
// each country. The configuration asset carries one; the command line may override the
// rates and the latency for demos and tests.
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

#include <optional>
#include <string>
#include <vector>

namespace game::sdk {

// What one impression pays in a country, in USD, per format.
struct CountryRevenue {
  std::string country;  // "*" for every country without a row of its own
  double interstitial = 0;
  double rewarded = 0;
  double banner = 0;

  static void Reflect(engine::Reflector<CountryRevenue>& r) {
    r.Field("country", &CountryRevenue::country);
    r.Field("interstitial", &CountryRevenue::interstitial);
    r.Field("rewarded", &CountryRevenue::rewarded);
    r.Field("banner", &CountryRevenue::banner);
  }
};

// One network of the mediation: loads that fill go to the networks in proportion to weight.
struct AdNetworkEntry {
  std::string name;
  engine::Color color{0.2f, 0.4f, 0.8f, 1};  // the creative's card
  float weight = 1;
  std::vector<CountryRevenue> revenues;

  static void Reflect(engine::Reflector<AdNetworkEntry>& r) {
    r.Field("name", &AdNetworkEntry::name);
    r.Field("color", &AdNetworkEntry::color);
    r.Field("weight", &AdNetworkEntry::weight);
    r.Field("revenues", &AdNetworkEntry::revenues);
  }
};

struct AdNetworkSettings {
  float initLatency = 1.0f;       // seconds of real time until the SDK reports it started
  float loadLatency = 1.5f;       // until a load fills or fails
  float fill = 0.9f;              // share of loads that find an ad, 0..1
  float failDisplay = 0.0f;       // share of shows that fail to display, 0..1
  float bidRate = 0.7f;           // share of header-bidder requests answered with a bid
  float bidLatency = 0.4f;
  float interstitialSeconds = 5;  // an interstitial's countdown before it can be closed
  float rewardedSeconds = 15;     // a rewarded video's length: the reward comes at its end
  float rewardedCloseAfter = 5;   // a rewarded video can be closed (without reward) from here
  float bannerRefreshSeconds = 30;
  std::string countryCode = "FR";
  int consentDialogState = 1;  // ConsentDialogState
  std::vector<AdNetworkEntry> networks;

  static void Reflect(engine::Reflector<AdNetworkSettings>& r) {
    r.Field("initLatency", &AdNetworkSettings::initLatency);
    r.Field("loadLatency", &AdNetworkSettings::loadLatency);
    r.Field("fill", &AdNetworkSettings::fill);
    r.Field("failDisplay", &AdNetworkSettings::failDisplay);
    r.Field("bidRate", &AdNetworkSettings::bidRate);
    r.Field("bidLatency", &AdNetworkSettings::bidLatency);
    r.Field("interstitialSeconds", &AdNetworkSettings::interstitialSeconds);
    r.Field("rewardedSeconds", &AdNetworkSettings::rewardedSeconds);
    r.Field("rewardedCloseAfter", &AdNetworkSettings::rewardedCloseAfter);
    r.Field("bannerRefreshSeconds", &AdNetworkSettings::bannerRefreshSeconds);
    r.Field("countryCode", &AdNetworkSettings::countryCode);
    r.Field("consentDialogState", &AdNetworkSettings::consentDialogState);
    r.Field("networks", &AdNetworkSettings::networks);
  }
};

// Values given on the command line win over the configuration's.
struct AdNetworkOverrides {
  std::optional<float> fill;
  std::optional<float> latency;  // initialisation, loads and bids alike
  std::optional<float> failDisplay;

  void ApplyTo(AdNetworkSettings& settings) const {
    if (fill) settings.fill = *fill;
    if (latency) settings.initLatency = settings.loadLatency = settings.bidLatency = *latency;
    if (failDisplay) settings.failDisplay = *failDisplay;
  }
};

}  // namespace game::sdk
