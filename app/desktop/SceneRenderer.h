#pragma once
// SceneRenderer: draws the world as the engine describes it, with OpenGL 3.3
// core. Reads only: the scene's drawables (its enabled MeshRenderers and
// Outlines, never a scan of the scene), the main camera and the engine's
// RenderSettings. Meshes out of view are skipped (a bounding sphere against
// the view volume); meshes of one shape share an instanced draw, each
// instance with its own transform and colour. Frame order:
//   1. opaque meshes, by shape, nearest first within a shape: sun (one
//      directional light) + ambient, squared-exponent fog
//   2. sky where no mesh is: a vertical gradient, blended between the two looks
//   3. see-through meshes (ghosts of pieces being moved), farthest first
//   4. outlines: filled overlays, then the glow around the silhouette (stencil masked)
// An object draws while its MeshRenderer is enabled and its object is active in
// the hierarchy, which is how an item's cooked, raw and cover parts switch.
// Needs a current GL 3.3 context with a depth and stencil buffer.
#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Render.h"

namespace desktop {

// Where the world is seen from this frame.
struct ViewSetup {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 eye{0.0f};
  float nearClip = 0.05f;
};

// The main camera's view, or a standing eye near the origin looking down +Z
// when the scene has no camera yet.
ViewSetup MakeViewSetup(const eng::Scene& scene, glm::vec2 screen);

// One mesh to draw this frame.
struct DrawItem {
  eng::PrimitiveShape shape;
  bool mirrored;  // the transform turns the mesh inside out (negative determinant)
  glm::mat4 model;
  glm::vec4 color;
  float depth;  // along the view direction, for sorting
};

class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Compiles the shaders and uploads the unit meshes; false (logged) on failure.
  bool Init();
  // Draws into the bound framebuffer of the given size in pixels.
  void Draw(eng::Engine& engine, const ViewSetup& view, glm::ivec2 size);
  // Meshes drawn last frame (opaque + see-through, in view), for diagnostics.
  int drawnObjects() const { return _drawn; }

 private:
  struct Mesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
  };
  // What the instance buffer holds per mesh (vertex attributes 2 to 9).
  struct Instance {
    glm::mat4 model;
    glm::mat3 normalMat;
    glm::vec4 color;
  };
  static constexpr unsigned kInstanceFirstAttribute = 2, kInstanceAttributes = 8;
  // Neighbouring instances of one shape and facing, drawn in one call.
  struct Batch {
    eng::PrimitiveShape shape;
    bool mirrored;
    size_t first, count;
  };
  // Adds the items' instances, joining each to the last batch when it can.
  void Append(const std::vector<DrawItem>& items, std::vector<Batch>& batches);
  void DrawBatches(const std::vector<Batch>& batches);

  unsigned _meshProgram = 0, _skyProgram = 0, _skyVao = 0, _instanceBuffer = 0;
  std::array<Mesh, 5> _meshes{};
  // Kept between frames so their memory is reused.
  std::vector<DrawItem> _opaque, _seeThrough;
  std::vector<Instance> _instances;
  // Uniform locations of the mesh program.
  int _uViewProj = -1, _uLit = -1, _uTwoSided = -1, _uEye = -1, _uSunDir = -1, _uSunColor = -1, _uAmbient = -1,
      _uFog = -1, _uFogColor = -1, _uExpand = -1, _uViewport = -1;
  int _uSkyInvViewProj = -1, _uSkyEye = -1, _uSkyTop = -1, _uSkyBottom = -1;
  int _drawn = 0;
};

}  // namespace desktop
