#include "engine/render/MeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/render/LiveList.h"
#include "engine/render/internal/CullingIndex.h"

namespace engine {

HS_REGISTER_COMPONENT(MeshRenderer, 0)

void MeshRenderer::Reflect(Reflector<MeshRenderer>& r) {
  r.Field("mesh", &MeshRenderer::mesh);
  r.Field("color", &MeshRenderer::color);
  r.Field("texture", &MeshRenderer::texture);
  r.Field("material", &MeshRenderer::material);
  r.Field("castShadows", &MeshRenderer::castShadows);
}

const std::vector<MeshRenderer*>& MeshRenderer::AllRenderers() { return render_internal::LiveList<MeshRenderer>(); }

std::optional<PrimitiveMesh> MeshRenderer::Resolve() {
  // Set even when parsing fails, so primitive() returns the cached nullopt without logging again
  // until `mesh` changes.
  checked_ = true;
  resolvedName_ = mesh;
  resolved_ = ParsePrimitiveMesh(mesh);
  if (!resolved_)
    Log::Error("MeshRenderer on \"", object().Path(), "\": unknown mesh \"", mesh,
               "\" (box, sphere, capsule, cylinder, plane or quad); nothing is drawn");
  return resolved_;
}

void MeshRenderer::SetFloat(std::string_view name, float value) { overrides_.SetFloat(name, value); }

void MeshRenderer::SetColor(std::string_view name, const Color& value) {
  if (name == kColorProperty) color = value;
  else overrides_.SetColor(name, value);
}

float MeshRenderer::GetFloat(std::string_view name, float fallback) const {
  // Presence decides, not the value: an override of 0 for "_StencilComp" gives Disabled even if
  // the material says 8.
  if (auto v = overrides_.FindFloat(name)) return *v;
  return material ? material->GetFloat(name, fallback) : fallback;
}

Color MeshRenderer::GetColor(std::string_view name) const {
  if (name == kColorProperty) return color;
  if (auto v = overrides_.FindColor(name)) return *v;
  return material ? material->GetColor(name) : Color(1, 1, 1, 1);
}

Color MeshRenderer::effectiveColor() const { return material ? material->color * color : color; }

const Texture* MeshRenderer::effectiveTexture() const {
  if (texture) return texture.get();
  return material ? material->texture.get() : nullptr;
}

StencilCompare MeshRenderer::stencilCompare() const {
  const Material* m = material.get();
  const uint32_t materialVersion = m ? m->version() : 0;
  StencilSeen& seen = stencil_;
  if (!seen.known || seen.material != m || seen.materialVersion != materialVersion ||
      seen.overridesVersion != overrides_.version())
    seen = {m, materialVersion, overrides_.version(), ToStencilCompare(GetFloat(kStencilCompProperty, 0)), true};
  return seen.value;
}

bool MeshRenderer::transparent() const {
  // The threshold leaves room for rounding: a combined alpha of 0.9995 still counts as opaque,
  // 0.99 does not.
  return (material && material->transparent) || effectiveColor().a < 0.999f;
}

void MeshRenderer::OnEnable() {
  render_internal::AddLive(this);
  render_internal::CullingIndex::Get().Add(*this);
}

void MeshRenderer::OnDisable() {
  render_internal::RemoveLive(this);
  render_internal::CullingIndex::Get().Remove(*this);
}

MeshRenderer::~MeshRenderer() {
  // The live list holds bare pointers, so one left behind would dangle. After OnDisable there is
  // simply nothing left to erase here.
  render_internal::RemoveLive(this);
  render_internal::CullingIndex::Get().Remove(*this);
}

}  // namespace engine
