#pragma once
// SceneRenderer: draws the world as the engine describes it, with OpenGL 3.3
// core. Reads only: the scene's MeshRenderers and Outlines, the main camera
// and the engine's RenderSettings. Frame order:
//   1. opaque meshes, nearest first: sun (one directional light) + ambient,
//      squared-exponent fog
//   2. sky where no mesh is: a vertical gradient, blended between the two looks
//   3. see-through meshes (ghosts of pieces being moved), farthest first
//   4. outlines: glow around the silhouette (stencil masked) and filled overlays
// An object draws while its MeshRenderer is enabled and its object is active in
// the hierarchy, which is how an item's cooked, raw and cover parts switch.
// Needs a current GL 3.3 context with a depth and stencil buffer.
#include <glm/glm.hpp>

#include <array>
#include <cstdint>

#include "engine/Camera.h"
#include "engine/Engine.h"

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

struct DrawItem;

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
  // Objects drawn last frame (opaque + see-through), for diagnostics.
  int drawnObjects() const { return _drawn; }

 private:
  struct Mesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
  };
  void DrawMesh(const DrawItem& item);

  unsigned _meshProgram = 0, _skyProgram = 0, _skyVao = 0;
  std::array<Mesh, 5> _meshes{};
  // Uniform locations of the mesh program.
  int _uModel = -1, _uNormalMat = -1, _uViewProj = -1, _uColor = -1, _uLit = -1, _uTwoSided = -1, _uEye = -1, _uSunDir = -1,
      _uSunColor = -1, _uAmbient = -1, _uFog = -1, _uFogColor = -1, _uExpand = -1, _uViewport = -1;
  int _uSkyInvViewProj = -1, _uSkyEye = -1, _uSkyTop = -1, _uSkyBottom = -1;
  int _drawn = 0;
};

}  // namespace desktop
