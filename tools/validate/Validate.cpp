/*
 * Loads a content folder through a temporary engine and runs the given checks over it in list
 * order, gathering their problems in one shared list; a separate helper parses map indices from
 * object names.
 */
#include "tools/validate/Validate.h"

#include "engine/core/Engine.h"
#include "tools/validate/Checks.h"
#include "tools/validate/Content.h"

#include <cassert>
#include <charconv>

namespace tools {

std::vector<Problem> ValidateContent(const std::filesystem::path& contentDir) {
  return ValidateContent(contentDir, Checks());
}

std::vector<Problem> ValidateContent(const std::filesystem::path& contentDir, const std::vector<Check>& checks) {
  assert(!engine::Engine::TryGet() && "ValidateContent makes its own engine: destroy yours first");
  std::vector<Problem> problems;
  std::error_code ec;
  // With `ec`, a path that can't be queried yields false instead of throwing, so it too becomes a
  // problem.
  if (!std::filesystem::is_directory(contentDir, ec)) {
    problems.push_back({contentDir.string(), "is not a content folder"});
    return problems;
  }
  engine::Engine engine({.contentDir = contentDir});
  const Content content = LoadContent(engine);
  for (const Check& check : checks) check.run(content, problems);
  return problems;
}

std::optional<int> MapIndexFromName(std::string_view name) {
  const size_t p = name.find('p');
  if (p == std::string_view::npos) return std::nullopt;
  std::string_view digits = name.substr(p + 1);
  // "Map3p2" leaves "3p2" and then "3"; with no second "p", `find` gives npos and the whole rest
  // stays.
  digits = digits.substr(0, digits.find('p'));
  int value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The whole text must parse: "Map" (empty), "Map12b" (leftover) and values overflowing int give
  // nothing, while "Map-1" gives -1.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

}  // namespace tools
