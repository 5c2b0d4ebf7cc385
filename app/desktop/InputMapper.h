#pragma once
// InputMapper: turns the window's mouse and keyboard events into the engine's
// input model, as the touch screen would feed it. Between frames only.
//   left button: touch 0 (began, moved, ended) at the cursor, or at the screen
//     centre while the cursor is captured; a press on a HUD button or slider
//     goes to that widget instead and never reaches the world
//   mouse motion (cursor captured) or right-button drag (cursor free): look delta
//   W A S D / arrows: the joystick; action keys: their HUD buttons (Controls.h)
//   every key is also fed by its SDL name ("E", "Space", "Escape"); for the
//     action keys the number pad's keys count as the main keys ("Keypad 5" is "5")
//   T: a press at the crosshair, as the left button while captured
//   [ and ]: move a keyboard focus through the HUD's buttons and sliders that
//     can be pressed now, in draw order; Enter presses the focused button,
//     - and = move the focused slider a twentieth of its range
// Positions are window pixels of the drawable, origin top-left, the same
// space as Input::screenSize.
#include <SDL.h>
#include <glm/glm.hpp>

#include <set>
#include <string>

#include "desktop/HudLayout.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/UI.h"

namespace desktop {

class InputMapper {
 public:
  static constexpr int kMouseFinger = 0;

  InputMapper(eng::Input& input, eng::Scene& scene) : _input(input), _scene(scene) {}

  // The drawable size and how many drawable pixels one window unit is.
  void SetScreen(glm::vec2 pixels, float pixelsPerPoint);
  // While captured, motion looks and the left button taps at the centre.
  void SetCursorCaptured(bool captured);
  bool cursorCaptured() const { return _captured; }

  // Call before each frame's events: a touch that began and ended between the
  // same two frames ends only now, so the game sees it begin.
  void BeginFrame();
  // Feeds one event; true when it was a mouse or keyboard event it used.
  bool HandleEvent(const SDL_Event& e);
  // Lets go of every key, button and touch (focus lost, window hidden).
  void ReleaseAll();

  // Where presses land now (the cursor, or the centre while captured).
  glm::vec2 pointer() const;
  // The HUD button under a press that has not been released yet, if any.
  eng::Button* pressedButton() const { return _pressedButton.get(); }
  bool worldTouchDown() const { return _worldTouch; }
  // The widget the keyboard focus is on, while it can still be pressed.
  eng::UIElement* focused() const;
  // Moves the focus to the next (+1) or previous (-1) pressable widget.
  void MoveFocus(int step);

 private:
  void PointerDown(glm::vec2 p);
  void PointerUp(glm::vec2 p);
  void PointerMoved(glm::vec2 p, glm::vec2 delta);
  void DragSlider(glm::vec2 p);
  void Key(SDL_Keycode sym, bool down);
  void PressActionButton(const std::string& key);
  bool FocusKey(const std::string& key);
  void UpdateJoystick();
  glm::vec2 ToPixels(float x, float y) const { return glm::vec2(x, y) * _pixelsPerPoint; }

  eng::Input& _input;
  eng::Scene& _scene;
  HudScale _scale;
  float _pixelsPerPoint = 1.0f;
  bool _captured = false;
  glm::vec2 _cursor{0.0f};
  bool _worldTouch = false;
  bool _touchFresh = false;  // began since the last BeginFrame
  bool _upPending = false;
  glm::vec2 _upAt{0.0f};
  bool _lookDrag = false;
  eng::Ref<eng::Button> _pressedButton;
  eng::Ref<eng::Slider> _draggedSlider;
  eng::Ref<eng::UIElement> _focus;
  glm::vec2 _sliderMin{0.0f}, _sliderMax{0.0f};
  std::set<SDL_Keycode> _movementKeys;
  std::set<std::string> _heldKeys;
};

}  // namespace desktop
