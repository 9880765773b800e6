#pragma once
// The records of session analytics, as the games API receives them: the JSON members are
// written in the order of the fields below (AnalyticsJson.cpp).
#include <map>
#include <optional>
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

// One level played in the session; `status` stays empty (null) while it runs.
struct GameData {
  int level = 0;
  float score = 0;
  std::optional<std::string> status;  // "WIN" or "LOSE"
  int playtime = 0;                   // milliseconds of game time
};

// What the attribution SDK knows of the install (filled by its adapter when the deferred
// deep-link answer arrives). Absent strings are written as null.
struct AttributionData {
  bool is_init = false;
  std::optional<std::string> advertising_id;
  std::optional<std::string> ad_network;
  std::optional<std::string> campaign_id;
  std::optional<std::string> campaign_name;
  std::optional<std::string> site_id;
  std::optional<std::string> referrer;
  std::optional<std::string> deferred_deeplink_url;
  bool is_attribution_link = false;  // the install came through the SDK's own tracking link
  bool is_first_session = false;
};

struct SessionData {
  std::string key;  // a random version-4 identifier, new for every session
  bool is_first = false;
  bool is_consent_flow_shown = false;
  int consent_flow_status = 0;
  int nb_start = 0;  // games started and not finished
  int nb_win = 0;
  int nb_lose = 0;
  int playtime = 0;  // milliseconds of game time
  int time_load = 0;
  int time_no_ads = 0;
  int time_ads = 0;
  int fps = 0;
  int fps_no_ads = 0;
  int fps_ads = 0;
  std::string app_tracking_status;
  std::string push_notif_status;
  std::optional<AttributionData> attribution;  // null without an attribution adapter
  std::string bundleID;
  std::string mmp;
  std::string mediation;
  std::string installerName;
  std::map<std::string, int> events;  // event name -> count
  std::vector<GameData> games;
  std::vector<std::string> inApps;  // always empty: the game sells nothing
  std::vector<AdData> ads_interstitial;
  std::vector<AdData> ads_rewarded;
  std::vector<AdData> ads_banner;
};

// The document sent at the end of a session.
struct AppData {
  std::string device_key;
  int device_platform = 2;
  std::string device_advertising_id;
  std::string device_model;
  std::string device_os_version;
  int device_memory_size = 0;  // megabytes
  int device_processor_count = 0;
  int device_processor_frequency = 0;  // MHz
  std::string device_processor_type;
  std::string game_key;
  std::string game_version;
  std::string game_ab_testing;
  std::string sdk_version;
  std::optional<SessionData> session;
};

}  // namespace game
