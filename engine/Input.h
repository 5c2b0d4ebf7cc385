#pragma once
// Input model: touches with phases, pointer buttons and position, keys, the
// on-screen joystick value and the look delta. The desktop client, the tests
// and the runner feed it identically; the game only reads it.
#include <glm/glm.hpp>

#include <set>
#include <string>
#include <vector>

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // Screen size in pixels (the reference resolution headless).
  glm::vec2 screenSize{1920.0f, 1080.0f};

  // Feeding (between frames).
  void TouchDown(int fingerId, glm::vec2 position);
  void TouchMove(int fingerId, glm::vec2 position);
  void TouchUp(int fingerId);
  void SetPointerPosition(glm::vec2 p) { _pointer = p; }
  void SetPointerButton(int button, bool down);
  void SetKey(const std::string& key, bool down);
  void SetJoystick(glm::vec2 v) { _joystick = glm::clamp(v, glm::vec2(-1.0f), glm::vec2(1.0f)); }
  void AddLookDelta(glm::vec2 d) { _lookDelta += d; }

  // Reading (during a frame).
  const std::vector<Touch>& touches() const { return _touches; }
  int touchCount() const { return static_cast<int>(_touches.size()); }
  const Touch* GetTouch(int index) const;
  glm::vec2 pointerPosition() const { return _pointer; }
  bool GetPointerButton(int button) const { return _buttons.count(button) > 0; }
  bool GetPointerButtonDown(int button) const { return _buttonsDown.count(button) > 0; }
  bool GetPointerButtonUp(int button) const { return _buttonsUp.count(button) > 0; }
  bool GetKey(const std::string& key) const { return _keys.count(key) > 0; }
  bool GetKeyDown(const std::string& key) const { return _keysDown.count(key) > 0; }
  bool GetKeyUp(const std::string& key) const { return _keysUp.count(key) > 0; }
  glm::vec2 joystick() const { return _joystick; }
  glm::vec2 lookDelta() const { return _lookDelta; }

  // After a frame: began becomes stationary, ended touches go, edges clear.
  void EndFrame();

 private:
  std::vector<Touch> _touches;
  glm::vec2 _pointer{0.0f};
  std::set<int> _buttons, _buttonsDown, _buttonsUp;
  std::set<std::string> _keys, _keysDown, _keysUp;
  glm::vec2 _joystick{0.0f};
  glm::vec2 _lookDelta{0.0f};
};

}  // namespace eng
