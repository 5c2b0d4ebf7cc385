/*
 * Drives a movable shop piece over tagged floor volumes and checks where it may be put down, which
 * of its looks is shown, whether the HUD's place button is visible and which position and rotation
 * it reports. The fixture wires a HUD to the game manager, lays out the volumes and builds pieces
 * on demand. A test begins a move with the fixture's StartMoving, then jumps the piece from spot
 * to spot, stepping physics after each jump so that overlaps get reported. Green and Red then read
 * the result from the piece's objects and its invalid flag.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Physics.h"
#include "engine/Transform.h"
#include "engine/UI.h"
#include "game/core/PlayerOptions.h"
#include "game/core/UiManager.h"
#include "game/equipment/ItemsHolder.h"
#include "game/player/PlayerUiInteractionHandler.h"
#include "tests/game/core/CoreWorld.h"

namespace {

using game::AreaState;
using game::ItemsHolder;

glm::quat Yaw(float degrees) { return eng::Transform::EulerToQuat({0.0f, degrees, 0.0f}); }
// A quaternion and its negative describe the same rotation, so the absolute dot product is
// compared: 1 and -1 both count as equal.
bool Same(glm::quat a, glm::quat b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f; }

// A floor with a kitchen area, a hall area and an "IgnoreObject" volume
// beside the kitchen; pieces built as the shop builds movable pieces, moved
// the way follow mode moves them (own trigger box and kinematic body on).
class ItemsHolderTest : public testing_support::CoreWorldTest {
 protected:
  // The base fixture comes first because the scene and manager used below are its own. The button
  // is then linked through HUD and UiManager to the manager before a test builds a piece.
  void SetUp() override {
    CoreWorldTest::SetUp();
    eng::GameObject& canvas = scene().CreateGameObject("Canvas");
    auto& ui = canvas.AddComponent<game::UiManager>();
    hud = &scene().CreateGameObject("Hud", &canvas.transform()).AddComponent<game::PlayerUiInteractionHandler>();
    placeButton = &scene().CreateGameObject("PlaceFurniture", &canvas.transform()).AddComponent<eng::Button>();
    hud->placeFurnitureButton = placeButton;
    ui.playerUiInteractionHandler = hud;
    manager->uiManager = &ui;
    // The areas leave gaps along x: the kitchen covers -2 to 2, the forbidden volume 4.5 to 5.5
    // and the hall 8 to 12. The tests use x 3 as floor that belongs to none of them.
    Volume("KitchenArea", {0.0f, 0.5f, 0.0f}, {4.0f, 1.0f, 4.0f});
    Volume("IgnoreObject", {5.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    Volume("HallArea", {10.0f, 0.5f, 0.0f}, {4.0f, 1.0f, 4.0f});
  }
  void Volume(const std::string& tag, glm::vec3 at, glm::vec3 size) {
    eng::GameObject& go = scene().CreateGameObject(tag + "Volume");
    go.SetTag(tag);
    go.transform().SetPosition(at);
    auto& box = go.AddComponent<eng::BoxCollider>();
    box.size = size;
    box.isTrigger = true;
  }
  ItemsHolder& Piece(AreaState area, glm::vec3 at, float yaw) {
    eng::GameObject& root = scene().CreateGameObject("Piece");
    root.transform().SetPosition(at);
    root.transform().SetRotation(Yaw(yaw));
    auto& body = root.AddComponent<eng::Rigidbody>();
    // Kinematic and without gravity, the piece stays exactly where a test sets it, which the exact
    // position comparisons rely on.
    body.SetKinematic(true);
    body.SetUseGravity(false);
    auto& box = root.AddComponent<eng::BoxCollider>();
    box.isTrigger = true;
    // With the root at y 0.1 the box is centred at 0.5, the same height as the floor volumes.
    box.center = {0.0f, 0.4f, 0.0f};
    // Reaches 0.4 to each side: an unturned piece at x 3 spans 2.6 to 3.4, past the kitchen's edge
    // at 2 and short of the forbidden volume at 4.5.
    box.size = glm::vec3(0.8f);
    // A shelf volume of its own, as machines and racks have.
    auto& shelf = Child("Shelf", root).AddComponent<eng::BoxCollider>();
    shelf.isTrigger = true;
    shelf.size = glm::vec3(0.5f);
    auto& holder = root.AddComponent<ItemsHolder>();
    holder.areaState = area;
    holder.defaultObject = &Child("Model", root);
    holder.greenTransparentObject = &Child("GreenGhost", root);
    holder.redTransparentObject = &Child("RedGhost", root);
    // As a child of the red ghost the cross can only be visible while that ghost is, so tests ask
    // for activeInHierarchy, not activeSelf.
    holder.redPatternObject = &Child("Cross", *holder.redTransparentObject);
    holder.redPatternObject->SetActive(false);
    holder.itemParentObject = &Child("Items", root);
    holder.greenTransparentObject->SetActive(false);
    holder.redTransparentObject->SetActive(false);
    return holder;
  }
  // Follow mode begins: the HUD shows the place button, the piece's box goes
  // on and the piece takes its first look.
  void StartMoving(ItemsHolder& piece) {
    // Shown beforehand, so that a button found hidden after a red first look was hidden by the
    // piece.
    placeButton->gameObject().SetActive(true);
    piece.gameObject().GetComponent<eng::BoxCollider>()->SetEnabled(true);
    piece.StartMoving();
  }
  // A jump, not a slide: nothing between the two spots is touched. The steps afterwards let
  // physics report the new overlaps.
  void MoveTo(ItemsHolder& piece, glm::vec3 at) {
    piece.transform().SetPosition(at);
    Step(3, 0.02f);
  }
  // Not the opposite of Red: a placed piece shows its default object and is neither.
  static bool Green(const ItemsHolder& p) {
    return p.greenTransparentObject->activeSelf() && !p.redTransparentObject->activeSelf() &&
           !p.defaultObject->activeSelf() && !p.IsInvalidSpot();
  }
  static bool Red(const ItemsHolder& p) {
    return p.redTransparentObject->activeSelf() && !p.greenTransparentObject->activeSelf() &&
           !p.defaultObject->activeSelf() && p.IsInvalidSpot();
  }
  bool ButtonShown() const { return placeButton->gameObject().activeSelf(); }

  game::PlayerUiInteractionHandler* hud = nullptr;
  eng::Button* placeButton = nullptr;
};

TEST_F(ItemsHolderTest, APieceCarriedOutOfItsAreaTurnsRedAndLosesThePlaceButton) {
  ItemsHolder& fryer = Piece(AreaState::KitchenArea, {0.0f, 0.1f, 0.0f}, 30.0f);
  StartMoving(fryer);
  EXPECT_TRUE(Red(fryer)) << "not placeable before its area has reported it";
  EXPECT_FALSE(ButtonShown());
  Step(3, 0.02f);
  EXPECT_TRUE(Green(fryer));
  EXPECT_TRUE(ButtonShown());
  EXPECT_FALSE(fryer.itemParentObject->activeSelf()) << "the food is hidden while the piece moves";

  // Gives the piece a last green spot different from its start, so the position check below can
  // tell the two apart.
  MoveTo(fryer, {1.0f, 0.1f, 0.5f});
  MoveTo(fryer, {3.0f, 0.1f, 0.0f});
  EXPECT_TRUE(Red(fryer)) << "out of the kitchen";
  EXPECT_FALSE(ButtonShown());
  EXPECT_FALSE(fryer.itemParentObject->activeSelf());
  // Turned while red, so the reported rotation must still be the 30 degrees it started with.
  fryer.transform().SetRotation(Yaw(90.0f));
  // While red the world save stores the last green spot and the first orientation.
  EXPECT_EQ(fryer.GetCurrentPosition(), glm::vec3(1.0f, 0.1f, 0.5f));
  EXPECT_TRUE(Same(fryer.GetCurrentRotation(), Yaw(30.0f)));

  MoveTo(fryer, {-1.0f, 0.1f, 0.0f});
  EXPECT_TRUE(Green(fryer)) << "back in the kitchen";
  EXPECT_TRUE(ButtonShown());
  EXPECT_EQ(fryer.GetCurrentPosition(), glm::vec3(-1.0f, 0.1f, 0.0f));
  EXPECT_TRUE(Same(fryer.GetCurrentRotation(), Yaw(90.0f))) << "green: where it stands";

  MoveTo(fryer, {5.0f, 0.1f, 0.0f});
  EXPECT_TRUE(Red(fryer)) << "on a spot that must not be overlapped";
  MoveTo(fryer, {10.0f, 0.1f, 0.0f});
  EXPECT_TRUE(Red(fryer)) << "another area is no place for it";
  EXPECT_FALSE(ButtonShown());

  MoveTo(fryer, {0.5f, 0.1f, 0.0f});
  ASSERT_TRUE(Green(fryer));
  fryer.AssignDefaultMaterial();  // placed
  // With the root's own box off, only the shelf volume can still touch the areas.
  fryer.gameObject().GetComponent<eng::BoxCollider>()->SetEnabled(false);
  EXPECT_TRUE(fryer.defaultObject->activeSelf());
  EXPECT_TRUE(fryer.itemParentObject->activeSelf()) << "the food is back once the piece is placed";
  EXPECT_FALSE(fryer.greenTransparentObject->activeSelf());
  EXPECT_FALSE(fryer.redTransparentObject->activeSelf());

  // Standing placed, its shelf volume touching the floor areas changes nothing.
  MoveTo(fryer, {3.0f, 0.1f, 0.0f});
  MoveTo(fryer, {0.0f, 0.1f, 0.0f});
  EXPECT_TRUE(fryer.defaultObject->activeSelf());
  EXPECT_FALSE(fryer.IsInvalidSpot());
}

// With colour-free cues the red ghost wears its cross; without, the ghosts
// differ in colour only. Where the piece may stand is the same either way.
TEST_F(ItemsHolderTest, ColourFreeCuesCrossTheRedGhost) {
  for (bool cues : {false, true}) {
    SCOPED_TRACE(cues ? "cues on" : "cues off");
    // Set before the piece is built, so each round runs wholly under one setting.
    engine->settings().SetInt(game::PlayerOptions::ColourFreeCuesKey, cues ? 1 : 0);
    ItemsHolder& fryer = Piece(AreaState::KitchenArea, {0.0f, 0.1f, 0.0f}, 0.0f);
    StartMoving(fryer);
    Step(3, 0.02f);
    ASSERT_TRUE(Green(fryer));
    EXPECT_FALSE(fryer.redPatternObject->activeInHierarchy());
    MoveTo(fryer, {3.0f, 0.1f, 0.0f});
    ASSERT_TRUE(Red(fryer));
    EXPECT_EQ(fryer.redPatternObject->activeInHierarchy(), cues);
    MoveTo(fryer, {-1.0f, 0.1f, 0.0f});
    EXPECT_TRUE(Green(fryer));
    EXPECT_FALSE(fryer.redPatternObject->activeInHierarchy());
    // Retires this round's piece, which would otherwise share the floor and the place button with
    // the next one.
    fryer.gameObject().GetComponent<eng::BoxCollider>()->SetEnabled(false);
    fryer.gameObject().SetActive(false);
  }
}

TEST_F(ItemsHolderTest, APieceWithoutAreaStaysGreenUntilItTouchesAForbiddenSpot) {
  ItemsHolder& counter = Piece(AreaState::IgnoreObject, {0.0f, 0.1f, 0.0f}, 0.0f);
  StartMoving(counter);
  MoveTo(counter, {1.0f, 0.1f, 0.0f});
  EXPECT_TRUE(Green(counter));
  MoveTo(counter, {3.0f, 0.1f, 0.0f});
  EXPECT_TRUE(Green(counter)) << "leaving an area it does not belong to changes nothing";
  EXPECT_TRUE(ButtonShown());
  MoveTo(counter, {5.0f, 0.1f, 0.0f});
  EXPECT_TRUE(Red(counter));
  // Back inside the kitchen, but this piece belongs to no area, so nothing clears the red.
  MoveTo(counter, {0.0f, 0.1f, 0.0f});
  EXPECT_TRUE(Red(counter)) << "no area ever turns it green again";
  EXPECT_FALSE(ButtonShown());
}

TEST_F(ItemsHolderTest, APieceStartingOutsideItsAreaStaysRedUntilItEntersIt) {
  ItemsHolder& fryer = Piece(AreaState::KitchenArea, {10.0f, 0.1f, 0.0f}, 0.0f);
  StartMoving(fryer);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(Red(fryer)) << "step " << i;
    EXPECT_FALSE(ButtonShown());
    Step(1, 0.02f);
  }
  // It has not been green yet, so the reported position is the one it had when the move began.
  EXPECT_EQ(fryer.GetCurrentPosition(), glm::vec3(10.0f, 0.1f, 0.0f)) << "where it stood before";
  MoveTo(fryer, {1.0f, 0.1f, 0.0f});
  EXPECT_TRUE(Green(fryer));
  EXPECT_TRUE(ButtonShown());
}

// A blocked volume inside the area: red, and the spot in it is never the last
// green one, whichever of the two volumes reports first in a step.
TEST_F(ItemsHolderTest, ABlockedVolumeInsideTheAreaWinsEveryStepInEitherOrder) {
  for (bool blockedFirst : {true, false}) {
    SCOPED_TRACE(blockedFirst ? "blocked volume made first" : "area made first");
    // Each round gets its own floor: the areas span 17 to 23 and 27 to 33, clear of each other and
    // of the fixture's volumes, which end at 12.
    float x = blockedFirst ? 20.0f : 30.0f;
    if (blockedFirst) Volume("IgnoreObject", {x, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    Volume("KitchenArea", {x, 0.5f, 0.0f}, {6.0f, 1.0f, 4.0f});
    if (!blockedFirst) Volume("IgnoreObject", {x, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    ItemsHolder& fryer = Piece(AreaState::KitchenArea, {x - 2.0f, 0.1f, 0.0f}, 0.0f);
    StartMoving(fryer);
    MoveTo(fryer, {x - 2.0f, 0.1f, 0.0f});
    ASSERT_TRUE(Green(fryer));
    // The box now spans x - 0.9 to x - 0.1 and the blocked volume starts at x - 0.5, so they
    // overlap while the piece is still wholly inside the area.
    MoveTo(fryer, {x - 0.5f, 0.1f, 0.0f});  // touching the blocked volume
    EXPECT_TRUE(Red(fryer));
    EXPECT_FALSE(ButtonShown());
    MoveTo(fryer, {x, 0.1f, 0.0f});
    EXPECT_TRUE(Red(fryer));
    // Both red spots lay inside the kitchen too, yet neither replaced the last green one.
    EXPECT_EQ(fryer.GetCurrentPosition(), glm::vec3(x - 2.0f, 0.1f, 0.0f));
    MoveTo(fryer, {x + 2.0f, 0.1f, 0.0f});
    EXPECT_TRUE(Green(fryer)) << "clear of it again";
    EXPECT_EQ(fryer.GetCurrentPosition(), glm::vec3(x + 2.0f, 0.1f, 0.0f));
    fryer.gameObject().GetComponent<eng::BoxCollider>()->SetEnabled(false);
  }
}

}  // namespace
