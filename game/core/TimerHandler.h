#pragma once
// TimerHandler: the delivery speed-up button. One press spends numberOfPower
// of the player's power and makes the delivery queue skip its current wait.
// It can be pressed only while the power is strictly more than the price.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace game {

class TimerHandler : public eng::Component {
 public:
  eng::Ref<eng::Text> numberOfPowerText;  // shows the price as a whole number
  int32_t numberOfPower = 0;              // power price of one speed-up
  eng::Ref<eng::Button> speedUpButton;

  // The button's action: when power > price, the delivery queue skips its
  // wait, the price is taken and the button's state refreshed; else nothing.
  void GetReward();
  // Pressable exactly while power > price (no game manager: not pressable).
  void UpdateButtonState();

  void Start() override;
  void OnEnable() override;
  bool WantsUpdate() const override { return false; }

 private:
  bool CanAfford() const;
};

}  // namespace game
