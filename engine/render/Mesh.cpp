/*
 * Generates the vertices and indices of the built-in primitives. Each shape function feeds a local
 * Builder, which appends vertices, settles the winding of each triangle from its normals and works
 * out the bounds at the end. The meshes are all built on the first GetPrimitiveMesh call and then
 * shared. Lookups cast between the enum and an array index, so PrimitiveMesh, kNames and the list
 * of built meshes must keep the same order.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSegments = 24;  // around the Y axis
constexpr int kRings = 16;     // pole to pole

struct Builder {
  MeshData mesh;

  uint16_t Vertex(Vec3 p, Vec3 n, Vec2 uv) {
    assert(mesh.vertices.size() < 65535 && "primitive too detailed for 16-bit indices");
    mesh.vertices.push_back({p, glm::normalize(n), uv});
    return static_cast<uint16_t>(mesh.vertices.size() - 1);
  }
  void Triangle(uint16_t a, uint16_t b, uint16_t c) {
    const Vec3 e1 = mesh.vertices[b].position - mesh.vertices[a].position;
    const Vec3 e2 = mesh.vertices[c].position - mesh.vertices[a].position;
    const Vec3 cross = glm::cross(e1, e2);
    // This has to come before the winding test, because a triangle without area has no usable
    // cross product direction.
    if (glm::dot(cross, cross) < 1e-12f) return;  // the collapsed corners at a pole
    // The summed vertex normals stand for the outward direction, so callers may pass corners in
    // either order. A box face on +X gives a cross product along +X, so b and c are swapped.
    const Vec3 n = mesh.vertices[a].normal + mesh.vertices[b].normal + mesh.vertices[c].normal;
    // Clockwise as seen from outside: the cross product points inwards.
    if (glm::dot(cross, n) > 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
  }
  void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    // Corners must follow the outline of the quad, since both triangles share the diagonal from a
    // to c.
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  MeshData Finish() {
    // Both bounds start far outside any primitive, on the wrong sides, so the first vertex
    // replaces them.
    mesh.boundsMin = Vec3(1e9f);
    mesh.boundsMax = Vec3(-1e9f);
    for (auto& v : mesh.vertices) {
      mesh.boundsMin = glm::min(mesh.boundsMin, v.position);
      mesh.boundsMax = glm::max(mesh.boundsMax, v.position);
    }
    // The move avoids copying a member and leaves the builder spent, so Finish is called once,
    // last.
    return std::move(mesh);
  }
};

MeshData Box() {
  Builder b;
  const std::array<Vec3, 6> normals{Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 1, 0), Vec3(0, -1, 0), Vec3(0, 0, 1),
                                    Vec3(0, 0, -1)};
  for (const Vec3& n : normals) {
    // Crossing with Y makes v point up on the four side faces: +X gives u = -Z and v = +Y. For the
    // top and bottom that product would be zero, so X is used instead.
    const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : glm::cross(Vec3(0, 1, 0), n);
    const Vec3 v = glm::cross(n, u);
    const Vec3 c = n * 0.5f;
    const uint16_t a = b.Vertex(c - u * 0.5f - v * 0.5f, n, {0, 0});
    const uint16_t d = b.Vertex(c + u * 0.5f - v * 0.5f, n, {1, 0});
    const uint16_t e = b.Vertex(c + u * 0.5f + v * 0.5f, n, {1, 1});
    const uint16_t f = b.Vertex(c - u * 0.5f + v * 0.5f, n, {0, 1});
    b.Quad(a, d, e, f);
  }
  return b.Finish();
}

// A sphere of `radius` whose upper half is lifted by `stretch` and lower half lowered by it:
// stretch 0 is a sphere, stretch > 0 a capsule (the equator is doubled to make its side).
MeshData Capsule(float radius, float stretch) {
  Builder b;
  const float height = 2 * (radius + stretch);
  std::vector<int> rowStart;
  auto ring = [&](float lat, float offset) {
    rowStart.push_back(static_cast<int>(b.mesh.vertices.size()));
    // The extra step repeats the first column with u = 1. Without it, the last segment would run
    // its texture backwards from 23/24 to 0.
    for (int s = 0; s <= kSegments; ++s) {
      const float lon = 2 * kPi * static_cast<float>(s) / kSegments;
      const Vec3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
      const Vec3 p = n * radius + Vec3(0, offset, 0);
      b.Vertex(p, n, {static_cast<float>(s) / kSegments, p.y / height + 0.5f});
    }
  };
  for (int r = 0; r <= kRings; ++r) {
    const float lat = -kPi / 2 + kPi * static_cast<float>(r) / kRings;
    // Row 8 of 16 lies on the equator (lat = 0), which needs kRings to be even. Emitting it at
    // both offsets leaves a band that becomes the capsule's straight side: 18 rows instead of a
    // sphere's 17.
    if (stretch > 0 && r == kRings / 2) {
      ring(lat, -stretch);
      ring(lat, stretch);
    } else {
      ring(lat, r < kRings / 2 ? -stretch : stretch);
    }
  }
  for (size_t row = 0; row + 1 < rowStart.size(); ++row)
    for (int s = 0; s < kSegments; ++s) {
      const auto at = [&](size_t rr, int ss) { return static_cast<uint16_t>(rowStart[rr] + ss); };
      // At a pole, two corners coincide, so Triangle drops one half of the quad and keeps the
      // other.
      b.Quad(at(row, s), at(row, s + 1), at(row + 1, s + 1), at(row + 1, s));
    }
  return b.Finish();
}

MeshData Cylinder() {
  Builder b;
  for (int s = 0; s < kSegments; ++s) {
    const float a0 = 2 * kPi * static_cast<float>(s) / kSegments;
    const float a1 = 2 * kPi * static_cast<float>(s + 1) / kSegments;
    const Vec3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
    const float u0 = static_cast<float>(s) / kSegments, u1 = static_cast<float>(s + 1) / kSegments;
    // C++ leaves the order of these four Vertex calls open, so the numbering of the vertices may
    // differ between compilers; each returned index still reaches its own corner.
    b.Quad(b.Vertex(n0 * 0.5f + Vec3(0, -0.5f, 0), n0, {u0, 0}), b.Vertex(n1 * 0.5f + Vec3(0, -0.5f, 0), n1, {u1, 0}),
           b.Vertex(n1 * 0.5f + Vec3(0, 0.5f, 0), n1, {u1, 1}), b.Vertex(n0 * 0.5f + Vec3(0, 0.5f, 0), n0, {u0, 1}));
  }
  // The caps get their own rim vertices because their normals point along Y while the side's point
  // outwards; sharing them would shade the edge as if it were round.
  for (float side : {-1.0f, 1.0f}) {
    const Vec3 n{0, side, 0};
    const uint16_t centre = b.Vertex(n * 0.5f, n, {0.5f, 0.5f});
    for (int s = 0; s < kSegments; ++s) {
      const float a0 = 2 * kPi * static_cast<float>(s) / kSegments;
      const float a1 = 2 * kPi * static_cast<float>(s + 1) / kSegments;
      const Vec3 p0{std::cos(a0) * 0.5f, side * 0.5f, std::sin(a0) * 0.5f};
      const Vec3 p1{std::cos(a1) * 0.5f, side * 0.5f, std::sin(a1) * 0.5f};
      b.Triangle(centre, b.Vertex(p0, n, {p0.x + 0.5f, p0.z + 0.5f}), b.Vertex(p1, n, {p1.x + 0.5f, p1.z + 0.5f}));
    }
  }
  return b.Finish();
}

MeshData Flat(Vec3 normal, Vec3 u, Vec3 v) {
  Builder b;
  b.Quad(b.Vertex(-u * 0.5f - v * 0.5f, normal, {0, 0}), b.Vertex(u * 0.5f - v * 0.5f, normal, {1, 0}),
         b.Vertex(u * 0.5f + v * 0.5f, normal, {1, 1}), b.Vertex(-u * 0.5f + v * 0.5f, normal, {0, 1}));
  return b.Finish();
}

constexpr std::array<std::string_view, kPrimitiveMeshCount> kNames{"box", "sphere", "capsule", "cylinder", "plane", "quad"};

}  // namespace

const MeshData& GetPrimitiveMesh(PrimitiveMesh mesh) {
  static const std::array<MeshData, kPrimitiveMeshCount> meshes{
      Box(), Capsule(0.5f, 0), Capsule(0.25f, 0.25f), Cylinder(),
      Flat({0, 1, 0}, {1, 0, 0}, {0, 0, 1}), Flat({0, 0, -1}, {1, 0, 0}, {0, 1, 0})};
  return meshes[static_cast<size_t>(mesh)];
}

std::optional<PrimitiveMesh> ParsePrimitiveMesh(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<PrimitiveMesh>(i);
  return std::nullopt;
}

std::string_view PrimitiveMeshName(PrimitiveMesh mesh) { return kNames[static_cast<size_t>(mesh)]; }

}  // namespace engine
