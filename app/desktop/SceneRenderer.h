#pragma once
// SceneRenderer: draws the world as the engine describes it, with OpenGL 3.3
// core. Reads only: the scene's drawables (its enabled MeshRenderers and
// Outlines, never a scan of the scene), the main camera and the engine's
// RenderSettings. Meshes out of view are skipped (a bounding sphere against
// the view volume), and so are meshes under about a pixel across and opaque
// meshes wholly behind the nearest big boxes (OcclusionBuffer); meshes of
// one shape share an instanced draw, each instance with its own transform and
// colour. Frame order:
//   0. (high quality) the sun's shadow map: one square map over the shop; what
//      stands still is kept in a map of its own, redrawn only when one of
//      those casters or the sun changes, and the moving casters (customers,
//      a carried box) are drawn each frame over a copy of it
//   1. opaque meshes, by shape, nearest first within a shape: sun (one
//      directional light) + ambient, squared-exponent fog; in high quality
//      printed with their surface's pattern (SurfaceTextures), shadowed per
//      pixel, with a soft ambient that darkens near the floor; in low quality
//      flat colours lit per vertex (a taped box's tape worked out per pixel on
//      the plain box, where the high look draws its strips)
//   2. sky where no mesh is: a vertical gradient, blended between the two looks;
//      in low quality one colour of it (the clear colour), with no pass of its own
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

#include "desktop/OcclusionBuffer.h"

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
  eng::Surface surface = eng::Surface::Plain;
  // (high quality) its pixels look up the sun's shadow map: its bounds reach
  // into the map and a face of it that the eye can see is turned to the sun.
  bool readsShadow = false;
};

// Whether a face of the mesh that the eye may see (back faces are culled; a
// quad shows the side facing the eye) is turned to the sun, so that the sun
// lights some of its pixels. Curved shapes always count as turned to it.
bool ShowsASunlitFace(const DrawItem& item, glm::vec3 eye, glm::vec3 sunDirection);

// A see-through layer of one colour that the HUD lays over the whole view
// (the dimming behind a panel). Its cost is a blend over every pixel, so the
// world is drawn with it already mixed in and the HUD leaves it out, but for
// its rounded corners: there the world is drawn again without it, and the HUD
// lays the layer's own corner pieces over that.
struct Veil {
  glm::vec3 color{0.0f};
  float amount = 0.0f;          // the layer's alpha; 0: no layer
  glm::vec2 min{0.0f}, max{0.0f};  // window pixels, origin top-left
  float rounding = 0.0f;        // corner radius in pixels
};

// The boxes at the veil's four corners that its rounding leaves partly
// uncovered (a pixel more for the soft edge), whole pixels, origin top-left:
// min x, min y, max x, max y. None when the corners are square.
std::vector<glm::vec4> VeilCorners(const Veil& veil);

// The sky is drawn in square cells of this many pixels, and only in those no
// big face of a drawn box covers wholly.
constexpr int kSkyCellPixels = 64;

// The rectangles of the screen where the sky may show, in window pixels with
// GL's origin at the bottom left (x0, y0, x1, y1): the rows of cells, less the
// cells that a face of one of the opaque boxes or quads covers wholly, with a
// pixel to spare. A face counts as the rasteriser draws it: cut at the near
// and far planes, and only when it turns to the eye (a quad shows both
// sides); only items bigger than a cell on screen are looked at. Whatever the
// cells leave out is drawn over by a face, so no pixel is left unwritten.
std::vector<glm::vec4> SkyRectangles(const std::vector<DrawItem>& opaque, const ViewSetup& view, glm::ivec2 size);

// Where the sun's shadow map lies: a square around the shop, seen along the
// sun's direction. Fixed while the sun is, so a still shop keeps its map.
glm::mat4 SunViewProjection(glm::vec3 sunDirection);

