/*
 * Fades a panel in through its canvas group, using one routine at a time. Enabling the panel or
 * calling ShowPanel resets the group and starts the routine, which then advances once per frame.
 * Without a canvas group nothing is faded.
 */
#include "game/core/PanelFader.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace game {

void PanelFader::Awake() {
  _canvasGroup = gameObject().GetComponent<eng::CanvasGroup>();
  if (!_canvasGroup) eng::Log::Warning("PanelFader: the panel has no CanvasGroup; it shows without fading.");
}

void PanelFader::OnEnable() { ShowPanel(); }

void PanelFader::ShowPanel() {
  eng::CanvasGroup* group = _canvasGroup.get();
  if (!group) return;
  // The earlier fade must end first, or two routines would both write alpha.
  eng::StopRoutine(_fade);
  group->alpha = 0.0f;
  group->blocksRaycasts = false;
  // An inactive panel starts its fade when it becomes active (OnEnable).
  if (gameObject().activeInHierarchy() && enabled()) _fade = eng::StartRoutine(*this, FadeIn(this));
}

eng::Routine PanelFader::FadeIn(PanelFader* self) {
  eng::CanvasGroup* group = self->_canvasGroup.get();
  if (!group) co_return;
  group->blocksRaycasts = true;
  if (self->fadeDuration <= 0.0f) {
    group->alpha = 1.0f;
    co_return;
  }
  float elapsed = 0.0f;
  while (elapsed < self->fadeDuration) {
    co_await eng::NextFrame();
    // The group may have been removed while waiting.
    group = self->_canvasGroup.get();
    if (!group) co_return;
    elapsed += self->engine().time().deltaTime;
    // With a duration of 1 and frames of 0.4, alpha goes 0.4, 0.8, then 1.2 clamped to 1.
    group->alpha = std::clamp(elapsed / self->fadeDuration, 0.0f, 1.0f);
  }
}

}  // namespace game
