#pragma once
// Reading a command's members, for every command family of the automation driver: each
// reader leaves `out` alone when the member is absent and sets `error` when it is present
// but unusable, so a family answers a bad argument with a message rather than a guess.
#include "engine/core/Json.h"

#include <cstdint>
#include <optional>
#include <string>

namespace app {

using engine::Json;

// A finite number.
bool ReadNumber(const Json& c, const char* name, double& out, std::string& error);
bool ReadBool(const Json& c, const char* name, bool& out, std::string& error);
// A non-empty string.
bool ReadString(const Json& c, const char* name, std::string& out, std::string& error);
// A whole number >= 0 (JSON readers tell unsigned from signed; both are fine here).
std::optional<uint64_t> Count(const Json& v);

// Adds the members of `from` to `into` (a named object: iterating a temporary's items dangles).
void Merge(Json& into, const Json& from);
// Clock values are floats; six decimals keep 0.05 from reading 0.05000000447034836.
double Seconds(float value);

}  // namespace app
