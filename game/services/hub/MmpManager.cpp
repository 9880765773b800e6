#include "game/services/hub/MmpManager.h"

#include "engine/core/Log.h"
#include "game/services/hub/QVConfig.h"
#include "game/services/hub/QVManager.h"

namespace game {

HS_REGISTER_COMPONENT(MmpManager, -15)

void MmpManager::Reflect(engine::Reflector<MmpManager>& r) {
  BaseManager::Reflect(r);
  r.Field("attributionAdapter", &MmpManager::attributionAdapter);
}

void MmpManager::Awake() {
  QVManager* hub = qvManager();
  if (!hub) {
    engine::Log::Warning("[Mmp] no services hub is awake; attribution is off");
    return;
  }
  hub->mmpManager = this;
  if (!hub->config().MmpAttribution) return;
  if (attributionAdapter) _mmps.push_back(attributionAdapter);
  else engine::Log::Warning("[Mmp] attribution is switched on but the hub's template sets no adapter");
}

void MmpManager::Init() {
  for (auto& mmp : _mmps) {
    if (!mmp) continue;
    mmp->object().SetActive(true);
    if (mmp) mmp->Init();  // activation may have destroyed it
  }
  OnMmpsInit.Invoke();
}

void MmpManager::SendEvent(std::string_view eventName) {
  for (auto& mmp : _mmps)
    if (mmp) mmp->SendEvent(eventName);
}

void MmpManager::SetConsent(bool consent) {
  for (auto& mmp : _mmps)
    if (mmp) mmp->SetConsent(consent);
}

}  // namespace game
