/*
 * Checks the strings that a currency bar and a score pop-up write into eng::Text components handed
 * to them by pointer. Both tests build the widget in the fixture's scene, wire its public fields
 * by hand, call an update and read the text back.
 */
#include <gtest/gtest.h>

#include "engine/UI.h"
#include "game/core/CurrencyHandler.h"
#include "game/core/ScoreIncrease.h"
#include "tests/support/TestWorld.h"

namespace {

class CurrencyWidgetsTest : public testing_support::WorldTest {
 protected:
  eng::Text& MakeText(const char* name) { return scene().CreateGameObject(name).AddComponent<eng::Text>(); }
};

TEST_F(CurrencyWidgetsTest, TopBarTexts) {
  auto& bar = scene().CreateGameObject("TopBar").AddComponent<game::CurrencyHandler>();
  auto& coins = MakeText("Coins");
  auto& power = MakeText("Power");
  bar.coinsText = &coins;
  bar.powerText = &power;

  // Coins are shortened, so 1250 reads "1.25K", while the power text below prints 1234.75 in full.
  const std::pair<float, const char*> coinCases[] = {{1250.0f, "1.25K"}, {-5.0f, "-5"}, {12.5f, "12.5"}, {0.0f, "0"}};
  for (const auto& [value, text] : coinCases) {
    bar.UpdateCoinsText(value);
    EXPECT_EQ(coins.text, text) << value;
  }
  // Negative zero has to print as "0", without its sign.
  const std::pair<float, const char*> powerCases[] = {
      {100.0f, "100"}, {92.5f, "92.5"}, {0.1f, "0.1"}, {7.0f, "7"}, {-0.0f, "0"}, {1234.75f, "1234.75"}, {-3.5f, "-3.5"}};
  for (const auto& [value, text] : powerCases) {
    bar.UpdatePowerText(value);
    EXPECT_EQ(power.text, text) << value;
  }
}

TEST_F(CurrencyWidgetsTest, ScorePopUpAddsOnlyWhenItsAnimationEnds) {
  auto& widget = scene().CreateGameObject("Score").AddComponent<game::ScoreIncrease>();
  auto& total = MakeText("Total");
  auto& popUp = MakeText("PopUp");
  popUp.gameObject().SetActive(false);
  widget.scoreText = &total;
  widget.currentScoreText = &popUp;
  widget.totalScore = 10;
  widget.currentScore = 5;

  // Showing the pop-up leaves the total at 10; the 5 is added only by OnAnimationFinished, which
  // also hides the pop-up again.
  widget.IncreaseScore();
  EXPECT_EQ(popUp.text, "+5");
  EXPECT_TRUE(popUp.gameObject().activeSelf());
  EXPECT_EQ(widget.totalScore, 10);

  widget.OnAnimationFinished();
  EXPECT_EQ(widget.totalScore, 15);
  EXPECT_EQ(total.text, "15");
  EXPECT_FALSE(popUp.gameObject().activeSelf());
}

}  // namespace
