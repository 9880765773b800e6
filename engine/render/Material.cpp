#include "engine/render/Material.h"

#include "engine/core/Reflect.h"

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

}  // namespace engine
