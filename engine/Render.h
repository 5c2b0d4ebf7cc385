#pragma once
// What the desktop client draws, as plain components and engine state. The
// engine never draws; it only holds these so the game can set them headless.
//   MeshRenderer: a primitive shape in a colour, sized by the transform's scale
//                 (unit shapes: box 1x1x1, sphere/cylinder/capsule diameter 1, height 1 (capsule 2), quad 1x1 facing +Z;
//                 a taped box is the box with a strip of packing tape over its top and
//                 down the upper halves of its front and back, drawn as one mesh),
//                 with the surface it is made of (a pattern the colour is printed on)
//                 and the eye distances it is drawn at (near and far looks)
//   Outline:      the highlight around an object (glow colour, filled overlay)
//   WorldLabel:   a text that belongs to a place in the world (timers, price tags)
//   RenderSettings (on the Engine): sun light, ambient, fog and the sky blend
// The first three list themselves in the scene's drawables while enabled.
#include <string>

#include "engine/Component.h"
#include "engine/UI.h"

namespace eng {

// TapedBox: a shut cardboard box in one mesh. The tape runs along Z over the
// top and halfway down the +Z and -Z faces, a sixth of the box wide, in the
// tape's own colour (kTapeColor; not the mesh's colour, and never patterned).
enum class PrimitiveShape { Box, Cylinder, Sphere, Capsule, Quad, TapedBox };

// The colour of a taped box's tape.
inline constexpr float kTapeColor[3] = {0.86f, 0.78f, 0.55f};

// The shape a name in the assets means ("Box", "Sphere", ...; case as
// written); the fallback for an empty or unknown name.
PrimitiveShape PrimitiveShapeFromName(const std::string& name, PrimitiveShape fallback = PrimitiveShape::Box);

// What a mesh is made of; the renderer turns each into a pattern. Plain is a
// flat colour. Count is the number of kinds, not a kind.
enum class Surface { Plain, Tiles, Wall, Wood, Steel, Cardboard, Asphalt, Kerb, Cloth, Paper, Count };

// The surface a name in the assets means ("Tiles", "Wood", ...; case as
// written); Plain for an empty or unknown name.
Surface SurfaceFromName(const std::string& name);

class MeshRenderer : public Component {
 public:
  PrimitiveShape shape = PrimitiveShape::Box;
  Color color = Color::White();
  Surface surface = Surface::Plain;
  // Drawn see-through (alpha from color.a), e.g. the ghost of a piece being moved.
  bool transparent = false;
  bool castShadows = true;
  // Distance detail: drawn only while the eye is at least drawnFrom away from
  // the origin of the object's parent and, when drawnTo is above 0, nearer
  // than drawnTo. A small thing's fine parts stop where its one-part stand-in
  // starts; measuring from the parent makes all of them switch together.
  float drawnFrom = 0.0f, drawnTo = 0.0f;
  bool WantsUpdate() const override { return false; }
  void OnEnable() override;
  void OnDisable() override;
};

class Outline : public Component {
 public:
  bool highlighted = false;  // the glow is drawn
  Color glow = Color::Green();
  bool filled = false;       // the filled overlay is drawn
  bool WantsUpdate() const override { return false; }
  void OnEnable() override;
  void OnDisable() override;
};

class WorldLabel : public Component {
 public:
  std::string text;
  Color color = Color::White();
  float fontSize = 24.0f;      // pixels at the reference resolution
  float maxDistance = 12.0f;   // not drawn farther away than this (world units)
  bool WantsUpdate() const override { return false; }
  void OnEnable() override;
  void OnDisable() override;
};

struct RenderSettings {
  glm::vec3 sunDirection{-0.4f, -1.0f, -0.3f};  // the direction the light travels
  Color sunColor{1.0f, 0.97f, 0.9f, 1.0f};
  float sunIntensity = 1.0f;
  Color ambient{0.35f, 0.35f, 0.4f, 1.0f};
  bool fog = true;
  Color fogColor{0.75f, 0.82f, 0.9f, 1.0f};
  float fogDensity = 0.012f;
  // The sky is a vertical gradient blended between two looks (0 = first, 1 = second).
  Color skyTopA{0.35f, 0.6f, 0.95f, 1.0f}, skyBottomA{0.8f, 0.88f, 0.97f, 1.0f};
  Color skyTopB{0.05f, 0.06f, 0.15f, 1.0f}, skyBottomB{0.25f, 0.2f, 0.35f, 1.0f};
  float skyBlend = 0.0f;
  // High: textured surfaces, per-pixel light and the sun's shadows. Low: flat
  // colours lit per vertex, for slow machines.
  bool highQuality = true;
};

}  // namespace eng
