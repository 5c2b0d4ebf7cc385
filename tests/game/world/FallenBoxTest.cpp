/*
 * Checks that delivery boxes end up resting on the floor, whatever put them somewhere else. One
 * test sends the new game's box under the floor in two ways and expects it back at the delivery
 * point with its items. The other writes a save file with twelve boxes on nearly the same spot,
 * loads it, wakes the boxes and expects them to stay low and close by. Both let the physics run
 * for some seconds before they look at positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Physics.h"
#include "game/core/ItemManage.h"
#include "game/player/BoxInteractionHandler.h"
#include "game/world/ObjectsSpawnManager.h"
#include "support/GameWorld.h"

namespace {

using testing_support::GameWorldTest;

class FallenBoxTest : public GameWorldTest {
 protected:
  game::ObjectsSpawnManager& world() { return *gm().ObjectsSpawnManager(); }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f), 1.0f / 60.0f); }
  // Leaves the height out, since the tests check y against limits of its own.
  static float Horizontal(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
};

// The new game's box, once it has appeared: sent far below the floor, by a
// hard throw downwards or by being moved there, it comes back to the delivery
// point with everything that was in it.
TEST_F(FallenBoxTest, ABoxBelowTheFloorIsPutBackAtTheDeliveryPointWithItsContents) {
  StartGame();
  StepSeconds(0.5f);
  eng::GameObject* box = scene().Find("FoodBox#0");
  ASSERT_NE(box, nullptr);
  auto* body = box->GetComponent<eng::Rigidbody>();
  auto* contents = box->GetComponent<game::BoxInteractionHandler>();
  ASSERT_TRUE(body && contents);
  // A copy of the list, taken before anything happens to the box, so the items found later are
  // compared with the ones it held at the start.
  const std::vector<eng::Ref<game::ItemManage>> items = contents->StorageDataList().at(0).allStorageObjectsList;
  ASSERT_GT(items.size(), 0u);
  eng::GameObject* deliveryPoint = scene().Find("DeliveryPoint");
  ASSERT_NE(deliveryPoint, nullptr);
  const glm::vec3 delivery = deliveryPoint->transform().position();

  struct Case {
    const char* how;
    void (*send)(eng::GameObject&, eng::Rigidbody&);
  };
  // Both cases use the same box in turn, so the second also shows that a box that has been put
  // back once can be put back again.
  const Case cases[] = {
      {"moved below the floor", [](eng::GameObject& b, eng::Rigidbody&) { b.transform().SetPosition({2.0f, -30.0f, 1.0f}); }},
      {"thrown through the floor",
       [](eng::GameObject& b, eng::Rigidbody& rb) {
         // Starts half a unit under the floor and already moves down at 60 units a second.
         b.transform().SetPosition({-2.0f, -0.5f, 2.0f});
         rb.SetVelocity({3.0f, -60.0f, 0.0f});
       }},
  };
  for (const Case& c : cases) {
    // Without this, the message logged for the first case would also satisfy the second.
    eng::Log::ClearCaptured();
    c.send(*box, *body);
    StepSeconds(3.0f);
    const glm::vec3 at = box->transform().position();
    EXPECT_GT(at.y, -0.05f) << c.how << ": the box is back above the floor";
    EXPECT_LT(at.y, 0.5f) << c.how << ": and resting on it";
    EXPECT_LT(Horizontal(at, delivery), 0.3f) << c.how << ": at the delivery point";
    EXPECT_EQ(contents->GetCurrentStorageCount(0), static_cast<int32_t>(items.size())) << c.how;
    // The count alone would not show that these are the same items, nor that they moved along with
    // the box.
    for (const auto& item : items) {
      ASSERT_TRUE(item) << c.how;
      EXPECT_TRUE(item->transform().IsChildOf(&box->transform())) << c.how << ": its contents came with it";
    }
    EXPECT_TRUE(eng::Log::HasLine("FoodBox#0 fell out of the world and was put back at the delivery point."))
        << c.how;
  }
}

// A saved world with a pile of boxes at one spot: they come back stacked,
// near where they were, and stay there when something stirs them.
TEST_F(FallenBoxTest, BoxesSavedAtTheSameSpotLoadWithoutBeingFlung) {
  // The setting and the save file must both be in place before StartGame(), because the world is
  // loaded while it runs.
  engine->settings().SetInt(game::ObjectsSpawnManager::IsFirstTimeKey, 1);
  engine->settings().Flush();
  const glm::vec3 spot(1.0f, 0.0f, 1.0f);
  eng::Json boxes = eng::Json::array();
  // Lays the boxes out in a tiny grid of four by three, one hundredth of a unit apart. Box 7, for
  // example, is moved by 0.03 in x (7 % 4 = 3) and by 0.01 in z (7 / 4 = 1, whole division), so
  // all twelve overlap almost completely.
  for (int i = 0; i < 12; ++i)
    boxes.push_back({{"boxId", i},
                     {"boxTypeName", "FoodBox"},
                     {"position", {{"x", spot.x + 0.01f * static_cast<float>(i % 4)}, {"y", 0.0f}, {"z", spot.z + 0.01f * static_cast<float>(i / 4)}}},
                     {"rotation", {{"x", 0.0f}, {"y", 0.0f}, {"z", 0.0f}, {"w", 1.0f}}},
                     {"itemProperties",
                      {{"itemType", "Food"}, {"itemName", "Fries"}, {"storageType", "Fryer"}, {"noOfItems", 8},
                       {"unitItemPrice", 1.5f}, {"totalUnitItemPrice", 12.0f}, {"requireLevel", 0}}},
                     {"isCooked", false}});
  eng::Json save{{"boxes", boxes}, {"furnitures", eng::Json::array()}, {"cookAndServe", eng::Json::array()}};
  ASSERT_TRUE(eng::Files::WriteAtomic(dir.path + "/savefile.json", eng::DumpJson(save)));
  StartGame();
  StepSeconds(0.5f);
  ASSERT_EQ(world().dataOfBox.size(), 12u);
  // The player brushes against the pile: every box wakes.
  for (const game::DataOfBox& entry : world().dataOfBox) {
    ASSERT_TRUE(entry.currentBoxGameObject);
    // A sleeping body is not simulated, so overlapping boxes could look settled until something
    // touches them. Waking them all lets any push between them show in the next four seconds.
    entry.currentBoxGameObject->GetComponent<eng::Rigidbody>()->WakeUp();
  }
  StepSeconds(4.0f);
  for (const game::DataOfBox& entry : world().dataOfBox) {
    const glm::vec3 at = entry.currentBoxGameObject->transform().position();
    const std::string name = entry.currentBoxGameObject->name();
    EXPECT_GT(at.y, -0.05f) << name << " is above the floor";
    EXPECT_LT(at.y, 0.5f) << name << " is on the floor, not thrown up";
    // Twelve boxes fit in the two rings of box places around the spot.
    EXPECT_LT(Horizontal(at, spot), 1.6f) << name << " is near its saved spot";
  }
}

}  // namespace
