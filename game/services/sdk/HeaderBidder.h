#pragma once
// Stand-in for the header-bidding SDK: a request for a slot (a video of 320x480, a banner
// of 320x50) is answered after the network's bid latency with a bid or an error, at the
// network's bid rate. It bids on the same simulated network as the mediation stand-in and
// takes its rates from there.
//
//   auto id = bidder.CreateVideoRequest(320, 480, slot,
//                                       [](const BidResponse& bid) { ... }, [](const AdError& e) { ... });
//   bidder.Start(id);
#include "engine/core/System.h"
#include "game/services/sdk/AdTypes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>

namespace engine {
class Engine;
}

namespace game::sdk {

struct BidResponse {
  std::string slotId;
  double price = 0;  // USD per thousand impressions
  std::string Describe() const;
};

class HeaderBidder final : public engine::System {
public:
  using RequestId = uint64_t;
  using OnBid = std::function<void(const BidResponse&)>;
  using OnError = std::function<void(const AdError&)>;

  explicit HeaderBidder(uint64_t seed = 2) : random_(seed) {}

  static HeaderBidder* Of(engine::Engine& engine);

  void Initialize(std::string appId);
  void SetAdNetwork(std::string network) { adNetwork_ = std::move(network); }
  void EnableGeolocation(bool enabled) { geolocation_ = enabled; }
  bool initialized() const { return !appId_.empty(); }
  const std::string& adNetwork() const { return adNetwork_; }
  bool geolocation() const { return geolocation_; }

  RequestId CreateVideoRequest(int width, int height, std::string slotId, OnBid onBid, OnError onError);
  RequestId CreateBannerRequest(int width, int height, std::string slotId, OnBid onBid, OnError onError);
  // Asks for the bid; the answer arrives on a later frame.
  void Start(RequestId id);
  // Lets a banner request go; its answer, if still to come, is dropped.
  void ReleaseFetcher(RequestId id);

  struct Request {
    int width = 0, height = 0;
    std::string slotId;
    bool banner = false;
    OnBid onBid;
    OnError onError;
    bool started = false;
    float answerAt = 0;
  };
  const std::map<RequestId, Request>& requests() const { return requests_; }
  int requestsMade() const { return requestsMade_; }

  void BeforeUpdate() override;

private:
  RequestId Create(int width, int height, std::string slotId, bool banner, OnBid onBid, OnError onError);

  std::mt19937_64 random_;
  std::string appId_;
  std::string adNetwork_;
  bool geolocation_ = false;
  std::map<RequestId, Request> requests_;
  RequestId next_ = 1;
  int requestsMade_ = 0;
  float now_ = 0;
};

}  // namespace game::sdk
