#pragma once
// The services layer's web requests to the publisher's games API, over the engine's HTTP
// client: GET and POST with a completion callback, advanced every frame without waiting;
// at most one request completes per frame, in the order they were started.
//
//   requests.SendPost(requests.GetUrlEmpty("analytics/session"), json, [](const auto& answer) {
//     if (!answer) ...;  // no answer: a network or HTTP error
//   });
//
// The base address is a setting of the configuration (ApiUrl, or ApiDevUrl in DEV_MODE); the
// command line may point it elsewhere (--api-url, a local receiver). Query values are
// percent-encoded, so an identifier holding "&" or "#" cannot change the request.
#include "game/services/hub/BaseManager.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class HttpClient;
}

namespace game {

class RequestManager final : public BaseManager {
  HS_COMPONENT(RequestManager)
public:
  static constexpr int VERSION = 6;
  static constexpr bool DEV_MODE = false;
  // The answer's text, or nothing on any network or HTTP error.
  using Callback = std::function<void(const std::optional<std::string>& response)>;
  // The answer with its HTTP status, for a caller that tells a refusal from a failure.
  struct Reply {
    std::optional<std::string> text;  // nothing on any network or HTTP error
    long status = 0;                  // 0 when no answer came
  };
  using ReplyCallback = std::function<void(const Reply& reply)>;

  // Replaces the configuration's base address for the run ("" gives it back).
  static void SetBaseUrlOverride(std::string url);
  std::string BaseUrl() const;

  // The base address, the decimal VERSION, "/" and `path`.
  std::string GetUrlEmpty(std::string_view path) const;
  // GetUrlEmpty(path), then "?" and the pairs game_key, game_version, game_ab_testing,
  // device_platform, device_key and device_advertising_id (each behind "&", values
  // percent-encoded), then `gets` as given (build its pairs with QueryPair).
  std::string GetUrl(std::string_view path, std::string_view gets = {}) const;
  // "&name=value" with the value percent-encoded.
  static std::string QueryPair(std::string_view name, std::string_view value);

  void SendGet(const std::string& uri, Callback action = {});
  void SendPost(const std::string& uri, const std::string& data, Callback action = {});
  // SendPost whose callback also hears the HTTP status.
  void Post(const std::string& uri, const std::string& data, ReplyCallback action);
  size_t pendingCount() const { return _requests.size(); }
  // The last moments of a run: waits at most `seconds` for the requests in flight, then
  // completes every one that is done; the others are dropped unanswered.
  void FinishPending(float seconds);

  std::string GetGameKey() const;
  std::string GetGameVersion() const;
  std::string GetGameAbTesting() const;
  static int GetDevicePlatform() { return 2; }
  std::string GetDeviceKey() const;
  std::string GetAdvertisingId() const;

  void Awake() override;
  void Start() override;
  void Update() override;

  static void Reflect(engine::Reflector<RequestManager>& r) { BaseManager::Reflect(r); }

private:
  struct Pending {
    const char* type;        // "GET" or "POST"
    std::string url;
    uint64_t transfer = 0;   // the HTTP client's id; 0 when it never started
    ReplyCallback callback;
  };
  engine::HttpClient* http() const;
  void Send(const char* type, const std::string& uri, const std::string* body, ReplyCallback action);
  static ReplyCallback TextOnly(Callback action);
  // Runs the callback of a done request and forgets it.
  void Complete(std::map<uint64_t, Pending>::iterator it);
  bool LogsOn() const;

  std::map<uint64_t, Pending> _requests;  // by start order
  uint64_t nextRequest_ = 1;
};

}  // namespace game
