/*
 * Turns each SDL mouse or key event into calls on the engine's input object, or into presses on
 * HUD widgets, which are hit-tested before the world. A press has one owner at a time: the world
 * touch, a held button or a dragged slider, and the mouse and the T key share that path.
 * BeginFrame has to run before a frame's events, because it delivers a touch end held over from
 * the previous frame. Keys go first to the named key state, then to the joystick, the crosshair
 * press, the keyboard focus or an action button. ReleaseAll drops whatever is still held.
 */
#include "desktop/InputMapper.h"

#include <algorithm>
#include <cmath>

#include "desktop/Controls.h"
#include "engine/GameObject.h"

namespace desktop {

void InputMapper::SetScreen(glm::vec2 pixels, float pixelsPerPoint) {
  _scale.screen = pixels;
  // A ratio of zero or less falls back to 1, so ToPixels cannot collapse or mirror positions. With
  // a ratio of 2, window position 300 becomes pixel 600.
  _pixelsPerPoint = pixelsPerPoint > 0.0f ? pixelsPerPoint : 1.0f;
}

void InputMapper::SetCursorCaptured(bool captured) {
  if (captured == _captured) return;
  // A touch begun in one mode ends before the other starts.
  if (_worldTouch) PointerUp(pointer());
  // Set after the lift above, because pointer() must still answer for the mode the touch began in.
  _captured = captured;
}

glm::vec2 InputMapper::pointer() const { return _captured ? 0.5f * _scale.screen : _cursor; }

void InputMapper::BeginFrame() {
  _touchFresh = false;
  if (_upPending) {
    _upPending = false;
    _input.SetPointerPosition(_upAt);
    _input.TouchUp(kMouseFinger);
    _input.SetPointerButton(0, false);
  }
}

bool InputMapper::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION: {
      glm::vec2 p = ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      PointerMoved(p, ToPixels(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)));
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      glm::vec2 p = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      // While captured, the last free position is kept, and presses land at the screen centre
      // instead.
      if (!_captured) _cursor = p;
      if (e.button.button == SDL_BUTTON_LEFT) {
        if (down)
          PointerDown(pointer());
        else
          PointerUp(pointer());
      } else if (e.button.button == SDL_BUTTON_RIGHT) {
        _lookDrag = down;
        _input.SetPointerButton(1, down);
      } else if (e.button.button == SDL_BUTTON_MIDDLE) {
        _input.SetPointerButton(2, down);
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is swallowed but still reported as used, so holding an action key presses its
      // button once.
      if (e.key.repeat) return true;
      Key(e.key.keysym.sym, e.type == SDL_KEYDOWN);
      return true;
    default:
      return false;
  }
}

void InputMapper::PointerDown(glm::vec2 p) {
  // A waiting touch end also blocks a press: the same finger would otherwise begin again before
  // its end was delivered.
  if (_worldTouch || _upPending || _pressedButton || _draggedSlider) return;  // one pointer, one press
  std::vector<HudWidget> hud = CollectHud(_scene, _scale);
  int target = HudPointerTarget(hud, p);
  if (target >= 0) {
    const HudWidget& w = hud[static_cast<size_t>(target)];
    if (auto* button = dynamic_cast<eng::Button*>(w.element)) {
      // Held down until the pointer lifts: buttons that act while held see it.
      if (button->PointerDown()) _pressedButton.Reset(button);
    } else if (auto* slider = dynamic_cast<eng::Slider*>(w.element)) {
      if (slider->interactable && slider->isActiveAndEnabled()) {
        _draggedSlider.Reset(slider);
        // The bounds are kept from the moment of the press, and the whole drag is measured against
        // them.
        _sliderMin = w.min;
        _sliderMax = w.max;
        DragSlider(p);
      }
    }
    return;  // a press on the HUD never becomes a touch
  }
  _worldTouch = true;
  _touchFresh = true;
  _input.SetPointerPosition(p);
  _input.SetPointerButton(0, true);
  _input.TouchDown(kMouseFinger, p);
}

