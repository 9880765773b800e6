#include "engine/render/MaterialProperties.h"

#include <cmath>

namespace engine {

void MaterialProperties::SetFloat(std::string_view name, float value) {
  ++version_;
  for (auto& p : floats)
    if (p.name == name) { p.value = value; return; }
  floats.push_back({std::string(name), value});
}

void MaterialProperties::SetColor(std::string_view name, const Color& value) {
  ++version_;
  for (auto& p : colors)
    if (p.name == name) { p.value = value; return; }
  colors.push_back({std::string(name), value});
}

std::optional<float> MaterialProperties::FindFloat(std::string_view name) const {
  for (auto& p : floats)
    if (p.name == name) return p.value;
  return std::nullopt;
}

std::optional<Color> MaterialProperties::FindColor(std::string_view name) const {
  for (auto& p : colors)
    if (p.name == name) return p.value;
  return std::nullopt;
}

void MaterialProperties::Clear() {
  ++version_;
  floats.clear();
  colors.clear();
}

StencilCompare ToStencilCompare(float value) {
  const float rounded = std::round(value);
  // The negated range test also catches NaN, which fails both comparisons. 7.6 rounds to 8
  // (Always), while 8.5 rounds to 9 and gives Disabled.
  if (!(rounded >= 0 && rounded <= 8)) return StencilCompare::Disabled;
  return static_cast<StencilCompare>(static_cast<int>(rounded));
}

}  // namespace engine
