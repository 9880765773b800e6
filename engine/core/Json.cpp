#include "engine/core/Json.h"

namespace engine {

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
  Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (value.is_discarded()) {
    if (error) *error = "malformed JSON";
    return std::nullopt;
  }
  return value;
}

std::string DumpJson(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
