#pragma once
// The values of the flags that name something of the content: the languages the game has a
// translation for (--lang) and the A/B groups its configuration lists (--ab-sample).
#include <filesystem>
#include <string>
#include <vector>

namespace app {

// Codes of the translation tables ("AR", "DE", ... "ZH"), sorted.
std::vector<std::string> ContentLanguages(const std::filesystem::path& contentDir);

// The groups a developer build may play as: "control" and the configuration's groups; none
// when the configuration lists no group.
std::vector<std::string> ContentABGroups(const std::filesystem::path& contentDir);

}  // namespace app
