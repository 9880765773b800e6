/*
 * Routes the main colour's name to the `color` field and other names to the inherited property
 * lists, so an entry called "_Color" inside `colors` is never returned by GetColor.
 */
#include "engine/render/Material.h"

#include "engine/core/Reflect.h"

#include <algorithm>

namespace engine {

HS_REGISTER_ASSET(Material)

Color Material::GetColor(std::string_view name) const {
  if (name == kColorProperty) return color;
  return FindColor(name).value_or(Color(1, 1, 1, 1));
}

void Material::SetColor(std::string_view name, const Color& value) {
  if (name == kColorProperty) color = value;
  else MaterialProperties::SetColor(name, value);
}

StencilCompare Material::stencilCompare() const {
  return ToStencilCompare(GetFloat(kStencilCompProperty, 0));
}

float Material::sheen() const { return std::clamp(GetFloat(kSheenProperty, 0), 0.0f, 1.0f); }

}  // namespace engine
