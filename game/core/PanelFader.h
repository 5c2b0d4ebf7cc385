#pragma once
// PanelFader: the fade-in of a tutorial panel. Each time the panel becomes
// active (and on ShowPanel) its canvas group starts at opacity 0 without
// blocking input, then blocks input and fades in: every frame adds the
// frame's (scaled) duration to the elapsed time and sets opacity to
// elapsed / fadeDuration, clamped to 0..1, until fadeDuration has passed.
// Deactivating stops the fade; the next activation starts again from 0.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"

namespace game {

class PanelFader : public eng::Component {
 public:
  float fadeDuration = 1.0f;  // seconds; 0 or less shows the panel at once

  // Runs the fade-in again from opacity 0.
  void ShowPanel();
  // True while a fade-in is under way.
  bool IsFading() const { return _fade.IsRunning(); }
  eng::CanvasGroup* CanvasGroup() const { return _canvasGroup.get(); }

  void Awake() override;
  void OnEnable() override;
  bool WantsUpdate() const override { return false; }

 private:
  static eng::Routine FadeIn(PanelFader* self);
  eng::Ref<eng::CanvasGroup> _canvasGroup;
  eng::RoutineHandle _fade;
};

}  // namespace game
