#include "game/services/analytics/RequestManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/HttpClient.h"
#include "game/services/analytics/ABTestingManager.h"
#include "game/services/hub/QVConfig.h"
#include "game/services/hub/QVDataManager.h"
#include "game/services/hub/QVManager.h"

namespace game {

HS_REGISTER_COMPONENT(RequestManager, -15)

namespace {

std::string& BaseOverride() {
  static std::string url;
  return url;
}

constexpr const char* kTag = "[Requests] ";

}  // namespace

void RequestManager::SetBaseUrlOverride(std::string url) { BaseOverride() = std::move(url); }

void RequestManager::Awake() {
  if (QVManager* hub = qvManager()) hub->requestManager = this;
  else engine::Log::Warning(kTag, "no services hub is awake to register with");
}

void RequestManager::Start() {
  const std::string id = engine::Device::advertisingId();
  QVManager* hub = qvManager();
  if (!id.empty() && hub && hub->dataManager) hub->dataManager->SetAdvertisingId(id);
}

bool RequestManager::LogsOn() const {
  QVManager* hub = qvManager();
  return hub && (static_cast<int32_t>(hub->config().activeLogs) & static_cast<int32_t>(QVLogCategories::Requests));
}

std::string RequestManager::BaseUrl() const {
  std::string base = BaseOverride();
  if (base.empty()) {
    const QVConfig& cfg = qvManager() ? qvManager()->config() : *QVConfig::Defaults();
    base = DEV_MODE ? cfg.ApiDevUrl : cfg.ApiUrl;
  }
  if (!base.empty() && base.back() != '/') base.push_back('/');
  return base;
}

std::string RequestManager::GetUrlEmpty(std::string_view path) const {
  return BaseUrl() + std::to_string(VERSION) + "/" + std::string(path);
}

std::string RequestManager::QueryPair(std::string_view name, std::string_view value) {
  // Appended piece by piece: GCC 12 at -O3 misreads `"&" + std::string(...)` as an
  // overlapping copy (-Wrestrict).
  std::string pair = "&";
  pair.append(name).append("=").append(engine::HttpClient::EscapeQueryValue(value));
  return pair;
}

std::string RequestManager::GetUrl(std::string_view path, std::string_view gets) const {
  return GetUrlEmpty(path) + "?" + QueryPair("game_key", GetGameKey()) + QueryPair("game_version", GetGameVersion()) +
         QueryPair("game_ab_testing", GetGameAbTesting()) +
         QueryPair("device_platform", std::to_string(GetDevicePlatform())) + QueryPair("device_key", GetDeviceKey()) +
         QueryPair("device_advertising_id", GetAdvertisingId()) + std::string(gets);
}

std::string RequestManager::GetGameKey() const { return qvManager() ? qvManager()->config().gameQvId : ""; }
std::string RequestManager::GetGameVersion() const { return engine::Device::appVersion(); }
std::string RequestManager::GetGameAbTesting() const {
  QVManager* hub = qvManager();
  return hub && hub->abTestingManager ? hub->abTestingManager->GetPlayerSample() : "";
}
std::string RequestManager::GetDeviceKey() const { return qvManager() ? qvManager()->config().deviceKey() : ""; }
std::string RequestManager::GetAdvertisingId() const {
  QVManager* hub = qvManager();
  return hub && hub->dataManager ? hub->dataManager->GetAdvertisingId() : "";
}

engine::HttpClient* RequestManager::http() const { return engine().GetSystem<engine::HttpClient>(); }

RequestManager::ReplyCallback RequestManager::TextOnly(Callback action) {
  if (!action) return {};
  return [action = std::move(action)](const Reply& reply) { action(reply.text); };
}

void RequestManager::SendGet(const std::string& uri, Callback action) {
  Send("GET", uri, nullptr, TextOnly(std::move(action)));
}

void RequestManager::SendPost(const std::string& uri, const std::string& data, Callback action) {
  Send("POST", uri, &data, TextOnly(std::move(action)));
}

void RequestManager::Post(const std::string& uri, const std::string& data, ReplyCallback action) {
  Send("POST", uri, &data, std::move(action));
}

void RequestManager::Send(const char* type, const std::string& uri, const std::string* body, ReplyCallback action) {
  Pending pending{type, uri, 0, std::move(action)};
  if (engine::HttpClient* client = http()) {
    engine::HttpClient::Request request;
    request.url = uri;
    if (body) {
      request.method = engine::HttpClient::Method::Post;
      request.body = *body;
      request.contentType = "application/json";
    }
    pending.transfer = client->Start(std::move(request));
  }
  if (LogsOn()) {
    if (body) engine::Log::Info(kTag, "[POST] ", uri, " = ", *body);
    else engine::Log::Info(kTag, "[GET] ", uri);
  }
  _requests.emplace(nextRequest_++, std::move(pending));
}

void RequestManager::Update() {
  if (_requests.empty()) return;
  engine::HttpClient* client = http();
  for (auto it = _requests.begin(); it != _requests.end(); ++it) {
    if (it->second.transfer != 0 && client && !client->IsDone(it->second.transfer)) continue;
    Complete(it);
    return;  // one per frame
  }
}

void RequestManager::Complete(std::map<uint64_t, Pending>::iterator it) {
  Pending pending = std::move(it->second);
  _requests.erase(it);
  engine::HttpClient* client = http();
  engine::HttpClient::Result result;
  if (pending.transfer != 0 && client) result = client->Take(pending.transfer);
  else result.error = "no HTTP client in this run";
  if (!result.ok) {
    if (LogsOn()) engine::Log::Info(kTag, "[", pending.type, "][ERROR] ", pending.url, " ", result.error);
    if (pending.callback) pending.callback({std::nullopt, result.status});
    return;
  }
  if (pending.callback) pending.callback({std::move(result.body), result.status});
}

void RequestManager::FinishPending(float seconds) {
  if (_requests.empty()) return;
  engine::HttpClient* client = http();
  if (client) client->WaitAll(seconds);
  // Callbacks may start new requests; those wait for no one.
  std::map<uint64_t, Pending> waiting;
  waiting.swap(_requests);
  for (auto& [id, pending] : waiting) {
    if (pending.transfer != 0 && client && !client->IsDone(pending.transfer)) {
      client->Cancel(pending.transfer);
      if (LogsOn()) engine::Log::Info(kTag, "[", pending.type, "][ERROR] ", pending.url, " no answer in time");
      continue;
    }
    _requests.emplace(id, std::move(pending));
    Complete(_requests.find(id));
  }
}

}  // namespace game
