#include "game/services/hub/BaseManager.h"

#include "game/services/hub/QVManager.h"

namespace game {

engine::Ref<QVManager> BaseManager::QVMANAGER;
engine::Ref<engine::Component> BaseManager::CROSSPROMO;

QVManager* BaseManager::qvManager() const { return QVMANAGER.get(); }

}  // namespace game
