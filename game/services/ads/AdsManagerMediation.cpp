// The side of the ads manager that faces the ad platforms: the mediation and header-bidding
// start-up, consent, the first loads through the bidder and the retries, the bottom banner,
// and the revenue of every paid impression.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/ads/GdprManager.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/hub/MmpManager.h"
#include "game/services/hub/QVConfig.h"
#include "game/services/hub/QVDataManager.h"
#include "game/services/hub/QVManager.h"
#include "game/services/sdk/AdMediation.h"
#include "game/services/sdk/AnalyticsSdk.h"
#include "game/services/sdk/HeaderBidder.h"

#include <cmath>

namespace game {
namespace {

constexpr engine::Color kOpaqueWhite{1, 1, 1, 1};
constexpr engine::Color kTransparent{0, 0, 0, 0};

const QVConfig& ConfigOf(const BaseManager& manager) {
  const QVManager* hub = manager.qvManager();
  return hub ? hub->config() : *QVConfig::Defaults();
}

}  // namespace

sdk::HeaderBidder* AdsManager::bidder() const { return sdk::HeaderBidder::Of(engine()); }

const std::string& AdsManager::GetInterstitialKey() const { return ConfigOf(*this).AndroidInterstitial; }
const std::string& AdsManager::GetRewardedKey() const { return ConfigOf(*this).AndroidRewarded; }
const std::string& AdsManager::GetBannerKey() const { return ConfigOf(*this).AndroidBanner; }
const std::string& AdsManager::GetBidderAppID() const { return ConfigOf(*this).BidderAndroidAppID; }
const std::string& AdsManager::GetBidderInterstitialKey() const { return ConfigOf(*this).BidderAndroidInterstitial; }
const std::string& AdsManager::GetBidderRewardedKey() const { return ConfigOf(*this).BidderAndroidRewarded; }
const std::string& AdsManager::GetBidderBannerKey() const { return ConfigOf(*this).BidderAndroidBanner; }

// --- Start-up -----------------------------------------------------------------------------

void AdsManager::InitMediation() {
  InitHeaderBidder();
  sdk::AdMediation* sdk = mediation();
  if (!sdk) {
    engine::Log::Warning("[Ads] no ad-mediation SDK in this run; every format stays off");
    return;
  }
  const QVConfig& config = ConfigOf(*this);
  sdk->SetNetworkSettings(config.AdNetwork);
  sdk->initialized.AddListener(this, [this](const sdk::SdkConfiguration& c) { OnSdkInitializedEvent(c); });
  sdk->SetSdkKey(SDK_KEY);
  sdk->SetUserId(config.deviceKey());
  sdk->SetVerboseLogging(HasCategory(config.activeLogs, QVLogCategories::MediationSdk));
  sdk->InitializeSdk();
}

void AdsManager::InitHeaderBidder() {
  sdk::HeaderBidder* b = bidder();
  if (GetBidderAppID().empty() || !b) return;
  b->Initialize(GetBidderAppID());
  b->SetAdNetwork("mediation");
  b->EnableGeolocation(true);
}

void AdsManager::OnSdkInitializedEvent(const sdk::SdkConfiguration& configuration) {
  if (mediationStarted_) return;  // a second report must not subscribe everything twice
  mediationStarted_ = true;
  countryCode_ = configuration.countryCode;
  consentDialogState_ = configuration.consentDialogState;
  QVManager* hub = qvManager();
  if (hub && hub->mmpManager) hub->mmpManager->Init();
  InitConsent();
  InitAds();
}

void AdsManager::InitConsent() {
  sdk::AdMediation* sdk = mediation();
  if (!sdk) return;
  QVManager* hub = qvManager();
  sdk->SetIsAgeRestrictedUser(false);
  // The consent manager hands the answers on, and asks the players the SDK says must be asked.
  if (hub && hub->gdprManager) hub->gdprManager->OnMediationStarted(consentDialogState_);
  else sdk->SetHasUserConsent(hub && hub->dataManager ? hub->dataManager->GetGdprAds() : true);
}

void AdsManager::InitAds() {
  QVManager* hub = qvManager();
  tooSmallRevenues_ = hub && hub->dataManager ? hub->dataManager->GetZirUrazRevenue() : std::map<std::string, double>{};
  if (ConfigOf(*this).UseBanners) InitializeBannerAds();
  InitializeInterstitialAds();
  InitializeRewardedAds();
}

void AdsManager::InitConsentAndAds() {
  InitConsent();
  InitAds();
}

// --- Banner -------------------------------------------------------------------------------

void AdsManager::InitializeBannerAds() {
  SetBannerTransparency();
  // The banner starts on the configuration alone; overrides apply from their next write.
  if (iBanner) iBanner->SetColor(ConfigOf(*this).TransparentBannerBackground ? kTransparent : kOpaqueWhite);
  sdk::AdMediation* sdk = mediation();
  if (GetBannerKey().empty() || !sdk) return;
  bannerEnabled_ = true;
  RequestBidderBanner();
  QVManager* hub = qvManager();
  auto analytics = [hub] { return hub ? hub->analyticsManager.get() : nullptr; };
  sdk->banner.clicked.AddListener(this, [analytics](const std::string&, const sdk::AdInfo&) {
    if (AnalyticsManager* a = analytics()) a->BannerClick();
  });
  sdk->banner.loaded.AddListener(this, [analytics](const std::string&, const sdk::AdInfo&) {
    if (AnalyticsManager* a = analytics()) a->BannerShow();
  });
  sdk->banner.revenuePaid.AddListener(this, [this](const std::string& unit, const sdk::AdInfo& info) {
    RecordImpression(sdk::AdFormat::Banner, unit, info);
  });
  if (ConfigOf(*this).UseBanners) HideBanner(false);
  sdk->banner.revenuePaid.AddListener(this, [this](const std::string& unit, const sdk::AdInfo& info) {
    OnAdRevenuePaidEventAnalytics(unit, info);
  });
}

void AdsManager::RequestBidderBanner() {
  sdk::HeaderBidder* b = bidder();
  if (GetBidderBannerKey().empty() || !b) {
    CreateMediationBanner();
    return;
  }
  if (bannerBidRequest_) b->ReleaseFetcher(bannerBidRequest_);
  engine::Ref<AdsManager> self(this);
  auto handOver = [self](std::string answer) {
    if (!self) return;
    if (sdk::AdMediation* sdk = self->mediation()) sdk->SetLocalExtraParameter(self->GetBannerKey(), kBidderExtraKey, std::move(answer));
    self->CreateMediationBanner();
  };
  bannerBidRequest_ = b->CreateBannerRequest(
      kBidderBannerWidth, kBidderBannerHeight, GetBidderBannerKey(),
      [handOver](const sdk::BidResponse& bid) { handOver(bid.Describe()); },
      [handOver](const sdk::AdError& error) { handOver("error:" + error.message); });
  b->Start(bannerBidRequest_);
}

void AdsManager::CreateMediationBanner() {
  sdk::AdMediation* sdk = mediation();
  if (!sdk) return;
  sdk->CreateBanner(GetBannerKey(), sdk::AdMediation::kBannerBottomCenter);
  sdk->SetBannerPlacement(GetBannerKey(), kBannerPlacement);
}

void AdsManager::HideBanner(bool hide) {
  if (!bannerEnabled_) {
    QVConfig::LogWarning("[Ads] not init");
    return;
  }
  if (sdk::AdMediation* sdk = mediation()) {
    if (hide) sdk->HideBanner(GetBannerKey());
    else sdk->ShowBanner(GetBannerKey());
  }
  bannerWanted_ = !hide;
  FollowBanner();
}

void AdsManager::FollowBanner() {
  // The background is there only under a banner on screen: no empty strip while none has
  // filled, or between a failed load and its retry.
  const sdk::AdMediation* sdk = mediation();
  const bool shown = bannerWanted_ && sdk && sdk->bannerShown();
  if (iBanner && iBanner->object().activeSelf() != shown) iBanner->object().SetActive(shown);
}

// --- Interstitials and rewarded videos ----------------------------------------------------

void AdsManager::InitializeInterstitialAds() {
  sdk::AdMediation* sdk = mediation();
  if (GetInterstitialKey().empty() || !sdk) return;
  interstitial_.enabled = true;
  // The first interstitial comes one full interval after the SDK has started.
  delayInterstitial_ = GetInterstitialDelay();
  Subscribe(sdk->interstitial, sdk::AdFormat::Interstitial);
  LoadInterstitial();
}

void AdsManager::InitializeRewardedAds() {
  sdk::AdMediation* sdk = mediation();
  if (GetRewardedKey().empty() || !sdk) return;
  rewarded_.enabled = true;
  Subscribe(sdk->rewarded, sdk::AdFormat::Rewarded);
  sdk->rewardReceived.AddListener(this, [this](const std::string& unit, const sdk::AdInfo&) {
    if (unit == GetRewardedKey()) OnRewardReceived();
  });
  LoadRewardedAd();
}

void AdsManager::Subscribe(sdk::AdMediation::FullScreenEvents& events, sdk::AdFormat format) {
  using Info = const sdk::AdInfo&;
  using Unit = const std::string&;
  // Each handler runs only for the format's own ad unit.
  auto mine = [this, format](Unit u) { return u == UnitOf(format); };
  events.loaded.AddListener(this, [](Unit, Info) {});
  events.loadFailed.AddListener(this, [this, mine, format](Unit u, const sdk::AdError&) {
    if (mine(u)) Invoke(kLoadRetrySeconds, [this, format] { Load(format); });
  });
  events.displayFailed.AddListener(this, [this, mine, format](Unit u, const sdk::AdError&, Info) {
    if (mine(u)) OnDisplayFailed(format);
  });
  events.hidden.AddListener(this, [this, mine, format](Unit u, Info) { if (mine(u)) OnHidden(format); });
  events.displayed.AddListener(this, [this, mine, format](Unit u, Info) { if (mine(u)) OnDisplayed(format); });
  events.clicked.AddListener(this, [this, mine, format](Unit u, Info) { if (mine(u)) OnClicked(format); });
  events.revenuePaid.AddListener(this, [this, mine, format](Unit u, Info info) {
    if (mine(u)) RecordImpression(format, u, info);
  });
  events.revenuePaid.AddListener(this, [this, mine](Unit u, Info info) {
    if (mine(u)) OnAdRevenuePaidEventAnalytics(u, info);
  });
}

void AdsManager::LoadInterstitial() { Load(sdk::AdFormat::Interstitial); }
void AdsManager::LoadRewardedAd() { Load(sdk::AdFormat::Rewarded); }

void AdsManager::Load(sdk::AdFormat format) {
  FullScreenFormat& f = FormatOf(format);
  if (f.enabled) LoadThroughBidder(f);
}

void AdsManager::LoadThroughBidder(FullScreenFormat& f) {
  const sdk::AdFormat format = f.format;
  const std::string& slot = format == sdk::AdFormat::Interstitial ? GetBidderInterstitialKey() : GetBidderRewardedKey();
  sdk::HeaderBidder* b = bidder();
  if (!f.firstLoad || slot.empty() || !b) {
    LoadFromMediation(format, {});
    return;
  }
  // The run's first load goes through the header bidder; a failed bid loads all the same.
  f.firstLoad = false;
  engine::Ref<AdsManager> self(this);
  f.bidRequest = b->CreateVideoRequest(
      kBidderVideoWidth, kBidderVideoHeight, slot,
      [self, format](const sdk::BidResponse& bid) { if (self) self->LoadFromMediation(format, bid.Describe()); },
      [self, format](const sdk::AdError& error) { if (self) self->LoadFromMediation(format, "error:" + error.message); });
  b->Start(f.bidRequest);
}

void AdsManager::LoadFromMediation(sdk::AdFormat format, std::string bidAnswer) {
  sdk::AdMediation* sdk = mediation();
  if (!sdk) return;
  const bool interstitial = format == sdk::AdFormat::Interstitial;
  const std::string& unit = UnitOf(format);
  if (!bidAnswer.empty()) sdk->SetLocalExtraParameter(unit, kBidderExtraKey, std::move(bidAnswer));
  if (interstitial) sdk->LoadInterstitial(unit);
  else sdk->LoadRewardedAd(unit);
}

// --- Revenue ------------------------------------------------------------------------------

AdData AdsManager::OnAdRevenuePaidEvent(const std::string& adUnitId, const sdk::AdInfo& adInfo) const {
  return AdData{static_cast<float>(adInfo.revenue), countryCode_,        adInfo.networkName, adUnitId,
                adInfo.networkPlacement,           adInfo.placement,    adInfo.creativeIdentifier};
}

void AdsManager::RecordImpression(sdk::AdFormat format, const std::string& adUnitId, const sdk::AdInfo& adInfo) {
  QVManager* hub = qvManager();
  AnalyticsManager* analytics = hub ? hub->analyticsManager.get() : nullptr;
  if (analytics) analytics->AddImpression(format, OnAdRevenuePaidEvent(adUnitId, adInfo));
}

void AdsManager::OnAdRevenuePaidEventAnalytics(const std::string& adUnitId, const sdk::AdInfo& adInfo) {
  // A revenue that is not a number (or below zero) is reported as nothing: kept as it came,
  // it would make its key's sum unreportable for good.
  double revenue = std::isfinite(adInfo.revenue) && adInfo.revenue > 0 ? adInfo.revenue : 0;
  const std::string key = adInfo.adFormat + adInfo.networkName + countryCode_;
  if (auto it = tooSmallRevenues_.find(key); it != tooSmallRevenues_.end()) {
    revenue += it->second;
    if (revenue < kReportableRevenue) {
      it->second = revenue;
      SaveRevenues();
      return;
    }
    tooSmallRevenues_.erase(it);
  } else if (revenue < kReportableRevenue) {
    tooSmallRevenues_[key] = revenue;
    SaveRevenues();
    return;
  }
  engine::Json parameters = engine::Json::object();
  parameters["ad_platform"] = ConfigOf(*this).AdPlatform;
  parameters["ad_source"] = adInfo.networkName;
  parameters["ad_unit_name"] = adUnitId;
  parameters["ad_format"] = adInfo.adFormat;
  parameters["value"] = revenue;
  parameters["currency"] = "USD";
  sdk::AnalyticsSdk::Of(engine()).LogEvent("ad_impression", std::move(parameters));
  SaveRevenues();
}

void AdsManager::SaveRevenues() {
  QVManager* hub = qvManager();
  if (hub && hub->dataManager) hub->dataManager->SetZirUrazRevenue(tooSmallRevenues_);
}

// --- Consent ------------------------------------------------------------------------------

void AdsManager::DisplayGDPR() {
  QVManager* hub = qvManager();
  if (!hub || !hub->gdprManager) {
    engine::Log::Warning("[Ads] no consent manager: the privacy choice cannot be asked");
    return;
  }
  hub->gdprManager->Ask([](bool answered) {
    if (!answered) return;
    // The browser takes http and https addresses only; anything else is refused and logged.
    engine::Device::OpenURL(DATA_PRIVACY_URL);
  });
}

}  // namespace game
