#include "game/services/hub/AResourcesManager.h"

#include "engine/core/Log.h"
#include "game/services/hub/QVConfig.h"
#include "game/services/hub/QVManager.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace game {

void AResourcesManager::DebugLog(std::string_view message) {
  QVManager* hub = QVManager::instance.get();
  if (!hub || !HasCategory(hub->config().activeLogs, QVLogCategories::ResourceLoad)) return;
  engine::Log::Info(kLogTag, message);
}

void AResourcesManager::LogLoaded(std::string_view path, size_t count, const std::string& typeName) const {
  // Joined by the log rather than prefixed onto a temporary string, which GCC 12 misreads
  // as an overlapping copy (-Wrestrict) when optimising.
  DebugLog(engine::Log::Join("[", path, "] : ", count, " ", typeName, " load !"));
}

engine::Object* AResourcesManager::Models() {
  if (!models_) {
    engine::Object* holder = engine().CreateObject("Models", &object());
    // Models are patterns to copy, never live objects of the scene.
    holder->SetActive(false);
    models_ = holder;
  }
  return models_.get();
}

std::string AResourcesManager::Demangled(const char* name) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  return status == 0 && plain ? std::string(plain.get()) : std::string(name);
}

}  // namespace game
