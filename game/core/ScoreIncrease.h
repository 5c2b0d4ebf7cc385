#pragma once
// ScoreIncrease: a small score counter with a "+N" pop-up. Its pop-up
// animation calls IncreaseScore when it starts and OnAnimationFinished when
// it ends; only then is N added to the total.
#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace game {

class ScoreIncrease : public eng::Component {
 public:
  eng::Ref<eng::Text> scoreText;         // running total
  eng::Ref<eng::Text> currentScoreText;  // the "+N" pop-up
  int32_t totalScore = 0;
  int32_t currentScore = 0;  // N, the amount the next pop-up adds

  // Shows "+N".
  void IncreaseScore();
  // totalScore += N, the total text shows it as a whole number, "+N" hides.
  void OnAnimationFinished();

  bool WantsUpdate() const override { return false; }
};

}  // namespace game
