/*
 * Holds bid requests in a map by id and answers them against its own clock. Creating a request
 * only stores it; starting it sets its deadline from the mediation's bid latency, and the update
 * removes it once due and calls one of its two callbacks. Releasing a request erases it, so no
 * answer follows. Without a mediation in the engine, the default network settings supply latency
 * and rate.
 */
#include "game/services/sdk/HeaderBidder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/services/sdk/AdMediation.h"

#include <algorithm>
#include <cstdio>

namespace game::sdk {

std::string BidResponse::Describe() const {
  char price_text[32];
  std::snprintf(price_text, sizeof price_text, "%.4f", price);
  return "bid:" + slotId + ":" + price_text;
}

HeaderBidder* HeaderBidder::Of(engine::Engine& engine) { return engine.GetSystem<HeaderBidder>(); }

void HeaderBidder::Initialize(std::string appId) {
  if (appId.empty()) {
    engine::Log::Warning("[Bidder] no app id; the bidder stays off");
    return;
  }
  appId_ = std::move(appId);
}

HeaderBidder::RequestId HeaderBidder::CreateVideoRequest(int width, int height, std::string slotId, OnBid onBid,
                                                         OnError onError) {
  return Create(width, height, std::move(slotId), false, std::move(onBid), std::move(onError));
}

HeaderBidder::RequestId HeaderBidder::CreateBannerRequest(int width, int height, std::string slotId, OnBid onBid,
                                                          OnError onError) {
  return Create(width, height, std::move(slotId), true, std::move(onBid), std::move(onError));
}

HeaderBidder::RequestId HeaderBidder::Create(int width, int height, std::string slotId, bool banner, OnBid onBid,
                                             OnError onError) {
  const RequestId id = next_++;
  requests_[id] = Request{width, height, std::move(slotId), banner, std::move(onBid), std::move(onError)};
  return id;
}

void HeaderBidder::Start(RequestId id) {
  auto it = requests_.find(id);
  // Unknown, released or already started ids are ignored, so a second start neither moves the
  // deadline nor counts again.
  if (it == requests_.end() || it->second.started) return;
  ++requestsMade_;
  const AdMediation* network = AdMediation::Of(engine::Engine::Get());
  const float latency = network ? network->settings().bidLatency : AdNetworkSettings{}.bidLatency;
  it->second.started = true;
  // With the clock at 10.0 and a latency of 0.4, the answer is due in the first update that brings
  // the clock to 10.4 or beyond.
  it->second.answerAt = now_ + latency;
}

void HeaderBidder::ReleaseFetcher(RequestId id) { requests_.erase(id); }

void HeaderBidder::BeforeUpdate() {
  // The clock stands still while no request is held; deadlines are relative to it, so the gap does
  // no harm.
  if (requests_.empty()) return;
  now_ += engine::Engine::Get().clock().unscaledDeltaTime();
  // One answer at a time: its callbacks may make, start or release other requests.
  for (;;) {
    auto it = std::find_if(requests_.begin(), requests_.end(),
                           [this](const auto& entry) { return entry.second.started && entry.second.answerAt <= now_; });
    if (it == requests_.end()) return;
    // Moved out and erased before its callback runs, which may change the map; the search then
    // restarts from the beginning.
    Request answered = std::move(it->second);
    requests_.erase(it);
    const AdMediation* network = AdMediation::Of(engine::Engine::Get());
    const float rate = network ? network->settings().bidRate : AdNetworkSettings{}.bidRate;
    // At a rate of 0.7 a draw of 0.65 bids and 0.75 does not. An uninitialised bidder draws
    // nothing and always answers with an error.
    const bool bid = initialized() && std::uniform_real_distribution<float>(0, 1)(random_) < rate;
    if (bid && answered.onBid)
      answered.onBid(BidResponse{answered.slotId, std::uniform_real_distribution<double>(0.5, 8.0)(random_)});
    else if (!bid && answered.onError)
      answered.onError(AdError{initialized() ? AdError::kNoFill : AdError::kNotInitialised,
                               initialized() ? "no bid" : "bidder not initialised"});
  }
}

}  // namespace game::sdk
