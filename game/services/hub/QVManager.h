#pragma once
// The services hub: the one persistent object through which the game reaches every service
// of the layer. Created once from the "QVManager" template at start-up, it survives scene
// loads; each manager stores itself in its slot here when it wakes. It also counts
// application launches and the start and end of each level.
//
// The slots are the layer's one registry of managers. The hub names their classes but
// includes none of them: a room of the layer includes only the rooms below it, and a room
// below a manager reads that manager's slot through a face it owns (`As<Face>`), the way
// analytics reads the ads through `AdActivity`.
#include "engine/core/Event.h"
#include "engine/core/Resources.h"
#include "game/services/hub/BaseManager.h"

namespace game {

class ABTestingManager;
class AdsManager;
class AnalyticsManager;
class GdprManager;
class I18nManager;
class MmpManager;
class NoInternetManager;
class PushNotificationManager;
class QVConfig;
class QVDataManager;
class RequestManager;
class SocialManager;
class SettingManager;
class SoundManager;
class VibrationManager;

class QVManager final : public BaseManager {
  HS_COMPONENT(QVManager)
public:
  // How the application was installed; a setting of the build (HS_STORE_BUILD).
  enum class InstallMode { Editor, Developer, Store, Adhoc, Enterprise, Undetermined };

  static engine::Ref<QVManager> instance;
  static constexpr const char* VERSION = "0.1.0";
  static constexpr const char* kTemplateName = "QVManager";
  static constexpr int kLaunchEventCount = 20;

  engine::ResourceRef<QVConfig> qvConfig;

  // Managers, each set by the manager itself when it wakes. The slots typed as Component
  // belong to managers that are not part of the layer yet; they stay empty until then.
  engine::Ref<ABTestingManager> abTestingManager;
  engine::Ref<AdsManager> adsManager;
  engine::Ref<AnalyticsManager> analyticsManager;
  engine::Ref<SocialManager> socialManager;
  engine::Ref<GdprManager> gdprManager;
  engine::Ref<I18nManager> i18nManager;
  engine::Ref<MmpManager> mmpManager;
  engine::Ref<NoInternetManager> noInternetManager;
  engine::Ref<PushNotificationManager> pushNotificationManager;
  engine::Ref<RequestManager> requestManager;
  engine::Ref<SettingManager> settingManager;
  engine::Ref<SoundManager> soundManager;
  engine::Ref<VibrationManager> vibrationManager;
  engine::Ref<QVDataManager> dataManager;

  // Raised as a level starts and as it ends, before the data store counts it; analytics
  // records the games from them.
  engine::Event<int> onGameStarted;
  engine::Event<bool, float> onGameFinished;

  // A manager's slot seen through a face the manager implements: empty when the slot is,
  // or when its manager has no such face.
  template <class Face, class Manager> static Face* As(const engine::Ref<Manager>& slot) {
    return dynamic_cast<Face*>(engine::HandleTable::Resolve(slot.handle()));
  }

  // True between OnGameStarted and OnGameFinished.
  bool HasGameStarted() const { return hasGameStarted_; }
  // Starts a level; a second call before the level finishes is ignored.
  void OnGameStarted(int level);
  // Ends the running level; ignored when no level is running.
  void OnGameFinished(bool levelComplete, float score);

  int GetPlayerLaunchCount() const;
  bool IsFirstTimeAppLaunched() const { return GetPlayerLaunchCount() == 1; }

  // True in the editor and in developer builds, whose debug switches are kept.
  static bool IsTestBuild();
  static InstallMode installMode();
  // The build decides; tools and tests may stand in for another install mode.
  static void SetInstallMode(InstallMode mode);

  // The configuration asset, or the defaults of a new one when the template names none.
  QVConfig& config() const;

  void Awake() override;
  void Start() override;

  static void Reflect(engine::Reflector<QVManager>& r);

private:
  void ClearDebugSwitches();
  void CheckMmpLaunchCountEvent();

  bool hasGameStarted_ = false;
};

}  // namespace game
