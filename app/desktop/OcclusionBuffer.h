#pragma once
// OcclusionBuffer: a coarse depth picture of the nearest big boxes, drawn on
// the CPU each frame, that tells the renderer which meshes are certainly
// behind them, so the software rasteriser never sees meshes no pixel shows.
// Every answer errs towards "visible":
//  - an occluder marks only the coarse pixels a face of it covers wholly, with
//    the face's farthest corner depth (a flat face is nowhere farther than its
//    farthest corner), and only faces turned to the eye and wholly between the
//    near and far planes; and, when all its corners lie between those planes,
//    the pixels its whole outline (the hull of its corners) covers wholly,
//    with its farthest corner depth (a box is nowhere farther), which also
//    fills the pixels split between two of its faces;
//  - a box is hidden only when, for each of its faces turned to the eye, every
//    coarse pixel of the face's screen rectangle (one pixel more on each side)
//    holds a depth nearer than the face can be in that pixel (its nearest
//    corner, or its plane's nearest point in the pixel if farther), and never
//    when a corner lies behind the near plane.
// Depth is clip w: for a perspective view, the distance along the view
// direction (an orthographic view has one depth everywhere, so nothing hides).
// Boxes are the unit box (Render.h) under a model matrix; its corners enclose
// every unit shape but the capsule, whose box is twice as tall.
#include <glm/glm.hpp>

#include <array>
#include <span>
#include <vector>

namespace desktop {

class OcclusionBuffer {
 public:
  explicit OcclusionBuffer(int width = 160, int height = 90);

  // A new frame seen from eye through viewProj: every pixel far.
  void Begin(const glm::mat4& viewProj, glm::vec3 eye);
  // Draws the faces of the unit box under model that face the eye, and its outline.
  void AddBox(const glm::mat4& model);
  // True only when the unit box under model is wholly behind what was drawn.
  bool Hidden(const glm::mat4& model) const;

  int width() const { return _width; }
  int height() const { return _height; }
  // The depth a pixel holds (origin bottom-left); infinity where nothing was drawn.
  float DepthAt(int x, int y) const { return _depth[static_cast<size_t>(y * _width + x)]; }

 private:
  struct Corner {
    glm::vec2 pixel;  // in buffer pixels, origin bottom-left
    float depth;
    bool inRange;  // between the near and far planes
    bool inFront;  // not behind the near plane
    bool clamped = false;  // far off the buffer: pixel holds only its side
    glm::dvec2 exact{0.0};  // pixel without the clamp
  };
  using Corners = std::array<Corner, 8>;
  Corners Project(const glm::mat4& model, std::array<glm::vec3, 8>* world = nullptr) const;
  // The most corners a polygon drawn has (a box's silhouette has six).
  static constexpr size_t kMaxPolygon = 8;
  // Marks the pixels the convex polygon (in buffer pixels) covers wholly with
  // depth, where nearer than what they hold.
  void DrawPolygon(std::span<const glm::dvec2> polygon, float depth);

  int _width, _height;
  glm::mat4 _viewProj{1.0f};
  glm::vec3 _eye{0.0f};
  std::vector<float> _depth;
};

}  // namespace desktop
