#pragma once
// Stand-in for the attribution SDK: an instance obtained for an API key, a customer user
// id, a connection, named events and the opt-in/opt-out answer. Events sent before the SDK
// is started and connected, or while the user has opted out, are dropped with a log line,
// as the real service would never see them.
#include "engine/core/System.h"
#include "game/services/sdk/EventLog.h"

namespace engine {
class Engine;
}

namespace game::sdk {

class AttributionSdk final : public engine::System {
public:
  static constexpr const char* kFileName = "attribution-events.jsonl";

  explicit AttributionSdk(std::filesystem::path file = {}) : log_("[Attribution]", std::move(file)) {}

  // The engine's instance, added in memory-only form (with a warning) when the app set none.
  static AttributionSdk& Of(engine::Engine& engine);

  void Start(std::string apiKey);
  void SetCustomerUserId(std::string id) { customerUserId_ = std::move(id); }
  void Connect();
  void SendEvent(std::string_view name);
  void OptIn() { optedOut_ = false; }
  void OptOut() { optedOut_ = true; }

  bool started() const { return started_; }
  bool connected() const { return connected_; }
  bool optedOut() const { return optedOut_; }
  const std::string& customerUserId() const { return customerUserId_; }
  const std::deque<RecordedEvent>& events() const { return log_.events(); }

private:
  EventLog log_;
  std::string apiKey_;
  std::string customerUserId_;
  bool started_ = false;
  bool connected_ = false;
  bool optedOut_ = false;
};

}  // namespace game::sdk
