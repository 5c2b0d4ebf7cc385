#pragma once
// FPSDisplay: the frame-rate label. Every frame the smoothed frame time moves
// a tenth of the way towards the unscaled frame time (so a paused game still
// shows its real rate), and the label shows ceil(1 / smoothed) followed by
// " FPS" (a steady 120 frames a second reads "120 FPS", not 121). The average starts from 0, so the first frames show a high value
// that settles within a few dozen frames; before any time has passed the
// label is left as it is.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace game {

class FPSDisplay : public eng::Component {
 public:
  eng::Ref<eng::Text> fpsText;
  float deltaTime = 0.0f;  // smoothed seconds per frame

  // Only a label on screen is in the scene's update list.
  void OnEnable() override { SetWantsUpdate(true); }
  void OnDisable() override { SetWantsUpdate(false); }
  void Update() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
