#pragma once
// UI model: widgets are components on scene objects. Show and hide are the
// object's active flag; scale is its transform's scale. Positions are in the
// reference resolution (1920x1080, origin top-left) so the desktop client can
// lay them out at any window size. Tests and the runner press buttons exactly
// as the client does, through Button::Click.
#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace eng {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  static Color White() { return {1, 1, 1, 1}; }
  static Color Black() { return {0, 0, 0, 1}; }
  static Color Red() { return {1, 0, 0, 1}; }
  static Color Green() { return {0, 1, 0, 1}; }
  static Color Clear() { return {0, 0, 0, 0}; }
};

// A rectangle of the screen: centre position and size in reference pixels.
class UIElement : public Component {
 public:
  glm::vec2 position{0.0f};  // centre, reference pixels from the top-left
  glm::vec2 size{100.0f, 40.0f};
  // A named look the client gives the widget beyond its kind (empty: none):
  // "bubble" (an image drawn as a speech-bubble card), "money" and "power" (a
  // text shown on a dark pill with its icon and caption).
  std::string look;
  bool WantsUpdate() const override { return false; }
  // Lists the widget in the scene's drawables while enabled.
  void OnEnable() override;
  void OnDisable() override;
  // Shown: active in the hierarchy and not faded out by a canvas group.
  bool IsVisible() const;
  // Product of the alphas of every canvas group above (and on) this element.
  float EffectiveAlpha() const;
};

// Fades and gates input for everything beneath it.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool WantsUpdate() const override { return false; }
};

class Button : public UIElement {
 public:
  using Listener = std::function<void()>;
  bool interactable = true;
  std::string label;
  Color color = Color::White();

  // Returns an id for RemoveListener.
  int AddListener(Listener fn);
  void RemoveListener(int id);
  void RemoveAllListeners();
  size_t listenerCount() const { return _listeners.size(); }
  // True when a press would act: visible, enabled, interactable, and no canvas
  // group above blocks it.
  bool IsInteractable() const;
  // A press as a player makes it: calls the listeners in order when interactable.
  bool Click();
  // A finger put down on the button (taken only while it is interactable) and
  // lifted again. Buttons that act while held (hold to repeat) read IsHeld
  // every frame; it is false while the button is not interactable.
  bool PointerDown();
  void PointerUp() { _held = false; }
  bool IsHeld() const { return _held && IsInteractable(); }

 private:
  std::vector<std::pair<int, Listener>> _listeners;
  int _nextId = 1;
  bool _held = false;
};

class Text : public UIElement {
 public:
  std::string text;
  Color color = Color::White();
  float fontSize = 32.0f;
  // Text markup such as <color=#FF0000>...</color> is kept as written; the
  // client renders it.
  void SetText(std::string t) { text = std::move(t); }
};

class Image : public UIElement {
 public:
  Color color = Color::White();
  std::string sprite;       // name of the icon to draw
  float fillAmount = 1.0f;  // 0..1 for filled images
};

class FillBar : public UIElement {
 public:
  Color color = Color::Green();
  Color background{0.2f, 0.2f, 0.2f, 0.8f};
  void SetFill(float f) { _fill = f < 0 ? 0 : (f > 1 ? 1 : f); }
  float fill() const { return _fill; }

 private:
  float _fill = 0.0f;
};

class Slider : public UIElement {
 public:
  using Listener = std::function<void(float)>;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  bool interactable = true;

  float value() const { return _value; }
  // Clamps (and rounds with wholeNumbers); listeners run when the value changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  int AddListener(Listener fn);
  void RemoveAllListeners() { _listeners.clear(); }

 private:
  float Clamp(float v) const;
  float _value = 0.0f;
  std::vector<std::pair<int, Listener>> _listeners;
  int _nextId = 1;
};

}  // namespace eng
