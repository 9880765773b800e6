#pragma once
// What the renderer sorts a frame's meshes into: one draw call per batch, in a pass.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <cstdint>

namespace engine {

class Texture;

enum class RenderPass : uint8_t {
  Opaque,       // depth-tested, drawn first
  Transparent,  // blended, far to near
  OnTop,        // materials with a "_StencilComp": after everything, over it
};

// One draw call of meshes: `instanceCount` copies of one primitive with one material.
struct DrawBatch {
  RenderPass pass;
  PrimitiveMesh mesh;
  StencilCompare stencil;
  const Material* material;
  const Texture* texture;
  uint32_t firstInstance;
  uint32_t instanceCount;
  bool firstPersonLight;  // lit by the first-person light instead of the scene's (RenderSettings)
};

}  // namespace engine
