#pragma once
// Base of every scene component of the game. It gives them the registry of the game's
// central components (filled lazily by searching the main scene), delayed calls in game or
// real time, a destruction hook that is skipped while the application quits, and the
// screen-scale factors against the interface's reference resolution.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

#include <functional>

namespace game {

class Game;
class DataManager;
class ResourcesManager;
class QVManager;
class Player;
class Cam;

class QVBehaviour : public engine::Component {
public:
  // The registry: process-wide, each slot reads empty once its component is destroyed.
  static engine::Ref<Game> GAME;
  static engine::Ref<DataManager> DATAMANAGER;
  static engine::Ref<ResourcesManager> RESOURCESMANAGER;
  static engine::Ref<QVManager> QVMANAGER;
  static engine::Ref<Player> PLAYER;
  static engine::Ref<Cam> CAM;

  Game* game() const;
  QVManager* qvManager() const;
  Cam* cam() const;
  // The slots whose classes live in the rooms above are read where those classes are known:
  // the template is resolved by its caller, who includes the class's header.
  template <class T = DataManager> T* dataManager() const { return Read<T>(DATAMANAGER); }
  template <class T = ResourcesManager> T* resourcesManager() const { return Read<T>(RESOURCESMANAGER); }
  template <class T = Player> T* player() const { return Read<T>(PLAYER); }

  // True when GAME, DATAMANAGER, RESOURCESMANAGER, PLAYER and CAM are all set.
  static bool IsInit();
  // Runs `callback` once after `delay` seconds of game time (real time with unscaleTIme);
  // never inside this call, dropped if this component dies or its object is deactivated.
  // Answers the call's id, which the engine's scheduler knows (its time left, a cancel).
  uint64_t InvokeCallback(float delay, std::function<void()> callback, bool unscaleTIme = false);
  // Screen size against the reference resolution 1248 x 2688.
  static float ScreenScaleW();
  static float ScreenScaleH();
  static constexpr float kReferenceWidth = 1248.0f;
  static constexpr float kReferenceHeight = 2688.0f;

  // Fills the registry from the main scene; runs first in every Awake.
  static void FillRegistry();
  // Empties the registry (a new engine in tests).
  static void ClearRegistry();

  void Awake() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
  virtual void OnDestroyNotQuitting() {}

  template <class R> static void Reflect(R&) {}

protected:
  bool isQuitting = false;

private:
  template <class T> static T* Read(const engine::Ref<T>& slot) { return slot.get(); }
};

}  // namespace game
