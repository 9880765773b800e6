/*
 * Keeps one SDK system per engine, added on first request, and turns Init into a callback that
 * BeforeUpdate delivers later.
 */
#include "game/services/sdk/SocialSdk.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game::sdk {

SocialSdk& SocialSdk::Of(engine::Engine& engine) {
  if (auto* sdk = engine.GetSystem<SocialSdk>()) return *sdk;
  return engine.AddSystem(std::make_unique<SocialSdk>());
}

void SocialSdk::Init(std::string appId, std::function<void()> onInitialized, std::function<void(bool)> onShown) {
  appId_ = std::move(appId);
  onInitialized_ = std::move(onInitialized);
  onShown_ = std::move(onShown);
}

void SocialSdk::BeforeUpdate() {
  if (!onInitialized_ || initialized_) return;
  initialized_ = !appId_.empty();
  engine::Log::Info("[Social] SDK started for app ", appId_);
  // Moved to a local and cleared before the call, so the callback cannot fire again on the next
  // frame.
  auto done = std::move(onInitialized_);
  onInitialized_ = nullptr;
  done();
}

}  // namespace game::sdk
