#include "game/services/hub/QVConfig.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/services/hub/DeviceKey.h"

namespace game {

HS_REGISTER_ASSET(QVConfig)

void QVConfig::Reflect(engine::Reflector<QVConfig>& r) {
  r.Field("gameQvId", &QVConfig::gameQvId);
  r.Field("Vibration", &QVConfig::Vibration);
  r.Field("VibrationDebugLog", &QVConfig::VibrationDebugLog);
  r.Field("SoundEffect", &QVConfig::SoundEffect);
  r.Field("SoundMusic", &QVConfig::SoundMusic);
  r.Field("NotifAuthorizationAlert", &QVConfig::NotifAuthorizationAlert);
  r.Field("NotifAuthorizationBadge", &QVConfig::NotifAuthorizationBadge);
  r.Field("NotifAuthorizationSound", &QVConfig::NotifAuthorizationSound);
  r.Field("NotificationsAuto", &QVConfig::NotificationsAuto);
  r.Field("ABVersion", &QVConfig::ABVersion);
  r.Field("ABForcedSample", &QVConfig::ABForcedSample);
  r.Field("ABSamples", &QVConfig::ABSamples);
  r.Field("ABDebugLog", &QVConfig::ABDebugLog);
  r.Field("RateBoxShow", &QVConfig::RateBoxShow);
  r.Field("UseBanners", &QVConfig::UseBanners);
  r.Field("UseBannersInEditor", &QVConfig::UseBannersInEditor);
  r.Field("TransparentBannerBackground", &QVConfig::TransparentBannerBackground);
  r.Field("InterstitialInterval", &QVConfig::InterstitialInterval);
  r.Field("rewardedResetDelay", &QVConfig::rewardedResetDelay);
  r.Field("activeLogs", &QVConfig::activeLogs);
  r.Field("Name", &QVConfig::Name);
  r.Field("SocialAppId", &QVConfig::SocialAppId);
  r.Field("SocialClientToken", &QVConfig::SocialClientToken);
  r.Field("appleId", &QVConfig::appleId);
  r.Field("MmpAttribution", &QVConfig::MmpAttribution);
  r.Field("NetworkAndroidAppId", &QVConfig::NetworkAndroidAppId);
  r.Field("NetworkIosAppId", &QVConfig::NetworkIosAppId);
  r.Field("IosInterstitial", &QVConfig::IosInterstitial);
  r.Field("IosRewarded", &QVConfig::IosRewarded);
  r.Field("IosBanner", &QVConfig::IosBanner);
  r.Field("AndroidInterstitial", &QVConfig::AndroidInterstitial);
  r.Field("AndroidRewarded", &QVConfig::AndroidRewarded);
  r.Field("AndroidBanner", &QVConfig::AndroidBanner);
  r.Field("BidderIosAppID", &QVConfig::BidderIosAppID);
  r.Field("BidderIosInterstitial", &QVConfig::BidderIosInterstitial);
  r.Field("BidderIosRewarded", &QVConfig::BidderIosRewarded);
  r.Field("BidderIosBanner", &QVConfig::BidderIosBanner);
  r.Field("BidderAndroidAppID", &QVConfig::BidderAndroidAppID);
  r.Field("BidderAndroidInterstitial", &QVConfig::BidderAndroidInterstitial);
  r.Field("BidderAndroidRewarded", &QVConfig::BidderAndroidRewarded);
  r.Field("BidderAndroidBanner", &QVConfig::BidderAndroidBanner);
  r.Field("AdsSdkKey", &QVConfig::AdsSdkKey);
  r.Field("DataPrivacyUrl", &QVConfig::DataPrivacyUrl);
  r.Field("AdPlatform", &QVConfig::AdPlatform);
  r.Field("AdNetwork", &QVConfig::AdNetwork);
  r.Field("ApiUrl", &QVConfig::ApiUrl);
  r.Field("ApiDevUrl", &QVConfig::ApiDevUrl);
  r.Field("AttributionApiKey", &QVConfig::AttributionApiKey);
}

QVConfig* QVConfig::Create() { return engine::Engine::Get().resources().Load<QVConfig>(kResourceName); }

QVConfig* QVConfig::Defaults() {
  static QVConfig defaults;
  return &defaults;
}

std::string QVConfig::deviceKey() const { return DeviceKey(); }

void QVConfig::LogWarning(std::string_view msg) { engine::Log::Warning("[QVConfig] ", msg); }

}  // namespace game
