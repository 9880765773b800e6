#pragma once
// The content validator: loads every scene, template and content asset under a content
// folder the way the engine does and reports what would go wrong in the game, as a list of
// problems. An empty list means the content is sound.
//
// What is checked is a list of checks (Checks()); each looks at the loaded content and
// appends the problems it finds. A new kind of check (sound effect names, translation keys)
// is one more function in that list.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

struct Problem {
  std::string file;     // content file, relative to the content folder ("Maps/House.scene.json")
  std::string message;  // what is wrong, in content terms
  std::string ToString() const { return file + ": " + message; }
};

struct Content;

struct Check {
  const char* name;
  void (*run)(const Content& content, std::vector<Problem>& problems);
};

// Every check the validator runs, in order.
const std::vector<Check>& Checks();

// Makes an engine over `contentDir`, loads everything and runs `checks`. No other engine may
// exist during the call.
std::vector<Problem> ValidateContent(const std::filesystem::path& contentDir);
std::vector<Problem> ValidateContent(const std::filesystem::path& contentDir, const std::vector<Check>& checks);

// The map index a map object's name carries: the text after its first lowercase "p", up to
// the next "p" or the end, read as a decimal integer. Nothing when that text is no number.
std::optional<int> MapIndexFromName(std::string_view name);

}  // namespace tools
