#include <gtest/gtest.h>

#include "desktop/PrimitiveMesh.h"

namespace {

using eng::PrimitiveShape;

// Each shape fills the unit bounds Render.h promises, its normals are unit
// length and point outwards, and each triangle winds outwards (the renderer's
// face culling depends on it).
TEST(PrimitiveMeshTest, UnitShapesHaveTheirBoundsAndWindOutwards) {
  struct Case {
    PrimitiveShape shape;
    const char* name;
    glm::vec3 half;  // half extents
  };
  const Case cases[] = {
      {PrimitiveShape::Box, "box", {0.5f, 0.5f, 0.5f}},
      {PrimitiveShape::Sphere, "sphere", {0.5f, 0.5f, 0.5f}},
      {PrimitiveShape::Cylinder, "cylinder", {0.5f, 0.5f, 0.5f}},
      {PrimitiveShape::Capsule, "capsule", {0.5f, 1.0f, 0.5f}},
      {PrimitiveShape::Quad, "quad", {0.5f, 0.5f, 0.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    desktop::MeshData m = desktop::BuildPrimitive(c.shape);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : m.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(hi[axis], c.half[axis], 1e-4f) << "axis " << axis;
      EXPECT_NEAR(lo[axis], -c.half[axis], 1e-4f) << "axis " << axis;
    }
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      ASSERT_LT(m.indices[i + 2], m.vertices.size());
      const auto& a = m.vertices[m.indices[i]];
      const auto& b = m.vertices[m.indices[i + 1]];
      const auto& d = m.vertices[m.indices[i + 2]];
      glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
      ASSERT_GT(glm::length(face), 1e-7f) << "degenerate triangle " << i / 3;
      glm::vec3 normal = a.normal + b.normal + d.normal;
      EXPECT_GT(glm::dot(face, normal), 0.0f) << "triangle " << i / 3 << " winds inwards";
      if (c.shape != PrimitiveShape::Quad) {
        glm::vec3 centroid = (a.position + b.position + d.position) / 3.0f;
        // Outward means away from the axis of the shape.
        glm::vec3 fromInside = centroid - glm::clamp(centroid, glm::vec3(0, -c.half.y + 0.5f, 0), glm::vec3(0, c.half.y - 0.5f, 0));
        if (c.shape == PrimitiveShape::Box || c.shape == PrimitiveShape::Cylinder) fromInside = centroid;
        EXPECT_GT(glm::dot(normal, fromInside), 0.0f) << "triangle " << i / 3 << " normal points inwards";
      }
    }
  }
}

TEST(PrimitiveMeshTest, QuadFacesPlusZ) {
  desktop::MeshData m = desktop::BuildPrimitive(PrimitiveShape::Quad);
  for (const auto& v : m.vertices) EXPECT_EQ(v.normal, glm::vec3(0, 0, 1));
}

}  // namespace
