/*
 * Turns touch, button and key events into state a frame can read. Feeding calls gather changes
 * between frames; EndFrame must follow the reads, as it drops finished touches and clears deltas
 * and edges. Held buttons and keys outlast it.
 */
#include "engine/Input.h"

#include <algorithm>

namespace eng {

void Input::TouchDown(int fingerId, glm::vec2 position) {
  for (auto& t : _touches)
    if (t.fingerId == fingerId) {
      t.position = position;
      return;
    }
  _touches.push_back({fingerId, position, glm::vec2(0.0f), TouchPhase::Began});
}

void Input::TouchMove(int fingerId, glm::vec2 position) {
  for (auto& t : _touches)
    if (t.fingerId == fingerId && t.phase != TouchPhase::Ended) {
      // Moves within a frame add up: x going 10, 15, 18 gives 5 + 3 = 8.
      t.deltaPosition += position - t.position;
      t.position = position;
      // Began is kept so a touch that starts and moves in one frame still reads as new.
      if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
    }
}

void Input::TouchUp(int fingerId) {
  for (auto& t : _touches)
    if (t.fingerId == fingerId) t.phase = TouchPhase::Ended;
}

void Input::SetPointerButton(int button, bool down) {
  // A repeated press of a held button adds no second edge.
  if (down && !_buttons.count(button)) {
    _buttons.insert(button);
    _buttonsDown.insert(button);
  } else if (!down && _buttons.count(button)) {
    _buttons.erase(button);
    _buttonsUp.insert(button);
  }
}

void Input::SetKey(const std::string& key, bool down) {
  if (down && !_keys.count(key)) {
    _keys.insert(key);
    _keysDown.insert(key);
  } else if (!down && _keys.count(key)) {
    _keys.erase(key);
    _keysUp.insert(key);
  }
}

const Touch* Input::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) return nullptr;
  // Points into the vector, so a later TouchDown or EndFrame can invalidate it.
  return &_touches[index];
}

void Input::EndFrame() {
  _touches.erase(std::remove_if(_touches.begin(), _touches.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                }),
                 _touches.end());
  for (auto& t : _touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }
  _buttonsDown.clear();
  _buttonsUp.clear();
  _keysDown.clear();
  _keysUp.clear();
  _lookDelta = glm::vec2(0.0f);
}

}  // namespace eng
