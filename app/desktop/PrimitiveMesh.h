#pragma once
// PrimitiveMesh: the unit shapes every MeshRenderer draws, built once on the
// CPU. Sizes follow Render.h: box 1x1x1; sphere, cylinder and capsule have
// diameter 1; cylinder height 1, capsule height 2; quad 1x1 in the XY plane
// facing +Z; the taped box is the box with its tape as quads lifted a hair
// off the faces. All are centred on the origin. Each triangle winds so that
// cross(b - a, c - a) points out of the shape, along the vertex normals.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "engine/Render.h"

namespace desktop {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;  // unit length, pointing out of the shape
  // A colour of the vertex's own (rgb) and how much it takes the place of the
  // mesh's colour and pattern (a: 0 none, 1 all), e.g. a taped box's tape.
  glm::vec4 tint{0.0f};
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // triangles
};

MeshData BuildPrimitive(eng::PrimitiveShape shape);

// A taped box's tape: half its width in unit box lengths (the strip is a
// sixth of the box wide).
inline constexpr float kTapeHalfWidth = 1.0f / 12.0f;

}  // namespace desktop