class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Compiles the shaders and uploads the unit meshes; false (logged) on failure.
  bool Init();
  // Draws into the bound framebuffer of the given size in pixels, with the
  // veil (if any) mixed into every colour.
  void Draw(eng::Engine& engine, const ViewSetup& view, glm::ivec2 size, const Veil& veil = {});
  // Meshes drawn last frame (opaque + see-through, in view), for diagnostics.
  int drawnObjects() const { return _drawn; }
  // Opaque meshes wholly behind the nearest big boxes are left out (on by
  // default); off draws every mesh in view, for comparing pictures.
  void SetOcclusionCulling(bool on) { _occlusionCulling = on; }
  // Frames a shadow caster stands still before it joins the still part of the
  // sun's map: a customer pausing in a queue does not redraw the whole map.
  static constexpr int kCasterSettleFrames = 30;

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
    float surface;
  };
  static constexpr unsigned kInstanceFirstAttribute = 2, kInstanceAttributes = 9;
  // The vertex's own colour and its share (MeshVertex::tint), after the instance's.
  static constexpr unsigned kTintAttribute = kInstanceFirstAttribute + kInstanceAttributes;
  // The builds of the high look's surface program, by what they do per
  // pixel: bit 0 reads the pattern, bit 1 the shadow map, bit 2 mixes the veil.
  static constexpr int kPatterned = 1, kShadowed = 2, kVeiled = 4, kSurfaceBuilds = 8;
  // Neighbouring instances of one shape, facing and surface build, drawn in one call.
  struct Batch {
    eng::PrimitiveShape shape;
    bool mirrored;
    size_t first, count;
    int build = 0;  // the surface program's build (high quality)
  };
  static int SurfaceBuild(const DrawItem& item);
  // Adds the items' instances, joining each to the last batch when it can;
  // with byBuild, only items of one surface build share a batch.
  void Append(const std::vector<DrawItem>& items, std::vector<Batch>& batches, bool byBuild = false);
  // twoSidedUniform -1: none; a surface program's uniform is chosen per batch,
  // its build the batch's with veilBuild added. tapeInShader (the low look's
  // opaque pass): taped boxes take the mesh program's tape build over the
  // plain box, then the mesh program is back.
  void DrawBatches(const std::vector<Batch>& batches, int twoSidedUniform, bool surfaceBuilds = false,
                   bool tapeInShader = false, int veilBuild = 0);
  bool InitHighQuality();
  // Brings the shadow map up to date with the casters: redraws the still map
  // when a still caster or the sun changed, then the moving casters over it.
  void DrawShadowMap(const glm::mat4& lightViewProj);

  unsigned _meshProgram = 0, _skyVao = 0, _skyBuffer = 0, _instanceBuffer = 0;
  // The mesh program's tape build and the uniforms it takes per frame.
  unsigned _tapedProgram = 0;
  struct {
    int viewProj = -1, eye = -1, sunDir = -1, sunColor = -1, ambient = -1, fog = -1, fogColor = -1, veil = -1;
  } _taped;
  std::array<Mesh, 6> _meshes{};  // by PrimitiveShape
  // Kept between frames so their memory is reused.
  std::vector<DrawItem> _opaque, _seeThrough;
  std::vector<Instance> _instances;
  std::vector<glm::vec2> _skyVertices;
  // Uniform locations of the mesh program.
  int _uViewProj = -1, _uLit = -1, _uTwoSided = -1, _uEye = -1, _uSunDir = -1, _uSunColor = -1, _uAmbient = -1,
      _uFog = -1, _uFogColor = -1, _uExpand = -1, _uViewport = -1;
  int _uVeil = -1;
  // The sky's program, without and with the veil.
  struct SkyProgram {
    unsigned id = 0;
    int invViewProj = -1, eye = -1, top = -1, bottom = -1, veil = -1;
  };
  std::array<SkyProgram, 2> _sky{};

  int _drawn = 0;

  // Occlusion culling: the nearest big opaque boxes of the frame (their place
  // in _opaque, by their nearest depth) drawn into a coarse depth picture.
  bool _occlusionCulling = true;
  OcclusionBuffer _occlusion;
  std::vector<std::pair<float, size_t>> _occluders;

  // High quality: the surface program's builds, the patterns and the shadow map.
  struct SurfaceProgram {
    unsigned id = 0;
    int viewProj = -1, light = -1, twoSided = -1, eye = -1, sunDir = -1, sunColor = -1, ambient = -1, fog = -1,
        fogColor = -1, veil = -1;
  };
  std::array<SurfaceProgram, kSurfaceBuilds> _surface{};
  bool _highReady = false;
  unsigned _shadowProgram = 0, _patterns = 0;
  int _uShadowLight = -1;
  // The sun's map comes in two layers: what stands still is drawn once into
  // _staticMap (again only when one of those casters moves, joins or leaves),
  // and each frame with moving casters copies it into one of _shadowMaps and
  // draws only those over it. With nothing moving the still map is the one
  // sampled. The moving map takes turns between two, so a frame never writes
  // the map the frame before it may still be reading: the rasteriser can
  // finish that frame while this one is prepared.
  std::array<unsigned, 2> _shadowMaps{}, _shadowFbos{};
  size_t _shadowTurn = 0;  // which of them the last frame with moving casters drew
  unsigned _staticMap = 0, _staticFbo = 0, _sampledMap = 0;
  struct Caster {
    const eng::MeshRenderer* id;
    DrawItem item;
    int stillFrames;  // frames since it last moved or appeared
  };
  std::vector<Caster> _casters, _lastCasters;
  std::vector<DrawItem> _stillCasters, _movingCasters;
  uint64_t _staticKey = 0, _shadowKey = 0;  // what each map was last drawn from; 0: never
};

}  // namespace desktop
