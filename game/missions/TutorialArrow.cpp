/*
 * Places a bobbing pointer every frame while it is enabled, beside a screen widget if one is set
 * and otherwise above a world object. OnEnable restarts the bob and the search timer, and both it
 * and Update go through Place.
 */
#include "game/missions/TutorialArrow.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UI.h"

namespace game {

void TutorialArrow::OnEnable() {
  _retryIn = 0.0f;
  _phase = 0.0f;
  SetWantsUpdate(true);
  Place();
}

void TutorialArrow::Update() {
  _phase += engine().time().deltaTime * bobSpeed;
  Place();
}

bool TutorialArrow::Pointing() const {
  if (const eng::UIElement* widget = hudTarget.get()) return widget->IsVisible();
  const eng::GameObject* target = _target.get();
  return target && target->activeInHierarchy();
}

void TutorialArrow::Place() {
  const float bob = std::sin(_phase) * bobHeight;
  if (eng::UIElement* widget = hudTarget.get()) {
    eng::UIElement* arrow = hudArrow.get();
    if (!arrow) return;
    const bool shown = widget->IsVisible();
    if (arrow->gameObject().activeSelf() != shown) arrow->gameObject().SetActive(shown);
    // The HUD arrow bobs sideways: a height of 0.12 gives up to 12 pixels either way.
    arrow->position = widget->position + hudOffset + glm::vec2(bob * 100.0f, 0.0f);
    return;
  }
  eng::GameObject* target = _target.get();
  if ((!target || !target->activeInHierarchy()) && findTarget) {
    // OnEnable zeroes the timer, so the first search is immediate; later ones wait 0.25 s.
    _retryIn -= engine().time().deltaTime;
    if (_retryIn <= 0.0f) {
      _retryIn = RetrySeconds;
      _target = findTarget();
      target = _target.get();
    }
  }
  const bool shown = target && target->activeInHierarchy();
  // Only the children are switched. Turning off this object would run OnDisable, which stops the
  // updates that look for the target again.
  for (eng::Transform* child : transform().children())
    if (child->gameObject().activeSelf() != shown) child->gameObject().SetActive(shown);
  if (shown) transform().SetPosition(target->transform().position() + offset + glm::vec3(0.0f, bob, 0.0f));
}

}  // namespace game
