/*
 * Drives EquipmentHandler on machines and racks built by hand, without loading the shop. A machine
 * test fills a slot, taps with CheckForCooking and then steps the clock in tenths of a second,
 * reading state, label, sounds and item positions at chosen moments. A rack test spawns items from
 * rows and follows the stored items, the saved row and the price tag of a shelf as they change
 * together. Because the cooking runs over stepped time, the step counts are tied to the timer and
 * animation lengths set at the top of each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Transform.h"
#include "game/core/ItemManage.h"
#include "game/equipment/EquipmentHandler.h"
#include "game/pricing/RateListHandler.h"
#include "EquipmentWorld.h"

namespace {

using game::CookingState;
using game::EquipmentHandler;

class EquipmentHandlerTest : public testing_support::EquipmentWorldTest {
 protected:
  // Steps in tenths of a second for `seconds`, noting every new label text.
  std::vector<std::string> Watch(EquipmentHandler& machine, float seconds) {
    std::vector<std::string> texts;
    // Adding 0.5 before the cast rounds to the nearest step count, so 4.9 s gives 49 steps even if
    // the float product falls just below 49.
    for (int i = 0; i < static_cast<int>(seconds * 10.0f + 0.5f); ++i) {
      Step(1, 0.1f);
      const std::string& t = machine.timerText->text;
      // Compares with the last noted text alone, so a run of equal texts gives one entry, while a
      // text that came back later would be listed again.
      if (texts.empty() || texts.back() != t) texts.push_back(t);
    }
    return texts;
  }
  std::vector<game::ItemManage*> Items(EquipmentHandler& equipment, int32_t slot = 0) {
    // Returns a snapshot in storage order. It does not shrink when items leave the slot, which
    // lets a test go on using items[0] after a removal.
    std::vector<game::ItemManage*> out;
    for (const auto& ref : equipment.StorageDataList()[static_cast<size_t>(slot)].allStorageObjectsList)
      out.push_back(ref.get());
    return out;
  }
  // A rack of `shelves` slots for the given foods, each with a price tag.
  EquipmentHandler& Rack(int shelves, const std::vector<std::string>& foods) {
    // Slot, row and price tag of a shelf share one index, so the three must be added together in
    // the same pass. The tag object itself stays active and its child starts hidden, as on a shelf
    // with nothing to sell.
    auto& rack = Holder<EquipmentHandler>("Rack");
    rack.isRack = true;
    for (int i = 0; i < shelves; ++i) {
      AddSlot(rack, 6, foods, {0.0f, 0.4f * static_cast<float>(i), 0.0f});
      rack.equipmentDetail.itemProperties.push_back(std::make_shared<game::ItemProperties>());
      auto& tag = Child("PriceTag" + std::to_string(i), rack.gameObject()).AddComponent<game::RateListHandler>();
      eng::GameObject& shown = Child("Tag", tag.gameObject());
      tag.currentIndex = i;
      tag.equipmentHandler = &rack;
      tag.rateList = &shown;
      tag.currentTagPrice = &shown.AddComponent<eng::WorldLabel>();
      shown.SetActive(false);
      rack.rateListHandlers.emplace_back(&tag);
    }
    return rack;
  }
  static bool Turned(eng::GameObject& go, float degreesAboutX) {
    glm::quat want = eng::Transform::EulerToQuat({degreesAboutX, 0.0f, 0.0f});
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so the limit of 1 - 1e-5 accepts a
    // difference of about half a degree.
    return std::abs(glm::dot(go.transform().localRotation(), want)) > 1.0f - 1e-5f;
  }
  game::RateListHandler& TagOf(EquipmentHandler& rack, int i) { return *rack.rateListHandlers[static_cast<size_t>(i)]; }
};

TEST_F(EquipmentHandlerTest, CountdownTexts) {
  struct Case {
    int32_t seconds;
    const char* text;
  };
  // Below a minute the text is padded and has a colon. From 60 on the parts are joined by " , ",
  // and from 3600 on an hour without padding comes first: 3725 = 1 x 3600 + 2 x 60 + 5 gives "1 ,
  // 02 , 05". The values sit on both sides of each change of form.
  const Case cases[] = {
      {5, "00:05"},     {45, "00:45"},        {59, "00:59"},        {60, "01 , 00"},    {75, "01 , 15"},
      {150, "02 , 30"}, {3599, "59 , 59"},    {3600, "1 , 00 , 00"}, {3725, "1 , 02 , 05"},
      {3909, "1 , 05 , 09"}, {36000, "10 , 00 , 00"}, {0, "00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(EquipmentHandler::CountdownText(c.seconds), c.text) << c.seconds << " s";
}

TEST_F(EquipmentHandlerTest, FryerCooksOnItsTimerThenHandsTheFoodOver) {
  auto& fryer = Machine("Fryer", {"Fries"});
  fryer.timerDuration = 5;
  eng::GameObject& basket = Child("Basket", fryer.gameObject());
  basket.transform().SetLocalPosition({0.0f, 0.9f, 0.0f});
  fryer.fryerParent = &basket;
  // Local heights of the basket: it rests at 0.9, goes down to 0.75 for the cooking and returns to
  // 0.9 afterwards.
  fryer.startValue = 0.9f;
  fryer.endValue = 0.75f;
  Fill(fryer, "Fries", 8);
  ASSERT_EQ(fryer.GetCurrentStorageCount(0), 8);
  EXPECT_EQ(fryer.equipmentDetail.GetCurrentItemProperties(0)->noOfItems, 8);

  fryer.CheckForCooking("Fryer");
  EXPECT_EQ(fryer.CookingState(), CookingState::StartCooking);
  EXPECT_EQ(fryer.timerText->text, "00:05");
  EXPECT_EQ(Played(), std::vector<std::string>{"Button"});
  EXPECT_EQ(tutorial.log, std::vector<std::string>{"task9/4"});

  fryer.CheckForCooking("Fryer");  // a tap while it cooks does nothing
  EXPECT_EQ(Played().size(), 1u);

  // 49 steps stop one tenth short of the 5 s timer, so the last text is "00:01" and the food must
  // still be raw.
  std::vector<std::string> shown = Watch(fryer, 4.9f);
  EXPECT_EQ(shown, (std::vector<std::string>{"00:05", "00:04", "00:03", "00:02", "00:01"}));
  EXPECT_FLOAT_EQ(basket.transform().localPosition().y, 0.75f) << "the basket is down in the oil";
  EXPECT_EQ(fryer.CookingState(), CookingState::StartCooking);
  EXPECT_FALSE(Items(fryer)[0]->IsCooked());

  // Two more steps bring the time to 5.1 s, just past the end of the timer.
  Step(2, 0.1f);
  EXPECT_EQ(fryer.timerText->text, "00:00");
  EXPECT_EQ(fryer.CookingState(), CookingState::Cooked) << "cooked 5 s after the tap";
  for (game::ItemManage* item : Items(fryer)) EXPECT_TRUE(item->IsCooked());
  EXPECT_EQ(Played(), (std::vector<std::string>{"Button", "CheckoutAlert"}));
  Step(3, 0.1f);
  EXPECT_FLOAT_EQ(basket.transform().localPosition().y, 0.9f) << "the basket comes up again";
  EXPECT_EQ(tutorial.log, (std::vector<std::string>{"task9/4", "next"}));

  // With nobody to take the box, collecting keeps the food where it is:
  // still cooked, still counted, still saved, and no tutorial step is done.
  // (Collecting into the hand, which empties the machine and frees its
  // points, is played on the shop floor.)
  std::vector<eng::Ref<game::ItemManage>> cooked;
  // Taken as Refs before the second tap, so that the check after the next step can tell whether
  // the items still exist.
  for (game::ItemManage* item : Items(fryer)) cooked.emplace_back(item);
  fryer.CheckForCooking("Fryer");
  EXPECT_TRUE(eng::Log::HasLine("EquipmentHandler: no player to hand the cooked food to."));
  Step();
  EXPECT_EQ(fryer.CookingState(), CookingState::Cooked);
  EXPECT_EQ(fryer.GetCurrentStorageCount(0), 8);
  for (const auto& item : cooked) EXPECT_TRUE(item) << "no cooked item is thrown away";
  EXPECT_EQ(fryer.equipmentDetail.GetCurrentItemProperties(0)->noOfItems, 8);
  EXPECT_EQ(tutorial.log.back(), "next") << "the collect step is not reported done";
}

TEST_F(EquipmentHandlerTest, TappingAnEmptyOrForeignMachineChangesNothing) {
  auto& fryer = Machine("Fryer", {"Fries"});
  // An empty machine is silent as well as idle: not even the button sound is played, unlike the
  // filled one below.
  fryer.CheckForCooking("Fryer");
  EXPECT_EQ(fryer.CookingState(), CookingState::None) << "nothing to cook";
  EXPECT_TRUE(Played().empty());

  // Food with no cooking sequence: only the button sound.
  Fill(fryer, "Fries", 2);
  fryer.CheckForCooking("Fridge");
  EXPECT_EQ(fryer.CookingState(), CookingState::None);
  EXPECT_EQ(Played(), std::vector<std::string>{"Button"});
}

TEST_F(EquipmentHandlerTest, GrillFlipsItsFoodWhileItCooks) {
  auto& grill = Machine("Grill", {"Burger"});
  // Cooking lasts 2 s but two flips of 1 s after a 1 s wait need 3 s, so the timer runs out while
  // the second item is still moving. The flips must carry on past that point or the item would
  // hang in the air.
  grill.timerDuration = 2;
  grill.moveHeight = 0.5f;
  grill.animationDuration = 1.0f;
  Fill(grill, "Burger", 2, 0, "Grill");
  std::vector<game::ItemManage*> items = Items(grill);
  // One height serves for both items, since the points of a slot differ in x alone.
  float ground = items[0]->transform().position().y;

  grill.CheckForCooking("Grill");
  EXPECT_EQ(grill.CookingState(), CookingState::StartCooking);
  Step(14, 0.1f);  // 1 s wait, then half of the first flip
  EXPECT_NEAR(items[0]->transform().position().y, ground + 0.5f, 0.01f) << "the first item is at the top";
  EXPECT_NEAR(items[1]->transform().position().y, ground, 1e-4f) << "one flip at a time";
  Step(10, 0.1f);  // the first flip is over, the second at its top; cooking has ended
  EXPECT_EQ(grill.CookingState(), CookingState::Cooked);
  EXPECT_NEAR(items[0]->transform().position().y, ground, 1e-4f);
  EXPECT_NEAR(items[1]->transform().position().y, ground + 0.5f, 0.01f);
  Step(50, 0.1f);  // second pass in reverse order, then rest
  for (game::ItemManage* item : items) {
    EXPECT_NEAR(item->transform().position().y, ground, 1e-4f) << "every item comes back down";
    EXPECT_TRUE(item->IsCooked());
  }
}

TEST_F(EquipmentHandlerTest, OvenClosesItsDoorWhileItCooks) {
  auto& oven = Machine("Oven", {"Pizza"});
  oven.timerDuration = 1;
  eng::GameObject& door = Child("DoorHinge", oven.gameObject());
  // Starts at the open angle, so the closed check at 0 degrees proves that the door moved and the
  // later one at 100 that it came back.
  door.transform().SetLocalEulerAngles({100.0f, 0.0f, 0.0f});
  oven.ovenDoor = &door;
  Fill(oven, "Pizza", 3, 0, "Oven");

  oven.CheckForCooking("Oven");
  // Half of the 1 s timer has passed here. The 8 further steps reach 1.3 s, leaving 0.3 s after
  // the end of cooking for the door to open.
  Step(5, 0.1f);
  EXPECT_TRUE(Turned(door, 0.0f)) << "closed while it cooks";
  Step(8, 0.1f);
  EXPECT_EQ(oven.CookingState(), CookingState::Cooked);
  EXPECT_TRUE(Turned(door, 100.0f)) << "open once the food is cooked";
}

TEST_F(EquipmentHandlerTest, OnlyItsOwnFoodIsAllowedIn) {
  auto& fryer = Machine("Fryer", {"Fries"});
  // The question is put with the kind of machine, while the list below holds names of foods.
  EXPECT_TRUE(fryer.IsComingObjectAllow("Fryer"));
  EXPECT_FALSE(fryer.IsComingObjectAllow("Grill"));
  EXPECT_EQ(fryer.ObjectToAllowInStorage(), std::vector<std::string>{"Fries"});

  // An arriving item beyond the slot's room is not stored and the row keeps its count.
  auto& small = Machine("Fryer", {"Fries"}, 2);
  Fill(small, "Fries", 2);
  game::ItemProperties arriving;
  // The arriving row claims 8 items, but the slot has two points and both are taken. The machine's
  // row must follow what is really stored: 2 items at 1.5 make the total of 3.0 checked below.
  arriving.AssignItemPropertyValues("Food", "Fries", "Fryer", 1.5f, 8, 0);
  game::ItemManage& extra = Item("Fries");
  small.AssignDetailsAddItems(arriving, &extra);
  EXPECT_EQ(small.GetCurrentStorageCount(0), 2);
  const game::ItemProperties& row = *small.equipmentDetail.GetCurrentItemProperties(0);
  EXPECT_EQ(row.noOfItems, 2);
  EXPECT_EQ(row.itemName, "Fries");
  EXPECT_EQ(row.storageType, "Fryer");
  EXPECT_FLOAT_EQ(row.totalUnitItemPrice, 3.0f) << "count x unit price";
  EXPECT_EQ(row.requireLevel, 0);
}

TEST_F(EquipmentHandlerTest, CustomersTakeItemsOffAShelf) {
  auto& rack = Rack(2, {"Fries"});
  auto row = std::make_shared<game::ItemProperties>();
  row->AssignItemPropertyValues("Food", "Fries", "Fryer", 2.0f, 3, 0);
  // A clone goes to shelf 0, because row itself is handed to shelf 1 later and is watched there.
  // With one shared object, changes on either shelf would show in both.
  rack.SpawnObjectsOnEquipment(1, 3, 0, "Rack", std::make_shared<game::ItemProperties>(row->Clone()), false);
  EXPECT_EQ(rack.CookingState(), CookingState::Cooked) << "a rack is always cooked";
  EXPECT_TRUE(rack.IsStorageEmpty(0)) << "no item template: the row keeps its count, nothing is laid out";
  EXPECT_EQ(rack.equipmentDetail.GetCurrentItemProperties(0)->noOfItems, 3);
  EXPECT_FALSE(TagOf(rack, 0).IsRateListActive());
  // The template is what the first spawn lacked. With it the same call lays out three items and
  // turns the tag on.
  rack.allItems.emplace_back(&Template("Fries"));
  rack.SpawnObjectsOnEquipment(1, 3, 1, "Rack", row, false);
  ASSERT_EQ(rack.GetCurrentStorageCount(1), 3);
  EXPECT_EQ(rack.TotalHavingItems(), 3);
  EXPECT_TRUE(TagOf(rack, 1).IsRateListActive());
  std::vector<game::ItemManage*> items = Items(rack, 1);
  for (game::ItemManage* item : items) {
    EXPECT_TRUE(item->IsCooked());
    EXPECT_TRUE(item->cover->activeSelf()) << "food on a rack wears its cover";
    EXPECT_EQ(item->ShelfNumber(), 1);
  }

  // Choosing lowers the row (and writes it back) before the items leave the shelf.
  rack.UpdateBackEndSaveData(1);
  rack.UpdateBackEndSaveData(1);
  EXPECT_EQ(row->noOfItems, 1);
  // Fetched while the item is still on the shelf, so that the point can be inspected after the
  // item has left it.
  game::PointData* freed = items[2]->CurrentPlacePositionData();
  rack.HideFromShelf(1, items[2]);
  EXPECT_FALSE(freed->isConsume) << "its point is free again";
  EXPECT_EQ(rack.GetCurrentStorageCount(1), 2);
  EXPECT_TRUE(TagOf(rack, 1).IsRateListActive()) << "a shelf that still holds items keeps its tag";
  rack.HideFromShelf(1, items[0]);
  rack.HideFromShelf(1, items[0]);  // already gone: nothing
  EXPECT_EQ(rack.GetCurrentStorageCount(1), 1);
  rack.HideFromShelf(1, items[1]);
  EXPECT_TRUE(rack.IsStorageEmpty(1));
  EXPECT_FALSE(TagOf(rack, 1).IsRateListActive()) << "the last item takes the tag with it";
  // The row was lowered twice for three removals, so it is the shelf running empty that resets it,
  // not the counting down.
  EXPECT_EQ(*row, game::ItemProperties()) << "an emptied shelf clears its row";
}

TEST_F(EquipmentHandlerTest, PriceTagsShowThePriceAndFollowTheirSiblings) {
  auto& rack = Rack(3, {"Fries", "Burger"});
  rack.allItems.emplace_back(&Template("Fries"));
  rack.allItems.emplace_back(&Template("Burger"));
  auto fries = std::make_shared<game::ItemProperties>();
  fries->AssignItemPropertyValues("Food", "Fries", "Fryer", 1.5f, 2, 0);
  // Shelves 0 and 2 sell the same food but need a row of their own each, hence the clone.
  auto moreFries = std::make_shared<game::ItemProperties>(fries->Clone());
  auto burgers = std::make_shared<game::ItemProperties>();
  burgers->AssignItemPropertyValues("Food", "Burger", "Grill", 4.0f, 2, 0);
  rack.SpawnObjectsOnEquipment(1, 2, 0, "Rack", fries, false);
  rack.SpawnObjectsOnEquipment(1, 2, 1, "Rack", burgers, false);
  rack.SpawnObjectsOnEquipment(1, 2, 2, "Rack", moreFries, false);

  // First shown at the middle of the price range: 1.1425 x the unit cost.
  EXPECT_EQ(TagOf(rack, 0).currentTagPrice->text, "$1.71");
  EXPECT_EQ(TagOf(rack, 1).currentTagPrice->text, "$4.57");
  // The items take the price a little after the tag shows it, so about 0.2 s is stepped first.
  // They get the unrounded 1.71375, not the 1.71 on the label.
  Step(13, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(Items(rack, 0)[0]->ItemPrice(), 1.5f * 1.1425f) << "the shelf's items take the tag's price";

  rack.SetPriceOfAllItems(0, 3.5f);
  for (game::ItemManage* item : Items(rack, 0)) EXPECT_FLOAT_EQ(item->ItemPrice(), 3.5f);
  rack.ResetAllTheRateListTagValues(6.1f, 0.75f, "Fries");
  EXPECT_EQ(TagOf(rack, 0).currentTagPrice->text, "$6.1");
  EXPECT_EQ(TagOf(rack, 2).currentTagPrice->text, "$6.1") << "every shelf of the same food shows one price";
  EXPECT_EQ(TagOf(rack, 1).currentTagPrice->text, "$4.57");
  rack.ResetAllTheRateListTagValues(9.0f, 1.0f, "");
  EXPECT_EQ(TagOf(rack, 0).currentTagPrice->text, "$6.1") << "an empty name updates nothing";

  // The tutorial's highlight picks one shown tag that has a highlighter.
  rack.CheckRateTagAndHighLight();  // none has one yet: nothing happens
  auto& glow = TagOf(rack, 1).rateList->AddComponent<eng::Outline>();
  TagOf(rack, 1).currentHighlighter = &glow;
  auto& hiddenGlow = Child("Hidden", rack.gameObject()).AddComponent<eng::Outline>();
  TagOf(rack, 2).currentHighlighter = &hiddenGlow;
  // Leaves one candidate: tag 0 has no highlighter and tag 2 is hidden, so tag 1 must be picked
  // whichever way the choice is made. The hidden glow sits on a separate active object, so the
  // tag's own state has to rule it out.
  TagOf(rack, 2).HidePriceTag();
  game::EventManager::CheckHighLightedTag();
  EXPECT_TRUE(glow.highlighted) << "the active rack hears the hub's highlight event";
  EXPECT_FALSE(hiddenGlow.highlighted) << "a hidden tag is never picked";
}

}  // namespace

TEST_F(EquipmentHandlerTest, AGrillItemStillFlyingInWhenItsFlipComesLandsOnItsPoint) {
  auto& grill = Machine("Grill", {"Burger"});
  // Long enough to cover the whole test: 38 and 60 steps make 9.8 s, just inside the 10 s, so the
  // food is still cooking at the end.
  grill.timerDuration = 10;
  grill.moveHeight = 0.5f;
  grill.animationDuration = 1.0f;
  Fill(grill, "Burger", 2, 0, "Grill");
  grill.CheckForCooking("Grill");

  // A box held above the grill; its burger is put on while the grill cooks,
  // so late that it is still in the air when the second pass begins.
  auto& box = Holder<game::StorageHandler>("Box", {0.0f, 1.5f, 0.8f});
  box.duration = 0.5f;
  AddSlot(box, 4, {"Burger"});
  game::ItemManage& late = Item("Burger");
  late.transform().SetPosition(box.transform().position());
  ASSERT_TRUE(box.AddObject(&late, 0));

  Step(38, 0.1f);  // 1 s wait and both first-pass flips are over; the second pass is about to begin
  game::PointData* point = grill.GetCurrentPointData(0, "Burger");
  ASSERT_NE(point, nullptr);
  // The box lets go of the burger and starts its flight, then the grill stores it, then the burger
  // is tied to the grill and its point. From the second call on it is among the items to flip
  // although it has not landed.
  ASSERT_EQ(box.GetObjectAndMoveArc(point, 0), &late);
  game::ItemProperties arriving;
  arriving.AssignItemPropertyValues("Food", "Burger", "Grill", 1.5f, 1, 0);
  grill.AssignDetailsAddItems(arriving, &late);
  late.AssignCurrentEquipment(&grill, point);

  std::vector<glm::vec3> spots;
  // Reads the points and not the items, because the late burger is still in the air and its own
  // position would be the wrong target.
  for (game::ItemManage* item : Items(grill)) spots.push_back(item->CurrentPlacePositionData()->currentPoint().position());

  Step(60, 0.1f);  // the second pass (the late burger first) and a rest; still cooking
  ASSERT_EQ(grill.CookingState(), CookingState::StartCooking);
  std::vector<game::ItemManage*> items = Items(grill);
  ASSERT_EQ(items.size(), 3u);
  // The late burger is stored last, which makes it the first to flip in the second pass, as that
  // runs in reverse order.
  ASSERT_EQ(items[2], &late);
  for (size_t i = 0; i < items.size(); ++i)
    EXPECT_NEAR(glm::length(items[i]->transform().position() - spots[i]), 0.0f, 1e-4f)
        << "burger " << i << " ends on its point, not where it was in the air";
}
