#pragma once
// Stand-in for the social-network SDK: initialised for an app id (it reports back on the
// next frame), told when the application is activated, and able to cover the game with
// screens of its own (tests raise that through CoverGame).
#include "engine/core/System.h"

#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace game::sdk {

class SocialSdk final : public engine::System {
public:
  // The engine's instance; one is added when the app set none up.
  static SocialSdk& Of(engine::Engine& engine);

  bool IsInitialized() const { return initialized_; }
  // `onInitialized` runs on the next frame; `onShown(shown)` whenever the SDK's own screens
  // uncover (true) or cover (false) the game.
  void Init(std::string appId, std::function<void()> onInitialized, std::function<void(bool)> onShown);
  void ActivateApp() { ++activations_; }
  int activations() const { return activations_; }
  // The SDK's screens cover (false) or uncover (true) the game.
  void CoverGame(bool shown) {
    if (onShown_) onShown_(shown);
  }

  void BeforeUpdate() override;

private:
  std::string appId_;
  bool initialized_ = false;
  int activations_ = 0;
  std::function<void()> onInitialized_;
  std::function<void(bool)> onShown_;
};

}  // namespace game::sdk
