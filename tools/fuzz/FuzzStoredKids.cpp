// The stored kid list, as a player's edited store may hold it. Oracle: no crash and no
// sanitizer report; a list that reads is written and reads back the same.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/persistence/KidSate.h"
#include "game/services/hub/ScopedPreferences.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

game::ScopedPreferences& Store() {
  static game::ScopedPreferences* prefs = [] {
    engine::Log::SetEcho(false);
    auto* e = new engine::Engine({.contentDir = HS_CONTENT_DIR});
    const auto dir = std::filesystem::temp_directory_path() / "hideseek-fuzz-stored-kids";
    e->AddSystem(std::make_unique<engine::PreferenceStore>(engine::PreferenceStore::FileIn(dir)));
    return new game::ScopedPreferences("", 1);
  }();
  return *prefs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game::ScopedPreferences& prefs = Store();
  prefs.SetString("KIDS_HUGE", std::string_view(reinterpret_cast<const char*>(data), size));
  const auto kids = prefs.GetObject<std::vector<game::KidSate>>("KIDS_HUGE", "{}");
  prefs.SetObject("KIDS_HUGE", kids);
  if (prefs.GetObject<std::vector<game::KidSate>>("KIDS_HUGE", "{}") != kids) std::abort();
  engine::Log::ClearHistory();
  return 0;
}