void InputMapper::PointerUp(glm::vec2 p) {
  if (eng::Button* pressed = _pressedButton.get()) {
    // Cleared before the calls below, so pressedButton() is already null while the button's own
    // handlers run.
    _pressedButton.Reset();
    pressed->PointerUp();
    // Released over the button it was pressed on: a click, as a finger lifted there.
    std::vector<HudWidget> hud = CollectHud(_scene, _scale);
    int target = HudPointerTarget(hud, p);
    if (target >= 0 && hud[static_cast<size_t>(target)].element == pressed) pressed->Click();
  }
  _draggedSlider.Reset();
  if (_worldTouch) {
    _worldTouch = false;
    // The game has not yet had a frame with this touch down, so only the position is stored and
    // BeginFrame sends the end.
    if (_touchFresh) {
      _upPending = true;
      _upAt = p;
      return;
    }
    _input.SetPointerPosition(p);
    _input.TouchUp(kMouseFinger);
    _input.SetPointerButton(0, false);
  }
}

void InputMapper::PointerMoved(glm::vec2 p, glm::vec2 delta) {
  if (_captured) {
    _input.AddLookDelta(delta);
    return;
  }
  _cursor = p;
  _input.SetPointerPosition(p);
  if (_lookDrag) _input.AddLookDelta(delta);
  if (_worldTouch) _input.TouchMove(kMouseFinger, p);
  if (_draggedSlider) DragSlider(p);
}

void InputMapper::DragSlider(glm::vec2 p) {
  eng::Slider* s = _draggedSlider.get();
  // The slider may be gone by now, and a rectangle without width would divide by zero.
  if (!s || _sliderMax.x <= _sliderMin.x) return;
  // For a slider from x 100 to 300, a pointer at 250 gives 0.75, which on a range of 0 to 10 sets
  // 7.5. Past either end the value stays at that end.
  float t = std::clamp((p.x - _sliderMin.x) / (_sliderMax.x - _sliderMin.x), 0.0f, 1.0f);
  s->SetValue(s->minValue + t * (s->maxValue - s->minValue));
}

namespace {

// The number pad's keys as the main keys they stand for.
std::string MainKeyName(std::string name) {
  static const std::string pad = "Keypad ";
  if (name.rfind(pad, 0) != 0) return name;
  std::string key = name.substr(pad.size());
  if (key == "Enter") return "Return";
  if (key == "+") return "=";
  return key;
}

// Whether a widget the focus may rest on can be pressed now.
bool Pressable(const eng::UIElement* e) {
  if (auto* b = dynamic_cast<const eng::Button*>(e)) return b->IsInteractable();
  if (auto* s = dynamic_cast<const eng::Slider*>(e)) return s->interactable && s->isActiveAndEnabled() && s->IsVisible();
  return false;
}

}  // namespace

eng::UIElement* InputMapper::focused() const {
  eng::UIElement* e = _focus.get();
  // The stored focus is not cleared here, so a widget that becomes pressable again has the focus
  // back.
  return e && Pressable(e) ? e : nullptr;
}

void InputMapper::MoveFocus(int step) {
  std::vector<eng::UIElement*> targets;
  for (const HudWidget& w : CollectHud(_scene, _scale))
    if (w.pointerTarget && Pressable(w.element)) targets.push_back(w.element);
  if (targets.empty()) {
    _focus.Reset();
    return;
  }
  const int n = static_cast<int>(targets.size());
  auto at = std::find(targets.begin(), targets.end(), focused());
  // Without a current focus, a forward step starts at the first widget and a backward step at the
  // last. Otherwise it wraps: with 5 widgets, index 0 and step -1, (0 - 1 + 5) % 5 gives 4. Adding
  // n matters because % keeps the sign of a negative step.
  int next = at == targets.end() ? (step > 0 ? 0 : n - 1) : (static_cast<int>(at - targets.begin()) + step % n + n) % n;
  _focus.Reset(targets[static_cast<size_t>(next)]);
}

