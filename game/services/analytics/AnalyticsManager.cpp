#include "game/services/analytics/AnalyticsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "game/services/analytics/ABTestingManager.h"
#include "game/services/analytics/AdActivity.h"
#include "game/services/analytics/AnalyticsJson.h"
#include "game/services/analytics/Consent.h"
#include "game/services/analytics/AttributionAdapter.h"
#include "game/services/analytics/RequestManager.h"
#include "game/services/hub/MmpManager.h"
#include "game/services/hub/QVConfig.h"
#include "game/services/hub/QVDataManager.h"
#include "game/services/hub/QVManager.h"
#include "game/services/sdk/AdMediation.h"
#include "game/services/sdk/AttributionSdk.h"

#include <cctype>
#include <cmath>
#include <random>

namespace game {

HS_REGISTER_COMPONENT(AnalyticsManager, -15)

namespace {

std::string UpperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

int Rate(int frames, double seconds) {
  if (frames <= 0 || seconds <= 0) return 0;
  return AnalyticsManager::RoundHalfEven(static_cast<double>(frames) / seconds);
}

}  // namespace

void AnalyticsManager::Awake() {
  QVManager* hub = qvManager();
  if (!hub) {
    engine::Log::Warning("[Analytics] no services hub is awake to register with");
    return;
  }
  hub->analyticsManager = this;
  hub->onGameStarted.AddListener(this, [this](int level) { OnGameStarted(level); });
  hub->onGameFinished.AddListener(this, [this](bool win, float score) { OnGameFinished(win, score); });
}

void AnalyticsManager::Start() {
  BuildAppData();
  GetSession();
  _onStart = true;
  outbox_.SetPermission([this] { return AnalyticsAllowed(); });
  outbox_.SendBacklog();
}

float AnalyticsManager::Now() const { return engine().clock().time(); }

int AnalyticsManager::RoundHalfEven(double value) {
  const double floor = std::floor(value);
  const double fraction = value - floor;
  double rounded = fraction > 0.5 ? floor + 1 : fraction < 0.5 ? floor : (std::fmod(floor, 2.0) == 0 ? floor : floor + 1);
  return static_cast<int>(rounded);
}

int AnalyticsManager::GetPlaytime(float since) const {
  return static_cast<int>((Now() - since) * 1000.0f);  // truncated
}

int AnalyticsManager::GetFps() const { return Rate(_fpsAdsNb + _fpsNoAdsNb, _fpsAdsTime + _fpsNoAdsTime); }
int AnalyticsManager::GetFpsNoAds() const { return Rate(_fpsNoAdsNb, _fpsNoAdsTime); }
int AnalyticsManager::GetFpsAds() const { return Rate(_fpsAdsNb, _fpsAdsTime); }

std::string AnalyticsManager::GetMMP() const {
  QVManager* hub = qvManager();
  const bool on = hub ? hub->config().MmpAttribution : QVConfig::Defaults()->MmpAttribution;
  return on ? UpperCase(sdk::AttributionSdk::kName) : "";
}

std::string AnalyticsManager::CreateGUIDV4() {
  // Drawn from the system's source each time (once a session): a generator kept in the
  // process would repeat its keys in a forked copy of it.
  std::random_device random;
  const auto draw64 = [&random] { return (static_cast<uint64_t>(random()) << 32) | random(); };
  uint64_t high = draw64(), low = draw64();
  high = (high & ~0xF000ull) | 0x4000ull;                          // version 4
  low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;     // variant 10
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
  return text;
}

void AnalyticsManager::BuildAppData() {
  QVManager* hub = qvManager();
  const QVConfig& cfg = hub ? hub->config() : *QVConfig::Defaults();
  _appData.device_key = cfg.deviceKey();
  _appData.device_platform = RequestManager::GetDevicePlatform();
  _appData.device_advertising_id = hub && hub->dataManager ? hub->dataManager->GetAdvertisingId() : "";
  _appData.device_model = engine::Device::model();
  _appData.device_os_version = engine::Device::osVersion();
  _appData.device_memory_size = engine::Device::memoryMegabytes();
  _appData.device_processor_count = engine::Device::processorCount();
  _appData.device_processor_frequency = engine::Device::processorFrequencyMhz();
  _appData.device_processor_type = engine::Device::processorType();
  _appData.game_key = cfg.gameQvId;
  _appData.game_version = engine::Device::appVersion();
  _appData.game_ab_testing = hub && hub->abTestingManager ? hub->abTestingManager->GetPlayerSample() : "";
  _appData.sdk_version = QVConfig::VERSION;
}

SessionData& AnalyticsManager::GetSession() {
  QVManager* hub = qvManager();
  if (!_appData.session) {
    SessionData& s = _appData.session.emplace();
    _sessionPlaytime = Now();
    s.key = CreateGUIDV4();
    s.bundleID = hub ? hub->config().GetAndroidId() : QVConfig::kApplicationId;
    s.mmp = GetMMP();
    s.mediation = UpperCase(sdk::AdMediation::kName);
    s.installerName = engine::Device::installerName();
    if (carriedLevel_) {
      // The level running when the last session ended goes on in this one.
      GameData game;
      game.level = *carriedLevel_;
      s.games.push_back(std::move(game));
      s.nb_start += 1;
      _gamePlaytime = Now();
      gameOpen_ = true;
      carriedLevel_.reset();
    }
  }
  SessionData& s = *_appData.session;
  auto* adapter = hub && hub->mmpManager ? dynamic_cast<AttributionAdapter*>(hub->mmpManager->attributionAdapter.get()) : nullptr;
  if (adapter) s.attribution = adapter->data();
  else s.attribution.reset();
  return s;
}

void AnalyticsManager::Changed() const {
  if (SHOW_DEBUG) engine::Log::Info("DebugSession ", GetSessionJson());
}

void AnalyticsManager::AddEvent(const std::string& key, int amount) {
  GetSession().events[key] += amount;
  Changed();
}

void AnalyticsManager::AddImpression(sdk::AdFormat format, AdData impression) {
  if (!std::isfinite(impression.revenue)) {
    engine::Log::Warning("[Analytics] an impression of ", impression.network_name, " paid no number; recorded as 0");
    impression.revenue = 0;
  }
  SessionData& s = GetSession();
  auto& list = format == sdk::AdFormat::Interstitial ? s.ads_interstitial
               : format == sdk::AdFormat::Rewarded   ? s.ads_rewarded
                                                     : s.ads_banner;
  list.push_back(std::move(impression));
}

void AnalyticsManager::AddCustomEvent(int key, int amount) {
  if (key < 0 || key > 15) return;
  AddEvent("custom_event_" + std::to_string(key), amount);
}

void AnalyticsManager::OnGameStarted(int level) {
  SessionData& s = GetSession();
  if (gameOpen_ && !s.games.empty()) s.games.back().playtime = GetPlaytime(_gamePlaytime);
  GameData game;
  game.level = level;
  s.games.push_back(std::move(game));
  _gamePlaytime = Now();
  gameOpen_ = true;
  s.nb_start += 1;
  Changed();
}

void AnalyticsManager::OnGameFinished(bool win, float score) {
  if (!gameOpen_ && !carriedLevel_) return;
  SessionData& s = GetSession();
  if (!gameOpen_ || s.games.empty()) return;
  GameData& game = s.games.back();
  game.score = score;
  game.playtime = GetPlaytime(_gamePlaytime);
  s.nb_start -= 1;
  game.status = win ? "WIN" : "LOSE";
  (win ? s.nb_win : s.nb_lose) += 1;
  gameOpen_ = false;
  Changed();
  KeepOpenSession();
}

bool AnalyticsManager::AnalyticsAllowed() const {
  QVManager* hub = qvManager();
  return !hub || CurrentConsent(*hub).analytics;
}

bool AnalyticsManager::AnalyticsRefused() const {
  QVManager* hub = qvManager();
  return hub && hub->dataManager && hub->dataManager->GetGdprAnswered() && !hub->dataManager->GetGdprAnalytics();
}

void AnalyticsManager::KeepOpenSession() {
  if (!_appData.session || AnalyticsRefused()) return;
  AppData snapshot = _appData;
  FillSessionEnd(snapshot);
  outbox_.KeepOpen(snapshot.session->key, engine::DumpJson(ToJson(snapshot)));
}

void AnalyticsManager::Update() {
  // Frames that run in the background (a desktop window without focus) are no play, and
  // the first frame after the return may span the time away.
  if (inBackground_) return;
  if (skipNextFrame_) {
    skipNextFrame_ = false;
    return;
  }
  const double dt = engine().clock().unscaledDeltaTime();
  if (_timeNb < TIME_LOAD_NB) {
    _timeLoad += dt;
    ++_timeNb;
    return;
  }
  QVManager* hub = qvManager();
  const AdActivity* ads = hub ? QVManager::As<const AdActivity>(hub->adsManager) : nullptr;
  const bool adOnScreen = ads && ads->IsInterstitialOrRewardedVisible();
  if (adOnScreen) {
    _fpsAdsTime += dt;
    ++_fpsAdsNb;
  } else {
    _fpsNoAdsTime += dt;
    ++_fpsNoAdsNb;
  }
}

void AnalyticsManager::FillSessionEnd(AppData& app) const {
  SessionData& s = *app.session;
  QVManager* hub = qvManager();
  app.device_advertising_id = hub && hub->dataManager ? hub->dataManager->GetAdvertisingId() : "";
  s.is_first = hub && hub->IsFirstTimeAppLaunched();
  // The consent flow of the mediation SDK shows where its dialog applies.
  const AdActivity* ads = hub ? QVManager::As<const AdActivity>(hub->adsManager) : nullptr;
  const auto consent = ads ? ads->consentDialogState() : sdk::ConsentDialogState::Unknown;
  s.is_consent_flow_shown = consent == sdk::ConsentDialogState::Applies;
  s.consent_flow_status = static_cast<int>(consent);
  s.playtime = GetPlaytime(_sessionPlaytime);
  s.time_load = RoundHalfEven(_timeLoad);
  s.time_ads = RoundHalfEven(_fpsAdsTime);
  s.time_no_ads = RoundHalfEven(_fpsNoAdsTime);
  s.fps = GetFps();
  s.fps_ads = GetFpsAds();
  s.fps_no_ads = GetFpsNoAds();
  s.app_tracking_status = "";
  s.push_notif_status = "";
  if (!s.games.empty() && gameOpen_) s.games.back().playtime = GetPlaytime(_gamePlaytime);
}

void AnalyticsManager::SessionEnd() {
  if (!_appData.session) return;
  SessionData& s = GetSession();
  if (AnalyticsRefused()) {
    // The player refused analytics: the session leaves no trace, on the device or off it.
    engine::Log::Info("[Analytics] analytics consent refused: session ", s.key, " is dropped");
    outbox_.DropOpen();
  } else {
    FillSessionEnd(_appData);
    outbox_.Send(s.key, GetAppJson());
  }
  _appData.session.reset();
  gameOpen_ = false;
}

void AnalyticsManager::OnApplicationPause(bool paused) {
  if (!_onStart) return;
  if (paused) {
    if (inBackground_) return;
    inBackground_ = true;
    if (gameOpen_ && _appData.session && !_appData.session->games.empty())
      carriedLevel_ = _appData.session->games.back().level;
    SessionEnd();
    pauseTime = std::chrono::system_clock::now();
    return;
  }
  if (!inBackground_) return;  // a return without a departure: nothing to restart
  inBackground_ = false;
  // No frame counted while away (see Update), nor the first one back.
  skipNextFrame_ = true;
  GetSession();
  outbox_.SendBacklog();
}

void AnalyticsManager::OnApplicationQuit() {
  BaseManager::OnApplicationQuit();
  SessionEnd();
  // The documents are kept already; what the quit wait does not deliver goes next start.
  // Each answer within the wait sends the next one that waits.
  if (QVManager* hub = qvManager(); hub && hub->requestManager) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<float>(kQuitWaitSeconds);
    do {
      const float left = std::chrono::duration<float>(deadline - Clock::now()).count();
      hub->requestManager->FinishPending(std::max(0.0f, left));
    } while (hub->requestManager->pendingCount() > 0 && Clock::now() < deadline);
  }
  outbox_.Stop();
}

std::string AnalyticsManager::GetAppJson() const { return engine::DumpJson(ToJson(_appData)); }

std::string AnalyticsManager::GetSessionJson() const {
  return _appData.session ? engine::DumpJson(ToJson(*_appData.session)) : "null";
}

}  // namespace game
