/*
 * Brings an amount into the running total in two steps, first showing it and later adding it.
 */
#include "game/core/ScoreIncrease.h"

#include <string>

namespace game {

void ScoreIncrease::IncreaseScore() {
  if (eng::Text* text = currentScoreText.get()) {
    text->SetText("+" + std::to_string(currentScore));
    text->gameObject().SetActive(true);
  }
}

void ScoreIncrease::OnAnimationFinished() {
  // Added even when both labels are missing.
  totalScore += currentScore;
  if (eng::Text* text = scoreText.get()) text->SetText(std::to_string(totalScore));
  if (eng::Text* text = currentScoreText.get()) text->gameObject().SetActive(false);
}

}  // namespace game
