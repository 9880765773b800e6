#include "app/automation/AutomationArgs.h"

#include <cmath>

namespace app {

bool ReadNumber(const Json& c, const char* name, double& out, std::string& error) {
  if (!c.contains(name)) return true;
  const Json& v = c[name];
  if (!v.is_number() || !std::isfinite(v.get<double>())) {
    error = std::string("\"") + name + "\" must be a number";
    return false;
  }
  out = v.get<double>();
  return true;
}

std::optional<uint64_t> Count(const Json& v) {
  if (v.is_number_unsigned()) return v.get<uint64_t>();
  if (v.is_number_integer() && v.get<int64_t>() >= 0) return static_cast<uint64_t>(v.get<int64_t>());
  return std::nullopt;
}

bool ReadBool(const Json& c, const char* name, bool& out, std::string& error) {
  if (!c.contains(name)) return true;
  if (!c[name].is_boolean()) {
    error = std::string("\"") + name + "\" must be true or false";
    return false;
  }
  out = c[name].get<bool>();
  return true;
}

bool ReadString(const Json& c, const char* name, std::string& out, std::string& error) {
  if (!c.contains(name)) return true;
  if (!c[name].is_string() || c[name].get_ref<const std::string&>().empty()) {
    error = std::string("\"") + name + "\" must be a non-empty string";
    return false;
  }
  out = c[name].get<std::string>();
  return true;
}

void Merge(Json& into, const Json& from) {
  for (auto& [key, value] : from.items()) into[key] = value;
}

double Seconds(float value) { return std::round(static_cast<double>(value) * 1e6) / 1e6; }

}  // namespace app
