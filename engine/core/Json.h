#pragma once
// Member order is part of several stored formats, so the engine uses ordered JSON throughout.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::ordered_json;

// Parses text; nullopt (and `error` filled) for malformed text, never a throw.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);
// Compact text, no spaces.
std::string DumpJson(const Json& value);

}  // namespace engine
