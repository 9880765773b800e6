#include "game/core/QVBehaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Screen.h"
#include "game/core/Cam.h"
#include "game/core/Game.h"
#include "game/services/hub/QVManager.h"

namespace game {

engine::Ref<Game> QVBehaviour::GAME;
engine::Ref<DataManager> QVBehaviour::DATAMANAGER;
engine::Ref<ResourcesManager> QVBehaviour::RESOURCESMANAGER;
engine::Ref<QVManager> QVBehaviour::QVMANAGER;
engine::Ref<Player> QVBehaviour::PLAYER;
engine::Ref<Cam> QVBehaviour::CAM;

Game* QVBehaviour::game() const { return GAME.get(); }
QVManager* QVBehaviour::qvManager() const { return QVMANAGER.get(); }
Cam* QVBehaviour::cam() const { return CAM.get(); }

namespace {
// A slot is filled while its target lives; its class need only be declared here.
template <class T> bool Filled(const engine::Ref<T>& slot) { return engine::HandleTable::Resolve(slot.handle()); }

// The progress store, the catalogue and the player belong to rooms above this one: they
// are found through the classes' registrations, the same depth-first search as for the rest.
template <class T> void FillSlot(engine::Ref<T>& slot, engine::Object& root) {
  if (!Filled(slot)) slot = engine::FindDeclaredInChildren<T>(root, /*includeInactive=*/true);
}
}  // namespace

bool QVBehaviour::IsInit() {
  return Filled(GAME) && Filled(DATAMANAGER) && Filled(RESOURCESMANAGER) && Filled(PLAYER) && Filled(CAM);
}

void QVBehaviour::FillRegistry() {
  // Copied on every call, ahead of the early return, because the scene search below does not look
  // for the hub.
  QVMANAGER = QVManager::instance;
  if (IsInit()) return;
  engine::Engine* engine = engine::Engine::TryGet();
  if (!engine) return;
  // Only the main scene: map scenes load beside it and the hub lives outside it.
  auto& roots = engine->mainScene().roots();
  for (size_t i = 0; i < roots.size(); ++i) {
    engine::Object& root = *roots[i];
    FillSlot(GAME, root);
    FillSlot(DATAMANAGER, root);
    FillSlot(RESOURCESMANAGER, root);
    FillSlot(PLAYER, root);
    FillSlot(CAM, root);
    if (IsInit()) return;
  }
}

void QVBehaviour::ClearRegistry() {
  GAME = nullptr;
  DATAMANAGER = nullptr;
  RESOURCESMANAGER = nullptr;
  QVMANAGER = nullptr;
  PLAYER = nullptr;
  CAM = nullptr;
}

// An override must call this first, or its accessors may still answer null.
void QVBehaviour::Awake() { FillRegistry(); }

uint64_t QVBehaviour::InvokeCallback(float delay, std::function<void()> callback, bool unscaleTIme) {
  return Invoke(delay, std::move(callback), unscaleTIme);
}

// A screen 624 pixels wide gives 624 / 1248 = 0.5.
float QVBehaviour::ScreenScaleW() { return static_cast<float>(engine::Screen::width()) / kReferenceWidth; }
float QVBehaviour::ScreenScaleH() { return static_cast<float>(engine::Screen::height()) / kReferenceHeight; }

void QVBehaviour::OnApplicationQuit() { isQuitting = true; }

void QVBehaviour::OnDestroy() {
  if (!isQuitting) OnDestroyNotQuitting();
}

}  // namespace game
