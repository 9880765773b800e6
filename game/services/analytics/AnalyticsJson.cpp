#include "game/services/analytics/AnalyticsJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace game {
namespace {

// A float as the double whose shortest text is the float's own (0.006f as 0.006, not as
// 0.006000000052154064).
double Decimal(float value) {
  if (!std::isfinite(value)) return 0;  // JSON has no such number; an SDK's NaN is nothing paid
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

engine::Json OrNull(const std::optional<std::string>& text) { return text ? engine::Json(*text) : engine::Json(); }

engine::Json ToJson(const std::string& text) { return text; }

template <class T> engine::Json Array(const std::vector<T>& items) {
  engine::Json out = engine::Json::array();
  for (const T& item : items) out.push_back(ToJson(item));
  return out;
}

}  // namespace

engine::Json ToJson(const AdData& ad) {
  return {{"revenue", Decimal(ad.revenue)},      {"country_code", ad.country_code},
          {"network_name", ad.network_name},     {"ad_unit_id", ad.ad_unit_id},
          {"network_placement", ad.network_placement}, {"placement", ad.placement},
          {"creative_id", ad.creative_id}};
}

engine::Json ToJson(const GameData& game) {
  return {{"level", game.level}, {"score", Decimal(game.score)}, {"status", OrNull(game.status)},
          {"playtime", game.playtime}};
}

engine::Json ToJson(const AttributionData& d) {
  return {{"is_init", d.is_init},
          {"advertising_id", OrNull(d.advertising_id)},
          {"ad_network", OrNull(d.ad_network)},
          {"campaign_id", OrNull(d.campaign_id)},
          {"campaign_name", OrNull(d.campaign_name)},
          {"site_id", OrNull(d.site_id)},
          {"referrer", OrNull(d.referrer)},
          {"deferred_deeplink_url", OrNull(d.deferred_deeplink_url)},
          {"is_attribution_link", d.is_attribution_link},
          {"is_first_session", d.is_first_session}};
}

engine::Json ToJson(const SessionData& s) {
  engine::Json events = engine::Json::object();
  for (const auto& [name, count] : s.events) events[name] = count;
  return {{"key", s.key},
          {"is_first", s.is_first},
          {"is_consent_flow_shown", s.is_consent_flow_shown},
          {"consent_flow_status", s.consent_flow_status},
          {"nb_start", s.nb_start},
          {"nb_win", s.nb_win},
          {"nb_lose", s.nb_lose},
          {"playtime", s.playtime},
          {"time_load", s.time_load},
          {"time_no_ads", s.time_no_ads},
          {"time_ads", s.time_ads},
          {"fps", s.fps},
          {"fps_no_ads", s.fps_no_ads},
          {"fps_ads", s.fps_ads},
          {"app_tracking_status", s.app_tracking_status},
          {"push_notif_status", s.push_notif_status},
          {"attribution", s.attribution ? ToJson(*s.attribution) : engine::Json()},
          {"bundleID", s.bundleID},
          {"mmp", s.mmp},
          {"mediation", s.mediation},
          {"installerName", s.installerName},
          {"events", std::move(events)},
          {"games", Array(s.games)},
          {"inApps", Array(s.inApps)},
          {"ads_interstitial", Array(s.ads_interstitial)},
          {"ads_rewarded", Array(s.ads_rewarded)},
          {"ads_banner", Array(s.ads_banner)}};
}

engine::Json ToJson(const AppData& a) {
  return {{"device_key", a.device_key},
          {"device_platform", a.device_platform},
          {"device_advertising_id", a.device_advertising_id},
          {"device_model", a.device_model},
          {"device_os_version", a.device_os_version},
          {"device_memory_size", a.device_memory_size},
          {"device_processor_count", a.device_processor_count},
          {"device_processor_frequency", a.device_processor_frequency},
          {"device_processor_type", a.device_processor_type},
          {"game_key", a.game_key},
          {"game_version", a.game_version},
          {"game_ab_testing", a.game_ab_testing},
          {"sdk_version", a.sdk_version},
          {"session", a.session ? ToJson(*a.session) : engine::Json()}};
}

}  // namespace game
