#include "game/services/hub/QVManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/services/hub/MmpManager.h"
#include "game/services/hub/QVConfig.h"
#include "game/services/hub/QVDataManager.h"

namespace game {

HS_REGISTER_COMPONENT(QVManager, -20)

engine::Ref<QVManager> QVManager::instance;

namespace {
#if defined(HS_STORE_BUILD) && HS_STORE_BUILD
QVManager::InstallMode gInstallMode = QVManager::InstallMode::Store;
#else
QVManager::InstallMode gInstallMode = QVManager::InstallMode::Developer;
#endif
}  // namespace

void QVManager::Reflect(engine::Reflector<QVManager>& r) {
  BaseManager::Reflect(r);
  r.Field("qvConfig", &QVManager::qvConfig);
}

QVManager::InstallMode QVManager::installMode() { return gInstallMode; }
void QVManager::SetInstallMode(InstallMode mode) { gInstallMode = mode; }
bool QVManager::IsTestBuild() {
  return gInstallMode == InstallMode::Editor || gInstallMode == InstallMode::Developer;
}

QVConfig& QVManager::config() const {
  if (QVConfig* asset = qvConfig.get()) return *asset;
  return *QVConfig::Defaults();
}

void QVManager::Awake() {
  BaseManager::Awake();
  // One hub per run: a second one (a template built again) removes itself at once.
  if (instance && instance.get() != this) {
    engine::Log::Warning("[QVManager] a services hub is already alive; the new one is destroyed");
    engine().DestroyImmediate(&object());
    return;  // this component is gone
  }
  // Register and outlive every scene load.
  instance = this;
  QVMANAGER = this;
  engine::Object* root = &object();
  while (root->parent()) root = root->parent();
  engine().DontDestroyOnLoad(root);
  if (!qvConfig) engine::Log::Warning("[QVManager] the hub names no configuration; using the defaults");
  // Store builds never run with debug logging.
  if (!IsTestBuild()) ClearDebugSwitches();
  // Say which hub runs.
  engine::Log::Info("[QVManager] services hub ", VERSION, " initialised");
}

void QVManager::ClearDebugSwitches() {
  QVConfig& cfg = config();
  cfg.activeLogs = QVLogCategories::None;
  cfg.ABDebugLog = false;
}

void QVManager::Start() {
  if (!dataManager) {
    engine::Log::Error("[QVManager] no QVDataManager registered; launches are not counted");
    return;
  }
  dataManager->SetPlayerLaunchCount(dataManager->GetPlayerLaunchCount() + 1);
  CheckMmpLaunchCountEvent();
}

void QVManager::CheckMmpLaunchCountEvent() {
  if (GetPlayerLaunchCount() != kLaunchEventCount) return;
  if (!mmpManager) {
    engine::Log::Warning("[QVManager] no attribution manager; the launch event is not sent");
    return;
  }
  // Sent once, when the attribution services have started.
  auto id = std::make_shared<engine::Event<>::ListenerId>(0);
  *id = mmpManager->OnMmpsInit.AddListener(this, [this, id] {
    if (!mmpManager) return;
    mmpManager->OnMmpsInit.RemoveListener(*id);
    mmpManager->SendEvent(std::to_string(kLaunchEventCount) + "_game_launch");
  });
}

int QVManager::GetPlayerLaunchCount() const { return dataManager ? dataManager->GetPlayerLaunchCount() : 0; }

void QVManager::OnGameStarted(int level) {
  if (hasGameStarted_) return;
  hasGameStarted_ = true;
  onGameStarted.Invoke(level);
  if (dataManager) dataManager->SetPlayerGameCount(dataManager->GetPlayerGameCount() + 1);
}

void QVManager::OnGameFinished(bool levelComplete, float score) {
  if (!hasGameStarted_) return;
  hasGameStarted_ = false;
  onGameFinished.Invoke(levelComplete, score);
  if (dataManager) dataManager->IncrementLevelPlayed(levelComplete);
}

}  // namespace game
