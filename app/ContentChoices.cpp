#include "app/ContentChoices.h"

#include "engine/core/Resource.h"
#include "engine/core/Resources.h"
#include "game/services/analytics/ABTestingManager.h"
#include "game/services/hub/QVConfig.h"
#include "game/services/i18n/I18nResourcesManager.h"

#include <algorithm>

namespace app {

std::vector<std::string> ContentLanguages(const std::filesystem::path& contentDir) {
  const engine::Resources resources(contentDir);
  const std::string folder = std::string(game::I18nResourcesManager::kFolder) + "/";
  std::vector<std::string> codes;
  for (const std::string& path : resources.ListRecursive<engine::TextAsset>(game::I18nResourcesManager::kFolder))
    if (path.rfind(folder, 0) == 0 && path.find('/', folder.size()) == std::string::npos)
      codes.push_back(path.substr(folder.size()));
  std::sort(codes.begin(), codes.end());
  return codes;
}

std::vector<std::string> ContentABGroups(const std::filesystem::path& contentDir) {
  engine::Resources resources(contentDir);
  std::vector<std::string> groups;
  if (!resources.Exists<game::QVConfig>(game::QVConfig::kResourceName)) return groups;
  const game::QVConfig* config = resources.Load<game::QVConfig>(game::QVConfig::kResourceName);
  // Without a group there is no test, and no control group either.
  if (!config || config->ABSamples.empty()) return groups;
  groups.push_back(game::ABTestingManager::kControl);
  groups.insert(groups.end(), config->ABSamples.begin(), config->ABSamples.end());
  return groups;
}

}  // namespace app
