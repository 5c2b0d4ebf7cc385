/*
 * Keeps the stored quality choice, the render settings and the button label in step by passing
 * both start-up and presses through Apply.
 */
#include "game/audio/QualitySwitch.h"

#include "engine/Engine.h"
#include "game/audio/SoundController.h"

namespace game {

// Comparing with "low" rather than "high" makes a missing or unknown value count as high.
bool QualitySwitch::high() const { return engine().settings().GetString(kKey, "high") != "low"; }

void QualitySwitch::Start() { Apply(high()); }

void QualitySwitch::Toggle() {
  if (SoundController* sound = SoundController::instance.get()) sound->PlaySound("Button");
  bool next = !high();
  engine().settings().SetString(kKey, next ? "high" : "low");
  Apply(next);
}

void QualitySwitch::Apply(bool on) {
  engine().renderSettings().highQuality = on;
  if (eng::Button* b = button.get()) b->label = on ? "Quality: high" : "Quality: low";
}

}  // namespace game
