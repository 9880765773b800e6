#pragma once
// The interface of an attribution adapter: the attribution manager starts every adapter it
// uses and fans events and the consent answer out to them. The base does nothing.
#include "game/services/hub/BaseManager.h"

#include <string_view>

namespace game {

class MmpBaseManager : public BaseManager {
public:
  virtual void Init() {}
  virtual void SendEvent(std::string_view eventName) {}
  virtual void SetConsent(bool consent) {}

  template <class R> static void Reflect(R& r) { BaseManager::Reflect(r); }
};

}  // namespace game
