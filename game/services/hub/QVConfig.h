#pragma once
// The configuration record of the services layer: a content asset ("QVConfigData")
// referenced by the hub. The defaults below are those of a newly created asset; each game
// authors its own values. Only the hub changes it at run time (store builds clear the
// debug switches).
#include "engine/core/Asset.h"
#include "engine/core/Reflect.h"
#include "game/services/hub/Notification.h"
#include "game/services/hub/QVLogCategories.h"
#include "game/services/sdk/AdNetworkSettings.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

class QVConfig final : public engine::Asset {
  HS_ASSET(QVConfig)
public:
  static constexpr const char* VERSION = "1.43.1";
  static constexpr const char* kResourceName = "QVConfigData";
  // Package identifier of the application.
  static constexpr const char* kApplicationId = "com.hideseek.game";

  std::string gameQvId;
  bool Vibration = false;
  bool VibrationDebugLog = false;
  bool SoundEffect = false;
  bool SoundMusic = false;
  bool NotifAuthorizationAlert = true;
  bool NotifAuthorizationBadge = true;
  bool NotifAuthorizationSound = true;
  std::vector<Notification> NotificationsAuto;
  unsigned int ABVersion = 1;
  std::string ABForcedSample;
  std::vector<std::string> ABSamples;
  bool ABDebugLog = true;
  bool RateBoxShow = false;
  bool UseBanners = true;
  bool UseBannersInEditor = true;
  bool TransparentBannerBackground = false;
  float InterstitialInterval = 20.0f;  // seconds
  bool rewardedResetDelay = false;
  QVLogCategories activeLogs = QVLogCategories::None;
  std::string Name;
  std::string SocialAppId;
  std::string SocialClientToken;
  std::string appleId;
  bool MmpAttribution = true;
  std::string NetworkAndroidAppId;
  std::string NetworkIosAppId;
  std::string IosInterstitial;
  std::string IosRewarded;
  std::string IosBanner;
  std::string AndroidInterstitial;
  std::string AndroidRewarded;
  std::string AndroidBanner;
  std::string BidderIosAppID;
  std::string BidderIosInterstitial;
  std::string BidderIosRewarded;
  std::string BidderIosBanner;
  std::string BidderAndroidAppID;
  std::string BidderAndroidInterstitial;
  std::string BidderAndroidRewarded;
  std::string BidderAndroidBanner;
  // Settings of the ads, never literals in code: the mediation SDK key (86 letters, digits,
  // hyphens and underscores), the privacy-policy page, the "ad_platform" of impression
  // reports, and the simulated network the SDK stand-ins play.
  std::string AdsSdkKey;
  std::string DataPrivacyUrl;
  std::string AdPlatform;
  sdk::AdNetworkSettings AdNetwork;
  // Settings of the web requests and attribution: the games API's production and
  // development base addresses, and the attribution SDK's API key.
  std::string ApiUrl;
  std::string ApiDevUrl;
  std::string AttributionApiKey;

  // The asset "QVConfigData" from the content; nullptr (logged) when it is missing.
  static QVConfig* Create();
  // The values of a newly created asset, for runs whose hub names none.
  static QVConfig* Defaults();
  // This install's identifier (see DeviceKey.h).
  std::string deviceKey() const;
  std::string GetAndroidId() const { return kApplicationId; }
  // A warning line under the layer's configuration tag.
  static void LogWarning(std::string_view msg);

  static void Reflect(engine::Reflector<QVConfig>& r);
};

}  // namespace game
