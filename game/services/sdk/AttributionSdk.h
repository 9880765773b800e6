#pragma once
// Stand-in for the attribution SDK: an instance obtained for an API key, a customer user
// id, a connection, named events and the opt-in/opt-out answer. Events sent before the SDK
// is started and connected, or while the user has opted out, are dropped with a log line,
// as the real service would never see them. The deferred deep link is answered a frame
// after it is asked for, from what the SDK was told of the install (an organic install by
// default, first-session when its event file was new); impression revenues of the
// ad-mediation SDK it is subscribed to are logged as "ad_revenue" events.
#include "engine/core/System.h"
#include "game/services/sdk/EventLog.h"

#include <functional>
#include <memory>
#include <map>
#include <vector>

namespace engine {
class Engine;
}

namespace game::sdk {

class AdMediation;

class AttributionSdk final : public engine::System {
public:
  static constexpr const char* kFileName = "attribution-events.jsonl";
  // The SDK's name, as reports about a session give it.
  static constexpr const char* kName = "attribution";
  using DeepLinkData = std::map<std::string, std::string>;

  explicit AttributionSdk(std::filesystem::path file = {});

  // The engine's instance, added in memory-only form (with a warning) when the app set none.
  static AttributionSdk& Of(engine::Engine& engine);

  void Start(std::string apiKey);
  void SetCustomerUserId(std::string id) { customerUserId_ = std::move(id); }
  void Connect();
  void SendEvent(std::string_view name);
  // The callback gets the install's attribution on a later frame (once connected).
  void GetDeferredDeepLink(std::function<void(const DeepLinkData&)> callback);
  // What the deep link answers; tests and tools stand in for a campaign's install.
  void SetInstallAttribution(DeepLinkData data) { installData_ = std::move(data); }
  void SubscribeToAdRevenue(AdMediation& mediation);
  void OptIn() { optedOut_ = false; }
  void OptOut() { optedOut_ = true; }

  bool started() const { return started_; }
  bool connected() const { return connected_; }
  bool optedOut() const { return optedOut_; }
  const std::string& customerUserId() const { return customerUserId_; }
  const std::deque<RecordedEvent>& events() const { return log_.events(); }

  void BeforeUpdate() override;

private:
  bool firstSession_;  // the event file was new: no earlier run of this install
  EventLog log_;
  DeepLinkData installData_;
  std::vector<std::function<void(const DeepLinkData&)>> deepLinkCallbacks_;
  // Listeners on the mediation SDK's events check this first: either room may go first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool subscribed_ = false;
  std::string apiKey_;
  std::string customerUserId_;
  bool started_ = false;
  bool connected_ = false;
  bool optedOut_ = false;
};

}  // namespace game::sdk
