#pragma once
// The services layer's own persistent store: launch and game counters, the sound, music
// and vibration switches, language, consent answers, A/B sample, advertising id, watched-ad
// and level counters, the first-start time and the small-revenue accumulator. Every call
// reads or writes the preference store at once. Counters report their milestones to the
// attribution and analytics services, each once per install.
#include "game/services/hub/BaseManager.h"
#include "game/services/hub/ScopedPreferences.h"

#include <array>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace game {

class QVDataManager final : public BaseManager {
  HS_COMPONENT(QVDataManager)
public:
  static constexpr const char* PLAYER_LAUNCH_COUNT = "QV_PLAYER_LAUNCH_COUNT";
  static constexpr const char* PLAYER_GAME_COUNT = "QV_PLAYER_GAME_COUNT";
  static constexpr const char* ADVERTISING_ID = "ADVERTISING_ID";
  static constexpr const char* IOS_CONSENT_SHOWN = "IOS_CONSENT_SHOWN";
  static constexpr const char* VIBRATION = "VIBRATION";
  static constexpr const char* SOUNDEFFECT = "SOUNDEFFECT";
  static constexpr const char* SOUNDMUSIC = "SOUNDMUSIC";
  static constexpr const char* AB_PLAYER_SAMPLE = "QV_PLAYER_SAMPLE";
  static constexpr const char* ZIRURAZ_REVENUE = "ZIRURAZ_REVENUE";
  static constexpr const char* LANGUAGE = "LANGUAGE";
  static constexpr const char* GDPR_ADS = "GDPR_ADS";
  static constexpr const char* GDPR_ANALYTICS = "GDPR_ANALYTICS";
  // The player has answered the consent prompt (the two answers above are theirs).
  static constexpr const char* GDPR_ANSWERED = "GDPR_ANSWERED";
  static constexpr const char* INTERSTITIALS_NB = "INTERSTITIALS_NB";
  static constexpr const char* REWARDEDS_NB = "REWARDEDS_NB";
  static constexpr const char* TIMESTAMP = "TIMESTAMP";
  static constexpr const char* LEVEL_PLAYED = "LEVEL_PLAYED";
  static constexpr const char* LEVEL_WON = "LEVEL_WON";

  static constexpr int DEFAULT_VIBRATION = 1;
  static constexpr int DEFAULT_SOUNDEFFECT = 1;
  static constexpr int DEFAULT_SOUNDMUSIC = 1;

  // Counter values that are reported, ascending.
  const std::array<int, 3> _interstitialsWatchedMilestones{10, 15, 20};
  const std::array<int, 3> _rewardedsWatchedMilestones{2, 5, 7};
  const std::array<int, 5> _levelPlayedMilestones{1, 5, 10, 20, 50};
  const std::array<int, 17> _levelsReachedMilestones{3, 5, 7, 10, 15, 20, 25, 30, 40, 50, 100,
                                                     150, 200, 250, 300, 400, 500};

  QVDataManager() : prefs_("", 1) {}

  int GetPlayerLaunchCount() const { return prefs_.GetInt(PLAYER_LAUNCH_COUNT, 0); }
  void SetPlayerLaunchCount(int amount) { prefs_.SetInt(PLAYER_LAUNCH_COUNT, amount); }
  void IncrementPlayerLaunchCount() { SetPlayerLaunchCount(GetPlayerLaunchCount() + 1); }

  int GetPlayerGameCount() const { return prefs_.GetInt(PLAYER_GAME_COUNT, 0); }
  void SetPlayerGameCount(int amount) { prefs_.SetInt(PLAYER_GAME_COUNT, amount); }
  void IncrementPlayerGameCount() { SetPlayerGameCount(GetPlayerGameCount() + 1); }

  std::string GetAdvertisingId() const { return prefs_.GetString(ADVERTISING_ID, ""); }
  void SetAdvertisingId(std::string_view id) { prefs_.SetString(ADVERTISING_ID, id); }

  bool GetIosConsentFlowShown() const { return prefs_.GetBool(IOS_CONSENT_SHOWN, false); }
  void SetIosConsentFlowShown() { prefs_.SetBool(IOS_CONSENT_SHOWN, true); }

