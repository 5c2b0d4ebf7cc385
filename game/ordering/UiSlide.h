#pragma once
// UiSlide: moves every widget under an object together, as one piece of the
// screen: `at` is where the piece stands relative to the place its widgets
// were built at, and a slide tweens it to a new offset (instantly when the
// duration is zero or nothing animates).
#include <glm/glm.hpp>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/UI.h"

namespace game {

template <class F>
void ForEachWidget(eng::GameObject& root, F&& f) {
  for (auto* e : root.GetComponents<eng::UIElement>()) f(*e);
  for (eng::Transform* child : root.transform().children()) ForEachWidget(child->gameObject(), f);
}

// Puts the piece at offset `to` (moving each widget by the change).
inline void PlaceWidgets(eng::GameObject& root, glm::vec2& at, glm::vec2 to) {
  glm::vec2 delta = to - at;
  ForEachWidget(root, [&](eng::UIElement& e) { e.position += delta; });
  at = to;
}

// Slides the piece from where it is to offset `to`; the returned tween may be
// empty (then it is already there). `at` must outlive the tween: it belongs to
// the component that owns the tween's target.
inline eng::Tween SlideWidgets(eng::GameObject& root, glm::vec2& at, glm::vec2 to, float seconds,
                               eng::Ease ease = eng::Ease::Linear) {
  eng::KillTweens(root);
  glm::vec2 from = at;
  eng::Tween slide;
  if (seconds > 0.0f) {
    eng::Ref<eng::GameObject> target(&root);
    glm::vec2* place = &at;
    slide = eng::Fill(root, [target, place, from, to](float k) {
      if (eng::GameObject* r = target.get()) PlaceWidgets(*r, *place, from + (to - from) * k);
    }, 0.0f, 1.0f, seconds);
  }
  if (slide.valid())
    slide.SetEase(ease);
  else
    PlaceWidgets(root, at, to);
  return slide;
}

}  // namespace game
