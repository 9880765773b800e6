#pragma once
// Session analytics: one record per play session (from start-up or the return to the
// foreground until the background or quit) with the games played, counters of ad events,
// the paid impressions, frame-rate and timing figures and the device's description. At the
// end of each session the whole document goes to the games API through the outbox, which
// keeps it until it has been received.
//
//   hub->analyticsManager->InterstitialShow();
//   hub->analyticsManager->AddImpression(sdk::AdFormat::Rewarded, impression);
#include "game/services/analytics/AnalyticsData.h"
#include "game/services/analytics/SessionOutbox.h"
#include "game/services/hub/BaseManager.h"
#include "game/services/sdk/AdTypes.h"

#include <chrono>
#include <optional>
#include <string>

namespace game {

class AnalyticsManager final : public BaseManager {
  HS_COMPONENT(AnalyticsManager)
public:
  static constexpr bool SHOW_DEBUG = false;
  static constexpr int TIME_LOAD_NB = 10;
  // How long quitting waits for the last document to reach the games API.
  static constexpr float kQuitWaitSeconds = 1.0f;

  // Opens a game record; one still open stays in the list without a status.
  void OnGameStarted(int level);
  // Closes the open game as "WIN" or "LOSE"; nothing when none is open.
  void OnGameFinished(bool win, float score);

  // Adds `amount` to the session's count for `key` (created at `amount`).
  void AddEvent(const std::string& key, int amount);
  // Keys 0 to 15 only: "custom_event_<key>".
  void AddCustomEvent(int key, int amount);
  void InterstitialShow() { AddEvent("interstitial_show", 1); }
  void InterstitialClick() { AddEvent("interstitial_click", 1); }
  void RewardedShow() { AddEvent("rewarded_show", 1); }
  void RewardedClick() { AddEvent("rewarded_click", 1); }
  void BannerShow() { AddEvent("banner_show", 1); }
  void BannerClick() { AddEvent("banner_click", 1); }
  // A paid impression, in the session's list for its format.
  void AddImpression(sdk::AdFormat format, AdData impression);

  // The current session, started when there is none.
  SessionData& GetSession();
  bool HasSession() const { return _appData.session.has_value(); }
  // Sends the session and drops it (background, quit).
  void SessionEnd();

  int GetPlaytime(float since) const;
  int GetFps() const;
  int GetFpsNoAds() const;
  int GetFpsAds() const;
  std::string GetMMP() const;
  static std::string CreateGUIDV4();
  std::string GetAppJson() const;
  std::string GetSessionJson() const;
  const AppData& appData() const { return _appData; }

  // Nearest integer, halves to the even neighbour (1.5 and 2.5 both give 2).
  static int RoundHalfEven(double value);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  static void Reflect(engine::Reflector<AnalyticsManager>& r) { BaseManager::Reflect(r); }

private:
  void BuildAppData();
  void FillSessionEnd(AppData& app) const;
  // The running session as it would be sent now, kept in the store in case the run dies.
  void KeepOpenSession();
  // Documents may leave the device (CurrentConsent); refused: the player said no.
  bool AnalyticsAllowed() const;
  bool AnalyticsRefused() const;
  void Changed() const;
  float Now() const;

  bool _onStart = false;
  AppData _appData;
  bool gameOpen_ = false;  // the last game of the session is running
  // The level that was running when the last session ended in the background.
  std::optional<int> carriedLevel_;
  bool inBackground_ = false;
  bool skipNextFrame_ = false;
  float _gamePlaytime = 0;
  float _sessionPlaytime = 0;
  // Sums of frame times in double: a float stops growing by a frame's time after a few
  // hours of play, and 10 frames of 0.15 s must make 1.5 s, not 1.4999999.
  double _timeLoad = 0;
  int _timeNb = 0;
  double _fpsNoAdsTime = 0;
  int _fpsNoAdsNb = 0;
  double _fpsAdsTime = 0;
  int _fpsAdsNb = 0;
  std::chrono::system_clock::time_point pauseTime;
  SessionOutbox outbox_;
};

}  // namespace game
