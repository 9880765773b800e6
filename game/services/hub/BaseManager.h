#pragma once
// Base of every manager of the services layer, the hub included: the static slot through
// which managers reach the live hub, and a destruction hook that is skipped while the
// application quits.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace game {

class QVManager;

class BaseManager : public engine::Component {
public:
  // The live hub; reads empty once it is destroyed.
  static engine::Ref<QVManager> QVMANAGER;
  // The cross-promotion box; no component of the layer fills it yet.
  static engine::Ref<engine::Component> CROSSPROMO;

  QVManager* qvManager() const;
  engine::Component* crossPromo() const { return CROSSPROMO.get(); }

  void OnApplicationQuit() override { isQuitting = true; }
  void OnDestroy() override {
    if (!isQuitting) OnDestroyNotQuitting();
  }
  // Clean-up that must not run during shutdown.
  virtual void OnDestroyNotQuitting() {}

  template <class R> static void Reflect(R&) {}

protected:
  bool isQuitting = false;
};

}  // namespace game