// False means the key was not used, and Key then offers it to the action buttons.
bool InputMapper::FocusKey(const std::string& key) {
  if (key == "[" || key == "]") {
    MoveFocus(key == "]" ? 1 : -1);
    return true;
  }
  eng::UIElement* f = focused();
  if (!f) return false;
  if (key == "Return") {
    if (auto* b = dynamic_cast<eng::Button*>(f)) return b->Click();
    return false;
  }
  if (key == "-" || key == "=") {
    auto* s = dynamic_cast<eng::Slider*>(f);
    if (!s) return false;
    float step = (s->maxValue - s->minValue) / 20.0f;
    // A range of 0 to 4 gives 0.2, which rounds to 0 and would never move a whole-number slider,
    // hence the minimum of 1.
    if (s->wholeNumbers) step = std::max(1.0f, std::round(step));
    s->SetValue(s->value() + (key == "=" ? step : -step));
    return true;
  }
  return false;
}

void InputMapper::Key(SDL_Keycode sym, bool down) {
  std::string name = SDL_GetKeyName(sym);
  if (!name.empty()) {
    _input.SetKey(name, down);
    if (down)
      _heldKeys.insert(name);
    else
      _heldKeys.erase(name);
  }
  switch (sym) {
    case SDLK_w: case SDLK_a: case SDLK_s: case SDLK_d:
    case SDLK_UP: case SDLK_DOWN: case SDLK_LEFT: case SDLK_RIGHT:
      if (down)
        _movementKeys.insert(sym);
      else
        _movementKeys.erase(sym);
      UpdateJoystick();
      return;
    default:
      break;
  }
  if (sym == SDLK_t) {
    // A tap at the crosshair, as the left button at the screen centre.
    const glm::vec2 centre = 0.5f * _scale.screen;
    if (down)
      PointerDown(centre);
    else
      PointerUp(centre);
    return;
  }
  const std::string key = MainKeyName(name);
  if (down && !FocusKey(key)) PressActionButton(key);
}

void InputMapper::PressActionButton(const std::string& key) {
  // Candidates are tried in order until one accepts the click, so a button that refuses lets the
  // next have its turn.
  for (const std::string& name : ButtonsForKey(key)) {
    if (!name.empty() && name.back() == '*') {
      // Any shown button whose name starts so.
      const std::string prefix = name.substr(0, name.size() - 1);
      for (const HudWidget& w : CollectHud(_scene, _scale)) {
        auto* b = dynamic_cast<eng::Button*>(w.element);
        if (b && b->gameObject().name().rfind(prefix, 0) == 0 && b->Click()) return;
      }
      continue;
    }
    eng::GameObject* go = _scene.Find(name);
    eng::Button* button = go ? go->GetComponent<eng::Button>() : nullptr;
    if (button && button->Click()) return;
  }
}

void InputMapper::UpdateJoystick() {
  // W and the up arrow together count once, and opposite directions cancel to zero.
  auto held = [&](SDL_Keycode a, SDL_Keycode b) { return _movementKeys.count(a) || _movementKeys.count(b) ? 1.0f : 0.0f; };
  glm::vec2 v(held(SDLK_d, SDLK_RIGHT) - held(SDLK_a, SDLK_LEFT), held(SDLK_w, SDLK_UP) - held(SDLK_s, SDLK_DOWN));
  // A stick pushed into a corner reaches the rim, not past it.
  float len = glm::length(v);
  // W with D gives (1, 1), scaled to about 0.71 on each axis.
  if (len > 1.0f) v /= len;
  _input.SetJoystick(v);
}

void InputMapper::ReleaseAll() {
  // Lifted without Click, so losing the window does not trigger the button.
  if (eng::Button* pressed = _pressedButton.get()) pressed->PointerUp();
  _pressedButton.Reset();
  _draggedSlider.Reset();
  if (_worldTouch || _upPending) {
    // Clearing the pending flag too keeps BeginFrame from ending the same touch twice.
    _worldTouch = _upPending = false;
    _input.TouchUp(kMouseFinger);
  }
  _lookDrag = false;
  for (int b = 0; b < 3; ++b) _input.SetPointerButton(b, false);
  for (const auto& k : _heldKeys) _input.SetKey(k, false);
  _heldKeys.clear();
  _movementKeys.clear();
  // Needs the movement keys emptied first, so that the stick returns to zero.
  UpdateJoystick();
}

}  // namespace desktop
