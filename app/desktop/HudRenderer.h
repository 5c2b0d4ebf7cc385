#pragma once
// HudRenderer: the HUD and panels of the UI model, the world's labels, the
// crosshair and the controls overlay, drawn with Dear ImGui over the world.
// ImGui only draws here: presses are routed by InputMapper from the same
// layout (HudLayout), so what is drawn is what can be pressed.
//   buttons: rounded, in their colour, lighter under the cursor, darker while
//     pressed, faded when not interactable; the label centred
//   texts: markup colours (TextMarkup), centred and word-wrapped in the rect,
//     at the player's text scale
//   the keyboard focus: a ring around its widget
//   images: coloured icons, filled left to right by fillAmount; the "bubble"
//     look is a speech-bubble card with a tail
//   the "money" and "power" texts: a dark pill with a coin or a bolt, a small
//     caption and the number
//   fill bars and sliders: track, fill, and the slider's knob
// Every colour is multiplied by the widget's canvas-group fade.
// Plain fills bigger than a small button (panels, cards, counters' pills, a
// dimming layer over the whole window) are drawn in ImGui's order by a program
// of our own that reads no texture, which the software rasteriser shades at a
// fraction of the cost; the geometry is ImGui's, so the pixels are the same.
// In the low look a fill over the whole window is drawn only at its rounded
// corners: the rest becomes the frame's veil, which the world is drawn with
// (SceneRenderer), and what the HUD drew beneath it takes on its colour.
#include <glm/glm.hpp>

#include <deque>
#include <memory>
#include <vector>

#include "desktop/SceneRenderer.h"
#include "engine/Engine.h"
#include "engine/UI.h"

struct ImFont;
struct ImDrawList;
struct ImDrawCmd;
struct ImDrawVert;

namespace desktop {

struct HudWidget;

struct HudFrame {
  glm::vec2 screen{1920.0f, 1080.0f};  // pixels
  float deltaTime = 1.0f / 60.0f;
  glm::vec2 pointer{-1.0f};  // for hover looks; negative: none
  const eng::Button* pressed = nullptr;
  const eng::UIElement* focused = nullptr;  // the keyboard focus, ringed
  float textScale = 1.0f;  // the player's text size (1 to 2) for texts
  bool crosshair = true;
  bool controlsOverlay = false;
  bool cursorCaptured = false;
  // Whether a window-wide layer may become the world's veil. The high look
  // pays more for drawing the veil's corners again than the blend costs.
  bool veilIntoWorld = true;
};

class HudRenderer {
 public:
  HudRenderer();
  ~HudRenderer();
  HudRenderer(const HudRenderer&) = delete;
  HudRenderer& operator=(const HudRenderer&) = delete;

  // Needs a current GL 3.3 context; false (logged) when ImGui's GL backend fails.
  bool Init();
  // Builds one ImGui frame; returns the veil the world is to be drawn with.
  Veil Build(eng::Engine& engine, const ViewSetup& view, const HudFrame& frame);
  // Draws the frame built last into the bound framebuffer, over the world.
  void Render();

 private:
  void DrawWidgets(eng::Engine& engine, const HudFrame& frame, ImDrawList* dl);
  void DrawWorldLabels(eng::Engine& engine, const ViewSetup& view, const HudFrame& frame, ImDrawList* dl);
  void DrawControls(const HudFrame& frame);
  void DrawBubble(ImDrawList* dl, glm::vec2 min, glm::vec2 max, unsigned color, float s);
  void DrawCounter(ImDrawList* dl, const HudWidget& w, const eng::Text& t, float px, float a);
  // A ring just outside the widget the keyboard focus is on.
  static void DrawFocusRing(ImDrawList* dl, glm::vec2 min, glm::vec2 max, float sizeScale);
  ImFont* FontFor(float pixels) const;
  // A filled rounded rectangle, as ImDrawList::AddRectFilled draws it.
  void FillRect(ImDrawList* dl, glm::vec2 min, glm::vec2 max, unsigned color, float rounding);
  // Takes a fill over the whole window as the veil, when nothing drawn beneath
  // it lies under its rounded corners; false: it is to be drawn as a fill.
  bool FoldIntoVeil(ImDrawList* dl, glm::vec2 min, glm::vec2 max, unsigned color, float rounding);
  bool InitPlainFills();
  void UploadPlainFills();
  static void DrawPlainFill(const ImDrawList* list, const ImDrawCmd* cmd);

  // One large fill: its triangles in the plain-fill buffers.
  struct PlainFill {
    HudRenderer* owner;
    size_t firstIndex, indexCount;
  };
  std::deque<PlainFill> _fills;  // stable addresses for ImGui's callbacks
  std::vector<ImDrawVert> _fillVertices;
  std::vector<unsigned> _fillIndices;
  std::unique_ptr<ImDrawList> _scratch;  // builds a fill's geometry
  glm::vec2 _display{1.0f};
  Veil _veil;
  bool _veilIntoWorld = true;
  unsigned _fillProgram = 0, _fillVao = 0, _fillVbo = 0, _fillIbo = 0;
  int _uFillProjection = -1;

  bool _context = false, _backend = false;
  ImFont* _small = nullptr;
  ImFont* _large = nullptr;
};

}  // namespace desktop
