#pragma once
// The mesh primitives content builds models from. Every primitive is centred on the origin
// and fits the unit cube, so an object's scale is its size in world units:
//   box      1 x 1 x 1
//   sphere   diameter 1
//   capsule  1 tall (along Y), 0.5 across: a cylinder with two half-sphere caps
//   cylinder 1 tall (along Y), diameter 1
//   plane    1 x 1 in XZ, facing +Y
//   quad     1 x 1 in XY, facing -Z (towards a camera that looks along +Z)
// Vertices carry normals and UVs, (0,0) at the bottom-left of a texture. Triangles are
// front-facing when their corners turn clockwise as seen from outside (left-handed world).
#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class PrimitiveMesh : uint8_t { Box, Sphere, Capsule, Cylinder, Plane, Quad };
constexpr int kPrimitiveMeshCount = 6;

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;  // triangles
  Vec3 boundsMin, boundsMax;
};

// Built once, shared for the whole run.
const MeshData& GetPrimitiveMesh(PrimitiveMesh mesh);
// "box", "sphere" ... (content names); nullopt for anything else.
std::optional<PrimitiveMesh> ParsePrimitiveMesh(std::string_view name);
std::string_view PrimitiveMeshName(PrimitiveMesh mesh);

}  // namespace engine
