#pragma once
#include <filesystem>
#include <string>

namespace app {

// A hash of every file in the content folder (its path within the folder and its bytes): a
// replay made on other content says so before it plays.
std::string ContentFingerprint(const std::filesystem::path& folder);

}  // namespace app
