// The interaction table on the real main scene: a kind's row decides when the
// aim offers it and which hint it shows; a tap handler registered for the kind
// is what a tap on it does.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "game/player/InteractionRules.h"
#include "game/world/PrefsHandler.h"
#include "support/PlayerDriver.h"

namespace {

using game::Hands;
using game::InteractHandler;
using game::PlayerInteraction;
using game::TypeOfObject;
using testing_support::PlayerWorldTest;

class InteractionRulesTest : public PlayerWorldTest {
 protected:
  // Stands outside the shop front, looking up at the sign above the door.
  void LookAtShopSign() {
    MoveTo(0.0f, -6.5f);
    LookAt("ShopSign");
    ASSERT_EQ(dump()["aimed"], "Shop/Building/ShopSign");
  }
};

struct SignCase {
  const char* name;
  int step;
  bool completed;
  bool shopOpen;
  bool offered;
  int hint;  // shown when offered
};

class ShopSignTapTest : public InteractionRulesTest, public ::testing::WithParamInterface<SignCase> {};

TEST_P(ShopSignTapTest, TheRowGatesTheOfferAndTheRegisteredHandlerActsOnTheTap) {
  const SignCase& c = GetParam();
  game::PrefsHandler::SetShopStatus(engine->settings(), c.shopOpen ? 1.0f : 0.0f);
  StartAt(c.step, c.completed);
  int runs = 0;
  InteractHandler* tapped = nullptr;
  player().RegisterTapHandler(TypeOfObject::ShopSign, [&](PlayerInteraction&, InteractHandler& target) {
    ++runs;
    tapped = &target;
  });
  LookAtShopSign();
  EXPECT_EQ(ButtonShown("pickButton"), c.offered);
  if (c.offered)
    EXPECT_EQ(dump()["hint"], hud().allActionText[static_cast<size_t>(c.hint)]);
  else
    EXPECT_EQ(dump()["hint"], nullptr);

  Tap();
  EXPECT_EQ(runs, c.offered ? 1 : 0);
  if (c.offered) {
    ASSERT_NE(tapped, nullptr);
    EXPECT_EQ(&tapped->gameObject(), Find("ShopSign"));
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, ShopSignTapTest,
                         ::testing::Values(SignCase{"BeforeTheShopStep", 14, false, false, false, 0},
                                           SignCase{"AtTheShopStepClosed", 15, false, false, true, game::Hint::ShopClosed},
                                           SignCase{"PastTheTutorialOpen", 19, true, true, true, game::Hint::ShopOpen}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InteractionRulesTest, RegisteringAKindAgainReplacesItsHandler) {
  StartPastTutorial();
  int first = 0, second = 0;
  player().RegisterTapHandler(TypeOfObject::ShopSign, [&](PlayerInteraction&, InteractHandler&) { ++first; });
  player().RegisterTapHandler(TypeOfObject::ShopSign, [&](PlayerInteraction&, InteractHandler&) { ++second; });
  LookAtShopSign();
  Tap();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST(InteractionRuleTable, NoKindHasTwoRowsForTheSameHands) {
  // A second row would never be found: the first one for the kind and hands wins.
  std::set<std::pair<TypeOfObject, Hands>> seen;
  for (const game::InteractionRule& rule : game::InteractionRules())
    EXPECT_TRUE(seen.emplace(rule.kind, rule.hands).second)
        << "kind " << static_cast<int>(rule.kind) << " has two rows for the same hands";
}

}  // namespace
