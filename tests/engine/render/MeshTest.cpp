/*
 * Checks the geometry of the built-in meshes and the mapping between their names and enum values.
 * For each primitive it compares the bounds with an expected size, then walks the triangles for
 * valid indices and winding, and the vertices for normals and texture coordinates.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(Meshes, EveryPrimitiveFitsTheUnitCubeWithOutwardClockwiseFaces) {
  struct Case {
    PrimitiveMesh mesh;
    // Full extent per axis; a flat mesh has 0 on the axis it faces.
    Vec3 size;
  };
  const Case cases[] = {{PrimitiveMesh::Box, {1, 1, 1}},      {PrimitiveMesh::Sphere, {1, 1, 1}},
                        {PrimitiveMesh::Capsule, {0.5f, 1, 0.5f}}, {PrimitiveMesh::Cylinder, {1, 1, 1}},
                        {PrimitiveMesh::Plane, {1, 0, 1}},    {PrimitiveMesh::Quad, {1, 1, 0}}};
  for (const Case& c : cases) {
    const MeshData& m = GetPrimitiveMesh(c.mesh);
    const std::string name(PrimitiveMeshName(c.mesh));
    const Vec3 size = m.boundsMax - m.boundsMin;
    // Size and centre together fix the bounds: size 1 centred on 0 spans -0.5 to 0.5.
    const Vec3 centre = (m.boundsMax + m.boundsMin) * 0.5f;
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(size[a], c.size[a], 1e-3f) << name << " axis " << a;
      EXPECT_NEAR(centre[a], 0, 1e-3f) << name << " is centred";
    }
    ASSERT_FALSE(m.indices.empty()) << name;
    ASSERT_EQ(m.indices.size() % 3, 0u) << name;
    // Counted and reported once per mesh instead of once per triangle. A triangle without area has
    // a zero cross product and counts as backwards too.
    int backwards = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      // ASSERT stops the test here, before a bad index could read past the vertices below.
      for (int k = 0; k < 3; ++k) ASSERT_LT(m.indices[i + k], m.vertices.size()) << name;
      const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &d = m.vertices[m.indices[i + 2]];
      // Left-handed front faces turn clockwise seen from outside: the cross product of the
      // edges points inwards, against the normals.
      if (glm::dot(glm::cross(b.position - a.position, d.position - a.position), a.normal + b.normal + d.normal) >= 0)
        ++backwards;
    }
    EXPECT_EQ(backwards, 0) << name << " has triangles facing the wrong way";
    for (const MeshVertex& v : m.vertices) {
      EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f) << name;
      EXPECT_TRUE(v.uv.x >= -1e-4f && v.uv.x <= 1.0001f && v.uv.y >= -1e-4f && v.uv.y <= 1.0001f) << name;
    }
  }
  EXPECT_LT(GetPrimitiveMesh(PrimitiveMesh::Quad).vertices[0].normal.z, 0) << "a quad faces -Z";
  EXPECT_GT(GetPrimitiveMesh(PrimitiveMesh::Plane).vertices[0].normal.y, 0) << "a plane faces up";
}

TEST(Meshes, ContentNamesMapToPrimitives) {
  // The cast relies on the enum values running from 0 without gaps.
  for (int i = 0; i < kPrimitiveMeshCount; ++i) {
    const auto mesh = static_cast<PrimitiveMesh>(i);
    EXPECT_EQ(ParsePrimitiveMesh(PrimitiveMeshName(mesh)), mesh);
  }
  // Names match exactly: a capital letter or a trailing space is enough to be refused.
  for (const char* bad : {"", "Box", "cube", "box "}) EXPECT_FALSE(ParsePrimitiveMesh(bad).has_value()) << bad;
}

}  // namespace
