// The player's HUD on the real main scene: putting food from the carried box
// onto machines and shelves one item per press, the hint box, the box card,
// cooking and collecting into a new box, and unpacking a furniture box.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Render.h"
#include "engine/Scene.h"
#include "game/core/ItemManage.h"
#include "game/core/EventManager.h"
#include "game/core/ItemProperties.h"
#include "game/equipment/EquipmentHandler.h"
#include "game/player/BoxInteractionHandler.h"
#include "game/player/BoxUiDetailHandler.h"
#include "game/scene/PlayerHud.h"
#include "game/world/ObjectsSpawnManager.h"
#include "support/PlayerDriver.h"

namespace {

using testing_support::PlayerWorldTest;

// Puts food boxes and furniture boxes through the HUD's buttons and checks that the visible items,
// the item records and the save data agree after each press. A test takes a box into the hand,
// opens it, stands before a machine or rack and aims at one part of it, because the buttons
// offered depend on the aim, the box and its food. Hints appear once per look, so tests look away
// and back when they need a fresh one. Waits are in frames, 120 to the second.
class PlayerHudTest : public PlayerWorldTest {
 protected:
  game::ObjectsSpawnManager& world() { return *gm().ObjectsSpawnManager(); }
  game::EquipmentHandler& equipment(const std::string& name) {
    // The name must belong to a piece that Find can return and that has the handler, as the result
    // is dereferenced unchecked.
    return *Find(name)->GetComponent<game::EquipmentHandler>();
  }
  // This needs a box in the hand. A test that is about to throw the box takes the reference first,
  // because afterwards it can't be reached through the held item.
  game::BoxInteractionHandler& carried() { return *player().HoldItem()->BoxDataHandler(); }
  // A box of that food, made next to the player and taken into the hand.
  void PickNewBox(const std::string& type, const std::string& food, const std::string& storage, int units,
                  bool cooked) {
    auto row = std::make_shared<game::ItemProperties>();
    // The storage name in the row decides which machine accepts the food, and the units become the
    // number of items in the box.
    row->AssignItemPropertyValues(type, food, storage, 2.0f, units, 0);
    glm::vec3 at = body().transform().position() + glm::vec3(0.0f, 0.0f, 1.5f);
    eng::GameObject* box = world().SpawnBox(at, glm::quat(1, 0, 0, 0), row, cooked);
    ASSERT_NE(box, nullptr);
    std::string name = box->name();
    Step(15);
    LookAt(name);
    Tap();
    Step(40);
    // This also catches a tap that missed or was refused. A failed ASSERT leaves only this helper,
    // so the calling test goes on and its own checks then fail too.
    ASSERT_EQ(dump()["holding"], name);
  }
  // Stands 1.9 m in front of a machine or rack (its front faces -z after its turn).
  void StandBefore(const std::string& piece) {
    glm::vec3 p = Find(piece)->transform().position();
    MoveTo(p.x, p.z - 1.9f);
    Step();
  }
  // The dump holds no string while the hint box is down; that reads as an empty text here.
  std::string Hint() {
    eng::Json h = dump()["hint"];
    return h.is_string() ? h.get<std::string>() : std::string();
  }
};

TEST_F(PlayerHudTest, EachPressOfPlacePutsOneItemIntoTheFryerUntilTheBoxIsEmpty) {
  StartPastTutorial();
  PickStartingBox();
  StandBefore("Fryer#0");
  LookAt("Fryer#0/Basket");
  EXPECT_FALSE(ButtonShown("placeButton"));
  EXPECT_EQ(Hint(), hud().allActionText[13]) << "the box is closed";
  ASSERT_TRUE(Press("openButton"));
  // The hint for this look was already used up by the closed box. Opening it does not bring up a
  // new one, so the aim has to leave the basket and return.
  LookAtPoint(camera().position() + glm::vec3(0.0f, 3.0f, 0.0f));  // away and back: a new look
  LookAt("Fryer#0/Basket");
  EXPECT_EQ(Hint(), hud().allActionText[7]);
  ASSERT_TRUE(ButtonShown("placeButton"));

  game::EquipmentHandler& fryer = equipment("Fryer#0");
  game::BoxInteractionHandler& box = carried();
  // After each press the two counts add up to eight: after the third the fryer has 3 and the box
  // 5. The stored objects and the noOfItems records are checked side by side, because the save
  // file is filled from the records and must not drift from what is seen.
  for (int placed = 1; placed <= 8; ++placed) {
    SCOPED_TRACE(placed);
    ASSERT_TRUE(Press("placeButton"));
    EXPECT_EQ(fryer.GetCurrentStorageCount(0), placed);
    EXPECT_EQ(box.GetCurrentStorageCount(0), 8 - placed);
    EXPECT_EQ(box.BoxItemProperties()->noOfItems, 8 - placed);
    EXPECT_EQ(fryer.equipmentDetail.GetCurrentItemProperties(0)->noOfItems, placed);
    Step(40);  // the item's flight
  }
  EXPECT_FALSE(ButtonShown("placeButton")) << "the last item took the button with it";
  EXPECT_EQ(fryer.equipmentDetail.GetCurrentItemProperties(0)->itemName, "Fries");
  EXPECT_EQ(Played("ItemPlacement"), 8);
  // The machine's save record follows.
  engine->Pause();
  // The file exists only because of the pause just above. Its rows must show the finished move, 8
  // in the machine and 0 in the box.
  auto saved = eng::ParseJson(*eng::Files::ReadText(dir.path + "/savefile.json"));
  ASSERT_TRUE(saved);
  EXPECT_EQ((*saved)["cookAndServe"][0]["itemProperties"][0]["noOfItems"], 8);
  EXPECT_EQ((*saved)["boxes"][0]["itemProperties"]["noOfItems"], 0);

  // An empty box: the press only hides the button and sounds.
  hud().EnablePlaceButton(true);
  ASSERT_TRUE(Press("placeButton"));
  EXPECT_FALSE(ButtonShown("placeButton"));
  EXPECT_EQ(fryer.GetCurrentStorageCount(0), 8);
  EXPECT_EQ(Played("ItemPlacement"), 9);
}

TEST_F(PlayerHudTest, ASlotHoldingAnotherFoodRefusesInRedAndMovesNothing) {
  StartPastTutorial();
  PickStartingBox();
  ASSERT_TRUE(Press("openButton"));
  StandBefore("Fryer#0");
  LookAt("Fryer#0/Basket");
  // One portion of Fries is enough to claim the slot for that food.
  ASSERT_TRUE(Press("placeButton"));
  Step(40);
  ASSERT_TRUE(Press("throwButton"));
  // A second lets the thrown box get clear before another is made beside the player.
  Step(120);

  // Onion Fries also belong in the Fryer, so the machine accepts the food and only the slot's
  // contents stand in the way. The place button is therefore offered, and the refusal comes with
  // the press.
  PickNewBox("Food", "Onion Fries", "Fryer", 8, false);
  ASSERT_TRUE(Press("openButton"));
  StandBefore("Fryer#0");
  LookAt("Fryer#0/Basket");
  ASSERT_TRUE(Press("placeButton"));
  EXPECT_EQ(Hint(), hud().allActionText[8]);
  EXPECT_EQ(hud().HintColour(), eng::Color::Red());
  // Both sides must be unchanged, 1 in the fryer and 8 in the box; a refusal that came after the
  // item was taken out would lose it.
  EXPECT_EQ(equipment("Fryer#0").GetCurrentStorageCount(0), 1);
  EXPECT_EQ(carried().GetCurrentStorageCount(0), 8);
}

TEST_F(PlayerHudTest, FoodForAnotherMachineIsRefusedWithTheMachinesOwnRedText) {
  StartPastTutorial();
  // Here the row names another machine, so the refusal already comes with the look: the button is
  // never offered and the text is built from the row's storage name.
  PickNewBox("Food", "Burger", "Grill", 6, false);
  ASSERT_TRUE(Press("openButton"));
  StandBefore("Fryer#0");
  LookAt("Fryer#0/Basket");
  EXPECT_EQ(Hint(), "Need Grill to place the item.");
  EXPECT_EQ(hud().HintColour(), eng::Color::Red());
  EXPECT_FALSE(ButtonShown("placeButton"));
}

// Throwing or closing the box at the machine takes the place button away, and
// a press that slips through moves nothing out of that box.
struct LetGoCase {
  const char* button;
  const char* state;
  // This is the complete list of buttons expected after letting go, in the dump's order, so a
  // leftover place button fails the comparison.
  std::vector<std::string> buttons;
};

class PlaceAfterLetGoTest : public PlayerHudTest, public ::testing::WithParamInterface<LetGoCase> {};

TEST_P(PlaceAfterLetGoTest, ThePlaceButtonGoesAndAStrayPressMovesNothing) {
  const LetGoCase c = GetParam();
  StartPastTutorial();
  PickStartingBox();
  ASSERT_TRUE(Press("openButton"));
  StandBefore("Fryer#0");
  LookAt("Fryer#0/Basket");
  ASSERT_TRUE(ButtonShown("placeButton"));
  // The box is remembered before the press, since after a throw the hand is empty and carried()
  // would have nothing to return.
  game::BoxInteractionHandler& box = carried();
  ASSERT_TRUE(Press(c.button));
  Step();
  EXPECT_EQ(dump()["state"], c.state);
  eng::Json expected = eng::Json::array();
  for (const std::string& b : c.buttons) expected.push_back(b);
  EXPECT_EQ(dump()["buttons"], expected);
  // Switching the button on by hand stands for a press that arrives after the box was let go. It
  // must hide the button again and leave all 8 items in the box.
  hud().EnablePlaceButton(true);
  ASSERT_TRUE(Press("placeButton"));
  EXPECT_FALSE(ButtonShown("placeButton"));
  EXPECT_EQ(equipment("Fryer#0").GetCurrentStorageCount(0), 0);
  EXPECT_EQ(box.GetCurrentStorageCount(0), 8);
  EXPECT_EQ(box.BoxItemProperties()->noOfItems, 8);
}

// The button names are plain letters, so they can serve as test names unchanged.
INSTANTIATE_TEST_SUITE_P(Buttons, PlaceAfterLetGoTest,
                         ::testing::Values(LetGoCase{"throwButton", "NotHavingItem", {}},
                                           LetGoCase{"closeButton", "HavingItem", {"throwButton", "openButton"}}),
                         [](const auto& info) { return std::string(info.param.button); });

// Raw food goes into machines and never onto shelves; cooked food the other way round.
struct OfferCase {
  const char* name;
  bool cooked;
  const char* piece;
  const char* part;
  bool offered;
};

class PlaceOfferTest : public PlayerHudTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(PlaceOfferTest, ThePlaceButtonFollowsTheFoodsState) {
  const OfferCase c = GetParam();
  StartPastTutorial();
  PickNewBox("Food", "Fries", "Fryer", 8, c.cooked);
  ASSERT_TRUE(Press("openButton"));
  StandBefore(c.piece);
  LookAt(std::string(c.piece) + "/" + c.part);
  EXPECT_EQ(ButtonShown("placeButton"), c.offered);
  // The outline and the button must agree, or the player would see a highlighted part that does
  // nothing.
  EXPECT_EQ(Find(std::string(c.piece) + "/" + c.part)->GetComponent<eng::Outline>()->highlighted, c.offered);
}

// The four cases pair each food state with each kind of piece, so a rule that looked only at the
// food or only at the piece would fail two of them.
INSTANTIATE_TEST_SUITE_P(
    Food, PlaceOfferTest,
    ::testing::Values(OfferCase{"RawAtFryer", false, "Fryer#0", "Basket", true},
                      OfferCase{"CookedAtFryer", true, "Fryer#0", "Basket", false},
                      OfferCase{"RawAtShelf", false, "Rack#0", "shelf1", false},
                      OfferCase{"CookedAtShelf", true, "Rack#0", "shelf1", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerHudTest, CookedFoodIsCollectedIntoANewOpenBoxAndShelvedOneItemPerPress) {
  StartPastTutorial();
  PickStartingBox();
  ASSERT_TRUE(Press("openButton"));
  StandBefore("Fryer#0");
  LookAt("Fryer#0/Basket");
  for (int i = 0; i < 8; ++i) {
    ASSERT_TRUE(Press("placeButton"));
    Step(40);
  }
  // Cooking and collecting are offered to empty hands only, so the emptied box has to go first.
  ASSERT_TRUE(Press("throwButton"));
  Step(60);

  // Empty hands at the machine's body: tap to cook, wait, tap to collect.
  LookAt("Fryer#0");
  EXPECT_EQ(Hint(), hud().allActionText[9]);
  Tap();
  game::EquipmentHandler& fryer = equipment("Fryer#0");
  EXPECT_EQ(fryer.CookingState(), game::CookingState::StartCooking);
  // The timer counts seconds: a duration of 5 would give 120 * 6 = 720 frames, one second more
  // than the cooking takes.
  Step(120 * (fryer.timerDuration + 1));
  ASSERT_EQ(fryer.CookingState(), game::CookingState::Cooked);
  // The aim never left the machine while it cooked, so the collect hint needs a new look.
  LookAtPoint(camera().position() + glm::vec3(0.0f, 3.0f, 0.0f));
  LookAt("Fryer#0");
  EXPECT_EQ(Hint(), hud().allActionText[10]);
  Tap();
  Step(40);
  // The number 1 shows that this is a new box and not the thrown FoodBox#0. It arrives open, which
  // is why closing is offered and not opening.
  EXPECT_EQ(dump()["holding"], "FoodBox#1");
  EXPECT_EQ(dump()["buttons"], eng::Json::array({"throwButton", "closeButton"}));
  game::BoxInteractionHandler& box = carried();
  EXPECT_TRUE(box.IsCooked());
  EXPECT_TRUE(player().HoldItem()->Open());
  EXPECT_EQ(box.GetCurrentStorageCount(0), 8);
  // Collecting moves all eight in one tap, unlike placing. The machine's count and its saved row
  // must both fall to zero, or a reload would bring the food back.
  EXPECT_EQ(fryer.GetCurrentStorageCount(0), 0);
  EXPECT_EQ(world().cookAndServeDataList[0].currentCookAndServeData.itemProperties[0].noOfItems, 0)
      << "the machine's saved row is cleared";

  StandBefore("Rack#0");
  LookAt("Rack#0/shelf1");
  ASSERT_TRUE(ButtonShown("placeButton"));
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Press("placeButton"));
    Step(40);
  }
  game::EquipmentHandler& rack = equipment("Rack#0");
  EXPECT_EQ(rack.GetCurrentStorageCount(1), 3);
  EXPECT_EQ(rack.equipmentDetail.GetCurrentItemProperties(1)->itemName, "Fries");
  // Three presses leave 8 - 3 = 5 in the box.
  EXPECT_EQ(box.GetCurrentStorageCount(0), 5);
}

// ---------------------------------------------------------------- hint box and card

TEST_F(PlayerHudTest, AHintStaysUpAQuarterSecondPastTheLastCall) {
  StartPastTutorial();
  hud().ShowActionTextOnDialogueBox(3, false);
  EXPECT_EQ(Hint(), hud().allActionText[3]);
  EXPECT_EQ(hud().HintColour(), eng::Color::White());
  Step(120);  // 1 s, then shown again: the 1.25 s start over
  hud().ShowActionTextOnDialogueBox(5, false);
  // 140 frames are 1.17 s after the second call but 2.17 s after the first. The text is still up
  // only because the second call started the 1.25 s again. Twelve more frames make 152, or 1.27 s,
  // and it is gone.
  Step(140);
  EXPECT_EQ(Hint(), hud().allActionText[5]);
  Step(12);
  EXPECT_EQ(Hint(), "");
  // A text of its own wins over the number.
  hud().ShowActionTextOnDialogueBox(2, true, "Need Oven to place the item.");
  EXPECT_EQ(Hint(), "Need Oven to place the item.");
  EXPECT_EQ(hud().HintColour(), eng::Color::Red());
  hud().StopShowingDialogueBox();
  EXPECT_EQ(Hint(), "");
  // A number with no text shows nothing and says so.
  hud().ShowActionTextOnDialogueBox(40, false);
  EXPECT_EQ(Hint(), "");
  EXPECT_TRUE(eng::Log::HasLine("Hint 40 has no text; nothing shown."));
}

TEST_F(PlayerHudTest, TheHintShowsOncePerLookAndTheCardFollowsTheBox) {
  StartPastTutorial();
  LookAt("FoodBox#0");
  EXPECT_EQ(Hint(), hud().allActionText[0]);
  game::BoxUiDetailHandler& card = *hud().boxUiDetailHandler;
  EXPECT_TRUE(card.boxDetailUi->activeSelf());
  EXPECT_EQ(card.itemNameText->text, "Fries");
  EXPECT_EQ(card.itemCountText->text, "8");
  EXPECT_EQ(card.currentIcon->sprite, "Fries");
  // 160 frames are 1.33 s, longer than the hint stays up, and the aim has not moved. An empty hint
  // now shows that resting on the box does not renew it.
  Step(160);
  EXPECT_EQ(Hint(), "") << "still aimed at, but shown once";
  LookAtPoint(camera().position() + glm::vec3(0.0f, 3.0f, 0.0f));
  EXPECT_FALSE(card.boxDetailUi->activeSelf());
  LookAt("FoodBox#0");
  EXPECT_EQ(Hint(), hud().allActionText[0]) << "looking back shows it again";
}

// What the closed box hides is not drawn: its food is out of the scene's
// drawables until the box is opened, and its lid is on while it is shut. The
// shut box itself is one taped mesh, the open one its plain body.
TEST_F(PlayerHudTest, AFoodBoxShowsItsFoodOnlyWhileOpen) {
  StartPastTutorial();
  game::BoxInteractionHandler& box = *Find("FoodBox#0")->GetComponent<game::BoxInteractionHandler>();
  ASSERT_NE(box.lid.get(), nullptr);
  // The list is taken by reference and used by the helpers below, so each check looks at the same
  // eight items.
  const auto& held = box.StorageDataList().front().allStorageObjectsList;
  ASSERT_EQ(held.size(), 8u);
  // This counts drawn meshes and not items, as one item may have several. That is why an open box
  // is only expected to give more than zero.
  auto drawnParts = [&] {
    size_t drawn = 0;
    for (const eng::MeshRenderer* mr : scene().drawables().meshes.items())
      for (const auto& item : held)
        if (mr->transform().IsChildOf(&item->transform())) ++drawn;
    return drawn;
  };
  // The food hangs under the box too, so its meshes are left out first; what remains is the box's
  // own shape.
  auto boxShapes = [&] {
    std::vector<eng::PrimitiveShape> shapes;
    for (const eng::MeshRenderer* mr : scene().drawables().meshes.items()) {
      bool food = false;
      for (const auto& item : held) food = food || mr->transform().IsChildOf(&item->transform());
      if (!food && mr->transform().IsChildOf(&box.transform())) shapes.push_back(mr->shape);
    }
    return shapes;
  };
  // The state is checked in three ways that must agree: the lid, the one shape drawn for the box,
  // and the food, both as active objects and as drawables.
  auto expectOpen = [&](bool open) {
    EXPECT_EQ(box.lid->activeInHierarchy(), !open);
    EXPECT_EQ(boxShapes(), std::vector{open ? eng::PrimitiveShape::Box : eng::PrimitiveShape::TapedBox});
    for (const auto& item : held) EXPECT_EQ(item->gameObject().activeInHierarchy(), open);
    if (open)
      EXPECT_GT(drawnParts(), 0u);
    else
      EXPECT_EQ(drawnParts(), 0u);
  };
  expectOpen(false);
  PickStartingBox();
  // Picking the box up must not reveal the food; only opening does.
  expectOpen(false);
  ASSERT_TRUE(Press("openButton"));
  expectOpen(true);
  ASSERT_TRUE(Press("closeButton"));
  expectOpen(false);
}

// A food of several parts has one far stand-in per look, which starts
// exactly where its fine parts stop, so at every distance one look is drawn.
TEST_F(PlayerHudTest, AFoodOfSeveralPartsHasAFarLookWhereItsPartsStop) {
  StartPastTutorial();
  game::ItemManage& fries = *Find("FoodBox#0")->GetComponent<game::BoxInteractionHandler>()
                                 ->StorageDataList().front().allStorageObjectsList.front();
  for (eng::GameObject* look : {fries.frozenItem.get(), fries.cookedItem.get()}) {
    ASSERT_NE(look, nullptr);
    int far = 0, near = 0;
    float switchAt = 0.0f;
    // This first pass finds the far part and its distance. The fine parts are checked in a second
    // pass because they may come before the far one in the list.
    for (eng::MeshRenderer* mr : look->GetComponentsInChildren<eng::MeshRenderer>(true)) {
      if (mr->drawnFrom > 0.0f) {
        ++far;
        switchAt = mr->drawnFrom;
        EXPECT_EQ(mr->drawnTo, 0.0f);
      }
    }
    for (eng::MeshRenderer* mr : look->GetComponentsInChildren<eng::MeshRenderer>(true))
      if (mr->drawnFrom <= 0.0f) {
        ++near;
        EXPECT_EQ(mr->drawnTo, switchAt) << mr->gameObject().name();
      }
    // Exactly one far part is needed: with two, both would be drawn at a distance, and with none
    // the food would vanish there. The check on switchAt below rules out the zero it starts with.
    EXPECT_EQ(far, 1) << look->name();
    EXPECT_GE(near, 2) << look->name();
    EXPECT_GT(switchAt, 0.0f);
  }
}

TEST_F(PlayerHudTest, NineteenFriendlyHintTextsShip) {
  std::vector<std::string> hints = game::PlayerHud::LoadHints();
  // The valid numbers are thus 0 to 18. A wrong count stops the test here, before the texts
  // themselves are checked.
  ASSERT_EQ(hints.size(), 19u);
  for (size_t i = 0; i < hints.size(); ++i) {
    EXPECT_FALSE(hints[i].empty()) << i;
    EXPECT_LE(hints[i].size(), 48u) << "fits the hint box: " << hints[i];
  }
}

// ---------------------------------------------------------------- furniture boxes

TEST_F(PlayerHudTest, OpeningAFurnitureBoxReleasesThePieceAndPlacingItRemovesTheBox) {
  StartPastTutorial();
  PickNewBox("Decorations", "Potted Plant", "Hall", 1, false);
  // The name is kept now because the hand's state changes as soon as the box is opened.
  std::string boxName = dump()["holding"];
  ASSERT_TRUE(Press("openButton"));
  EXPECT_EQ(dump()["following"], "Potted Plant#0");
  EXPECT_EQ(dump()["state"], "HavingItem");
  EXPECT_FALSE(Find(boxName)) << "the box is hidden";
  EXPECT_EQ(dump()["buttons"], eng::Json::array({"rotateLeftButton", "rotateRightButton", "placeFurnitureButton"}));
  // The two records are the starting food box and this one. The hidden box keeps its record until
  // the piece is placed, so the furniture is still accounted for while it is being carried.
  EXPECT_EQ(world().dataOfBox.size(), 2u);

  LookAtPoint(body().transform().position() + glm::vec3(0.0f, 0.0f, 2.0f));
  Step(120);
  ASSERT_TRUE(Press("placeFurnitureButton"));
  EXPECT_TRUE(dump()["following"].is_null());
  EXPECT_EQ(dump()["state"], "NotHavingItem");
  // The count falls from 2 to 1 with the placing, and the loop below finds the plant among the
  // furniture. The purchase moves from one list to the other and is neither lost nor counted
  // twice.
  EXPECT_EQ(world().dataOfBox.size(), 1u) << "the furniture box's record is gone";
  EXPECT_FLOAT_EQ(Find("Potted Plant#0")->transform().position().y, 0.0f) << "on the floor";
  bool registered = false;
  for (const auto& f : world().furnitureDataList) registered |= f.currentFurnitureData.furnitureTypeName == "Potted Plant";
  EXPECT_TRUE(registered);
}

TEST_F(PlayerHudTest, AFurnitureBoxOfAnUnknownKindStaysClosedInTheHandAndCanBeThrownAway) {
  StartPastTutorial();
  PickNewBox("Equipment", "Toaster", "Kitchen", 1, false);
  const std::string boxName = dump()["holding"];
  const eng::Json inHand = eng::Json::array({"throwButton", "openButton"});
  // Run once with the new box and once after the restart. Every check is on state that opening
  // would have changed: the hand, the piece that follows, the box's visibility, its buttons and
  // the id of the waiting box.
  auto OpenIsRefused = [&] {
    ASSERT_TRUE(Press("openButton"));
    Step();
    EXPECT_EQ(dump()["holding"], boxName);
    EXPECT_EQ(dump()["state"], "HavingItem");
    EXPECT_TRUE(dump()["following"].is_null());
    ASSERT_NE(Find(boxName), nullptr) << "the box is still shown";
    EXPECT_FALSE(Find(boxName)->GetComponent<game::InteractHandler>()->Open());
    EXPECT_EQ(dump()["buttons"], inHand);
    EXPECT_EQ(Hint(), "This box can't be unpacked.");
    EXPECT_EQ(world().CurrentIdOfHoldBox(), -1) << "no piece waits for this box";
  };
  OpenIsRefused();
  ASSERT_TRUE(Press("throwButton"));
  Step(90);
  EXPECT_EQ(dump()["state"], "NotHavingItem");
  EXPECT_TRUE(dump()["holding"].is_null());

  // The box is saved as it is and, after a restart, behaves the same.
  Restart();
  // The restart builds a new scene, so the box has to be looked up again; only its name is carried
  // over.
  Step(15);
  eng::GameObject* box = Find(boxName);
  ASSERT_NE(box, nullptr);
  // The box lies wherever the throw left it, so the player is placed relative to its saved
  // position and not at a fixed spot.
  glm::vec3 at = box->transform().position();
  MoveTo(at.x, at.z - 1.5f);
  LookAt(boxName);
  Tap();
  Step(40);
  ASSERT_EQ(dump()["holding"], boxName);
  OpenIsRefused();
}

// The HUD's buttons are separate objects: pressed after the handler is gone
// they do nothing (their listeners do not reach the freed handler).
TEST_F(PlayerHudTest, ButtonsPressedAfterTheHudIsDestroyedDoNothing) {
  struct TaskCount {
    int calls = 0;
    void Task(int32_t, game::CurrentTutorialToHide) { ++calls; }
  } tasks;
  StartPastTutorial();
  PickStartingBox();
  // This ASSERT comes before the listener is added. A failure further on must not leave the test
  // early, since the event would keep a pointer to a local object; the checks after it are
  // therefore EXPECTs.
  ASSERT_TRUE(ButtonShown("openButton"));
  game::EventManager::OnCompleteTutorialTask.Add(&tasks, &TaskCount::Task);
  scene().Destroy(hud());
  Step();
  // Emptying the sound log here means that a sound found later can only come from the presses.
  audio->Clear();
  // The results of Press are ignored, because some of these buttons are hidden at this point and
  // can't be pressed.
  for (const char* name : {"openButton", "throwButton", "pickButton", "placeButton", "closeButton",
                           "rotateLeftButton", "rotateRightButton", "placeFurnitureButton", "leaveCounterButton"})
    Press(name);
  EXPECT_EQ(tasks.calls, 0);
  EXPECT_TRUE(audio->played().empty());
  // An opened box would have swapped these two, so the open button still being found and the close
  // button not means that nothing happened.
  EXPECT_NE(scene().Find("openButton"), nullptr) << "the box is not opened";
  EXPECT_EQ(scene().Find("closeButton"), nullptr);
  EXPECT_EQ(dump()["holding"], "FoodBox#0") << "nor thrown";
  // The event outlives this test while the counter does not, so the listener has to be removed
  // before the function ends.
  game::EventManager::OnCompleteTutorialTask.RemoveAllOf(&tasks);
}

}  // namespace
