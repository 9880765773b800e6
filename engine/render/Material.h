#pragma once
// A material content asset ("<path>.asset.json", type "Material"): the main colour, an
// optional texture, whether it blends, and named properties such as "_StencilComp" and
// "_Sheen" (glass).
//   {"type": "Material", "fields": {"color": [1, 0.8, 0.6, 1], "texture": "Textures/Wood",
//    "transparent": false, "floats": [{"name": "_StencilComp", "value": 8}]}}
// Materials are shared by every renderer that names them; per-object changes belong on the
// renderer (MeshRenderer::SetFloat), not here.
#include "engine/core/Asset.h"
#include "engine/core/Resources.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/Texture.h"

namespace engine {

class Material final : public Asset, public MaterialProperties {
  HS_ASSET(Material)
public:
  template <class R> static void Reflect(R& r) {
    r.Field("color", &Material::color);
    r.Field("texture", &Material::texture);
    r.Field("transparent", &Material::transparent);
    r.Field("floats", &Material::floats);
    r.Field("colors", &Material::colors);
  }

  float GetFloat(std::string_view name, float fallback = 0) const { return FindFloat(name).value_or(fallback); }
  // "_Color" is the main colour; other names come from `colors` (white when absent).
  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, const Color& value);
  // The comparison its "_StencilComp" property selects (Disabled without one).
  StencilCompare stencilCompare() const;
  // Its "_Sheen", kept to 0..1 (0 without one).
  float sheen() const;

  Color color{1, 1, 1, 1};
  ResourceRef<Texture> texture;
  bool transparent = false;
};

}  // namespace engine
