#include "engine/core/Json.h"

#include <algorithm>

namespace engine {
namespace {

// The deepest nesting of arrays and objects in `text`, brackets inside strings aside; stops
// counting once past `limit`.
int NestingDepth(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) return deepest;
    } else if (c == ']' || c == '}') --depth;
  }
  return deepest;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error, int maxDepth) {
  if (NestingDepth(text, maxDepth) > maxDepth) {
    if (error) *error = "JSON nested deeper than " + std::to_string(maxDepth) + " levels";
    return std::nullopt;
  }
  // Every fault, a number beyond double range included, is caught here; the message says
  // where it is.
  try {
    return Json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
  } catch (const Json::exception& e) {
    if (error) {
      // What the parser says, without its "[json.exception.parse_error.101] " prefix.
      std::string what = e.what();
      if (const size_t end = what.find("] "); end != std::string::npos) what.erase(0, end + 2);
      *error = "malformed JSON: " + what;
    }
    return std::nullopt;
  }
}

std::string DumpJson(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
