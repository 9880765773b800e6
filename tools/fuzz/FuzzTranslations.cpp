// A translation file. Oracle: no crash and no sanitizer report; every text kept is the
// file's own member of that name.
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/services/i18n/I18nResourcesManager.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetEcho(false), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto table = game::I18nResourcesManager::ParseTable(text, "I18n/Fuzz");
  if (!table.empty()) {
    const auto json = engine::ParseJson(text);
    if (!json || !json->is_object()) std::abort();
    for (const auto& [key, value] : table) {
      // Duplicate names keep the first; the parsed object keeps the last.
      bool found = false;
      for (const auto& [name, member] : json->items())
        if (name == key && member.is_string() && member.get<std::string>() == value) found = true;
      if (!found) std::abort();
    }
  }
  engine::Log::ClearHistory();
  return 0;
}
