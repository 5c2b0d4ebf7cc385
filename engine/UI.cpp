/*
 * Widgets join the scene's drawables when enabled and leave when disabled. Visibility and input
 * are worked out on demand by walking up the transform parents through their enabled CanvasGroups,
 * so a change to a group shows at the next query. Button presses pass that check before listeners
 * run; slider values are clamped before being compared and stored.
 */
#include "engine/UI.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace eng {

void UIElement::OnEnable() { scene().drawables().widgets.Add(*this); }
void UIElement::OnDisable() { scene().drawables().widgets.Remove(*this); }

float UIElement::EffectiveAlpha() const {
  // Nested groups multiply: two at 0.5 give 0.25, and a single enabled group at 0 hides everything
  // beneath it.
  float a = 1.0f;
  for (const Transform* t = &transform(); t; t = t->parent())
    for (auto* g : t->gameObject().GetComponents<CanvasGroup>())
      if (g->enabled()) a *= g->alpha;
  return a;
}

bool UIElement::IsVisible() const { return gameObject().activeInHierarchy() && EffectiveAlpha() > 0.0f; }

int Button::AddListener(Listener fn) {
  // Ids are not reused after removal, so a stale id cannot remove a later listener.
  int id = _nextId++;
  _listeners.emplace_back(id, std::move(fn));
  return id;
}

void Button::RemoveListener(int id) {
  _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(),
                                  [&](auto& p) { return p.first == id; }),
                   _listeners.end());
}

void Button::RemoveAllListeners() { _listeners.clear(); }

bool Button::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled() || !gameObject().activeInHierarchy()) return false;
  for (const Transform* t = &transform(); t; t = t->parent())
    for (auto* g : t->gameObject().GetComponents<CanvasGroup>())
      if (g->enabled() && (!g->interactable || !g->blocksRaycasts)) return false;
  // Faded out completely: nothing to see, so nothing to press.
  return EffectiveAlpha() > 0.0f;
}

bool Button::Click() {
  if (!IsInteractable()) return false;
  // Copy: a listener may change the listener list.
  auto snapshot = _listeners;
  for (auto& [id, fn] : snapshot)
    if (fn) fn();
  return true;
}

bool Button::PointerDown() {
  if (!IsInteractable()) return false;
  _held = true;
  return true;
}

float Slider::Clamp(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValue(float v) {
  v = Clamp(v);
  if (v == _value) return;
  // Stored before the listeners run, so one that reads value() sees the new value, and one that
  // sets the same value again stops at the check above.
  _value = v;
  auto snapshot = _listeners;
  for (auto& [id, fn] : snapshot)
    if (fn) fn(_value);
}

void Slider::SetValueWithoutNotify(float v) { _value = Clamp(v); }

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  // Also holds for reversed bounds: with min 10, max 0 and value 2.5 this gives 0.75.
  return (_value - minValue) / (maxValue - minValue);
}

int Slider::AddListener(Listener fn) {
  int id = _nextId++;
  _listeners.emplace_back(id, std::move(fn));
  return id;
}

}  // namespace eng
