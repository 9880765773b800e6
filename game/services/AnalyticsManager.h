#pragma once
// Session analytics: the record of one play session that the services layer keeps and
// reports. For now it keeps what the ads feed it (counters of ad events and every paid
// impression, by format); the games, the timing figures and the document sent to the
// publisher join it later.
//
//   hub->analyticsManager->InterstitialShow();
//   hub->analyticsManager->GetSession().ads_rewarded.push_back(impression);
#include "game/services/BaseManager.h"

#include <map>
#include <string>
#include <vector>

namespace game {

// One paid impression.
struct AdData {
  float revenue = 0;
  std::string country_code;
  std::string network_name;
  std::string ad_unit_id;
  std::string network_placement;
  std::string placement;
  std::string creative_id;
};

struct SessionData {
  std::map<std::string, int> events;  // event name -> count
  std::vector<AdData> ads_interstitial;
  std::vector<AdData> ads_rewarded;
  std::vector<AdData> ads_banner;
};

class AnalyticsManager final : public BaseManager {
  HS_COMPONENT(AnalyticsManager)
public:
  // Adds `amount` to the session's count for `key` (created at `amount`).
  void AddEvent(const std::string& key, int amount);
  void InterstitialShow() { AddEvent("interstitial_show", 1); }
  void InterstitialClick() { AddEvent("interstitial_click", 1); }
  void RewardedShow() { AddEvent("rewarded_show", 1); }
  void RewardedClick() { AddEvent("rewarded_click", 1); }
  void BannerShow() { AddEvent("banner_show", 1); }
  void BannerClick() { AddEvent("banner_click", 1); }

  SessionData& GetSession() { return session_; }

  void Awake() override;

  static void Reflect(engine::Reflector<AnalyticsManager>& r) { BaseManager::Reflect(r); }

private:
  SessionData session_;
};

}  // namespace game
