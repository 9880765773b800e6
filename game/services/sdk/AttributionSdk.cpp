/*
 * Gates events behind a fixed order of calls: a start with a non-empty key, then a connection, and
 * no opt-out at the moment of recording. Deep-link requests need only the connection; they queue
 * until the next update, which answers them all from the same install data. Ad revenue arrives
 * through listeners on the mediation's events and passes the same gate as named events, but is
 * dropped without a log line.
 */
#include "game/services/sdk/AttributionSdk.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/services/sdk/AdMediation.h"

namespace game::sdk {

namespace {
bool IsNewFile(const std::filesystem::path& file) {
  std::error_code ec;
  return file.empty() || !std::filesystem::exists(file, ec);
}
}  // namespace

// The file is tested before the log is built, because opening the log creates it and a first
// session would then look like a later one. Members initialise in declaration order, so
// firstSession_ must stay declared above log_.
AttributionSdk::AttributionSdk(std::filesystem::path file)
    : firstSession_(IsNewFile(file)), log_("[Attribution]", std::move(file)),
      installData_{{"ad_network", "Organic"}, {"is_first_session", firstSession_ ? "true" : "false"}} {}

AttributionSdk& AttributionSdk::Of(engine::Engine& engine) {
  if (auto* sdk = engine.GetSystem<AttributionSdk>()) return *sdk;
  engine::Log::Warning("[Attribution] no attribution SDK was set up; events are kept in memory only");
  return engine.AddSystem(std::make_unique<AttributionSdk>());
}

void AttributionSdk::Start(std::string apiKey) {
  if (apiKey.empty()) {
    engine::Log::Warning("[Attribution] no API key; the SDK stays stopped");
    return;
  }
  apiKey_ = std::move(apiKey);
  started_ = true;
}

void AttributionSdk::Connect() {
  if (!started_) {
    engine::Log::Warning("[Attribution] connect before start ignored");
    return;
  }
  connected_ = true;
}

void AttributionSdk::SendEvent(std::string_view name) {
  if (!connected_ || optedOut_) {
    engine::Log::Info("[Attribution] event ", name, " dropped (", optedOut_ ? "opted out" : "not connected", ")");
    return;
  }
  log_.Record(name, engine::Json{{"customer_user_id", customerUserId_}});
}

}  // namespace game::sdk

namespace game::sdk {

void AttributionSdk::GetDeferredDeepLink(std::function<void(const DeepLinkData&)> callback) {
  if (!connected_) {
    engine::Log::Warning("[Attribution] deep link asked for before connecting; no answer will come");
    return;
  }
  deepLinkCallbacks_.push_back(std::move(callback));
}

void AttributionSdk::BeforeUpdate() {
  if (deepLinkCallbacks_.empty()) return;
  // Taken out of the member first, so a callback that asks again joins the next frame's queue
  // instead of changing the vector being walked.
  auto callbacks = std::move(deepLinkCallbacks_);
  deepLinkCallbacks_.clear();
  for (auto& callback : callbacks) callback(installData_);
}

void AttributionSdk::SubscribeToAdRevenue(AdMediation& mediation) {
  if (subscribed_) return;
  subscribed_ = true;
  // The listeners outlive this object if the mediation does, so they must test the weak pointer
  // before touching any member through `this`.
  std::weak_ptr<bool> alive = alive_;
  auto record = [this, alive](const char* format) {
    return [this, alive, format](const std::string& unit, const AdInfo& info) {
      if (alive.expired() || !connected_ || optedOut_) return;
      log_.Record("ad_revenue", engine::Json{{"format", format}, {"ad_unit", unit}, {"network", info.networkName},
                                             {"revenue", info.revenue}, {"currency", "USD"}});
    };
  };
  mediation.interstitial.revenuePaid.AddListener(record("interstitial"));
  mediation.rewarded.revenuePaid.AddListener(record("rewarded"));
  mediation.banner.revenuePaid.AddListener(record("banner"));
}

}  // namespace game::sdk