  // A switch is on exactly when its stored value is 1.
  bool GetVibration() const { return prefs_.GetInt(VIBRATION, DEFAULT_VIBRATION) == 1; }
  void SetVibration(bool enable) { prefs_.SetBool(VIBRATION, enable); }
  void ToggleVibration() { SetVibration(!GetVibration()); }
  bool GetSoundEffect() const { return prefs_.GetInt(SOUNDEFFECT, DEFAULT_SOUNDEFFECT) == 1; }
  void SetSoundEffect(bool enable) { prefs_.SetBool(SOUNDEFFECT, enable); }
  void ToggleSoundEffect() { SetSoundEffect(!GetSoundEffect()); }
  bool GetSoundMusic() const { return prefs_.GetInt(SOUNDMUSIC, DEFAULT_SOUNDMUSIC) == 1; }
  void SetSoundMusic(bool enable) { prefs_.SetBool(SOUNDMUSIC, enable); }
  void ToggleSoundMusic() { SetSoundMusic(!GetSoundMusic()); }

  std::string GetPlayerSample() const { return prefs_.GetString(AB_PLAYER_SAMPLE, ""); }
  void SetPlayerSample(std::string_view sample) { prefs_.SetString(AB_PLAYER_SAMPLE, sample); }
  bool HasPlayerSample() const { return prefs_.HasKey(AB_PLAYER_SAMPLE); }
  void DeletePlayerSample() { prefs_.DeleteKey(AB_PLAYER_SAMPLE); }

  // Revenues too small to report yet, keyed by format, network and country.
  std::map<std::string, double> GetZirUrazRevenue() const {
    return prefs_.GetObject<std::map<std::string, double>>(ZIRURAZ_REVENUE, "{}");
  }
  void SetZirUrazRevenue(const std::map<std::string, double>& dict) { prefs_.SetObject(ZIRURAZ_REVENUE, dict); }

  std::string GetLanguage() const { return prefs_.GetString(LANGUAGE, "EN"); }
  void SetLanguage(std::string_view lang) { prefs_.SetString(LANGUAGE, lang); }
  bool HasLanguage() const { return prefs_.HasKey(LANGUAGE); }

  bool GetGdprAds() const { return prefs_.GetBool(GDPR_ADS, true); }
  void SetGdprAds(bool consent) { prefs_.SetBool(GDPR_ADS, consent); }
  bool GetGdprAnalytics() const { return prefs_.GetBool(GDPR_ANALYTICS, true); }
  void SetGdprAnalytics(bool analytics) { prefs_.SetBool(GDPR_ANALYTICS, analytics); }
  bool GetGdprAnswered() const { return prefs_.GetBool(GDPR_ANSWERED, false); }
  void SetGdprAnswered() { prefs_.SetBool(GDPR_ANSWERED, true); }

  int GetInterstitialsNb() const { return prefs_.GetInt(INTERSTITIALS_NB, 0); }
  void IncrementInterstitialsNb();
  int GetRewardedsNb() const { return prefs_.GetInt(REWARDEDS_NB, 0); }
  void IncrementRewardedsNb();

  int GetLevelPlayed() const { return prefs_.GetInt(LEVEL_PLAYED, 0); }
  int GetLevelWon() const { return prefs_.GetInt(LEVEL_WON, 0); }
  // Counts a finished level (and a won one) and reports their milestones.
  void IncrementLevelPlayed(bool win);

  // Unix time in whole seconds.
  static int GetTimestamp();
  // Seconds since the first start of the application.
  int GetDiffTimestamp() const { return GetTimestamp() - prefs_.GetInt(TIMESTAMP, 0); }

  // At the first milestone equal to `value`, sends the attribution event "<value><endString>"
  // and the analytics event "qv_<value><endString>".
  void CheckMmpEvent(int value, std::span<const int> milestones, std::string_view endString);

  void Awake() override;

  static void Reflect(engine::Reflector<QVDataManager>& r) { BaseManager::Reflect(r); }

private:
  int Increment(const char* key);
  void LogAnalyticsEvent(std::string_view name);

  ScopedPreferences prefs_;
};

}  // namespace game
