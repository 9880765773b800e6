#pragma once
// Draws one mesh primitive with its object's transform: the content's way of building
// models. The colour tints the material's colour; a texture here replaces the material's.
// Per-object property changes (SetFloat("_StencilComp", 8)) stay on this renderer and never
// touch the shared material.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

template <class T> class Reflector;
namespace render_internal {
class CullingIndex;
}

class MeshRenderer final : public Component {
  HS_COMPONENT(MeshRenderer)
public:
  static void Reflect(Reflector<MeshRenderer>& r);
  // Every enabled renderer on an active object, in the order they were enabled.
  static const std::vector<MeshRenderer*>& AllRenderers();

  std::string mesh = "box";  // "box", "sphere", "capsule", "cylinder", "plane", "quad"
  Color color{1, 1, 1, 1};
  ResourceRef<Texture> texture;
  ResourceRef<Material> material;
  // Whether it throws a shadow of the main light. Ceilings do not: the sun's light comes in
  // from above as if through them, and the walls and furniture inside still cast.
  bool castShadows = true;

  // The primitive `mesh` names; nullopt (logged once per name) for an unknown name.
  std::optional<PrimitiveMesh> primitive() { return checked_ && mesh == resolvedName_ ? resolved_ : Resolve(); }
  // "_Color" sets `color`; other names become overrides of this renderer only.
  void SetFloat(std::string_view name, float value);
  void SetColor(std::string_view name, const Color& value);
  // The override, else the material's value, else the fallback.
  float GetFloat(std::string_view name, float fallback = 0) const;
  Color GetColor(std::string_view name) const;
  void ClearOverrides() { overrides_.Clear(); }
  const MaterialProperties& overrides() const { return overrides_; }

  // What the renderer draws with: material colour times `color`, and the texture to use.
  Color effectiveColor() const;
  const Texture* effectiveTexture() const;
  StencilCompare stencilCompare() const;
  bool transparent() const;

  void OnEnable() override;
  void OnDisable() override;
  ~MeshRenderer() override;

private:
  friend class render_internal::CullingIndex;
  std::optional<PrimitiveMesh> Resolve();

  MaterialProperties overrides_;
  // stencilCompare() as last worked out, from this material at these versions: the renderer
  // asks it of every mesh in view each frame, and it is a lookup by name in two lists.
  struct StencilSeen {
    const Material* material = nullptr;
    uint32_t materialVersion = 0;
    uint32_t overridesVersion = 0;
    StencilCompare value = StencilCompare::Disabled;
    bool known = false;
  };
  mutable StencilSeen stencil_;
  std::string resolvedName_;
  std::optional<PrimitiveMesh> resolved_;
  bool checked_ = false;
  uint32_t cullSlot_ = ~0u;  // where the culling index keeps it while enabled
};

}  // namespace engine
