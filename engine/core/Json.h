#pragma once
// Member order is part of several stored formats, so the engine uses ordered JSON throughout.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::ordered_json;

// Deeper text is refused before it is parsed: copying or walking a value recurses once per
// level, and no content file, stored value or command comes near this.
inline constexpr int kMaxJsonDepth = 128;

// Parses text; nullopt (and `error` filled) for malformed text, text nested deeper than
// `maxDepth` or a number beyond double range, never a throw.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr, int maxDepth = kMaxJsonDepth);
// Compact text, no spaces.
std::string DumpJson(const Json& value);

}  // namespace engine
