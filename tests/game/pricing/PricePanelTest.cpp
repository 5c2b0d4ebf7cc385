/*
 * Drives the price panel in the running shop and checks what a confirmed price touches: shelf
 * tags, item prices, the book, the player's extra power and the tutorial. Stock lays nuggets on a
 * rack slot, and its tag opens the panel, by a tap or through ActivePanel. Moving the slider
 * updates the texts and the charge; the OK button pays the charge and passes the price on, or
 * refuses. Waits, held buttons and the sound's cooldown are counted in steps, 120 to a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/UI.h"
#include "game/core/ItemCatalogueTable.h"
#include "game/core/EventManager.h"
#include "game/core/ItemManage.h"
#include "game/core/Money.h"
#include "game/equipment/EquipmentHandler.h"
#include "game/missions/TutorialSteps.h"
#include "game/pricing/AllItemsPriceHandler.h"
#include "game/pricing/ItemPricePanelHandler.h"
#include "game/pricing/PriceListProperties.h"
#include "game/pricing/RateListHandler.h"
#include "game/world/ObjectsSpawnManager.h"
#include "support/PlayerDriver.h"

namespace {

using game::EquipmentHandler;
using game::RateListHandler;

// Must agree with the catalogue. The texts expected in the tap test are written out for this
// value, so a new unit price means new literals there.
constexpr float kNuggetsCost = 0.75f;  // the catalogue's unit price

class PricePanelTest : public testing_support::PlayerWorldTest {
 protected:
  EquipmentHandler& Rack(const std::string& name = "Rack#0") {
    eng::GameObject* go = scene().Find(name);
    EXPECT_NE(go, nullptr) << name;
    return *go->GetComponent<EquipmentHandler>();
  }
  game::AllItemsPriceHandler& book() { return *gm().AllItemsPriceHandler(); }
  game::ItemPricePanelHandler& panel() { return *gm().UiManager()->ItemPricePanelHandler(); }
  game::PriceListProperties& controls() { return *panel().priceListProperties; }
  eng::Slider& slider() { return *controls().slider; }
  // A slot without a tag makes at() throw, so a wrong number ends the test instead of reading past
  // the list.
  RateListHandler& Tag(EquipmentHandler& rack, int slot) { return *rack.rateListHandlers.at(static_cast<size_t>(slot)); }
  std::string TagText(EquipmentHandler& rack, int slot) { return Tag(rack, slot).currentTagPrice->text; }

  // Lays `count` nuggets out on the rack's slot as a loaded shop does (the tag shows).
  void Stock(EquipmentHandler& rack, int slot, int count = 3) {
    auto row = std::make_shared<game::ItemProperties>();
    row->AssignItemPropertyValues("Food", "Nuggets", "Rack", kNuggetsCost, count, 0);
    rack.SpawnObjectsOnEquipment(rack.equipmentDetail.equipmentId, count, slot, "Rack", row, true);
  }
  std::vector<float> ItemPrices(EquipmentHandler& rack, int slot) {
    std::vector<float> prices;
    // Entries that no longer lead to an item are left out, so the result can be shorter than the
    // list. A loop over an empty result checks nothing, which is why the first test also asserts a
    // size of 3.
    for (const auto& ref : rack.StorageDataList()[static_cast<size_t>(slot)].allStorageObjectsList)
      if (game::ItemManage* item = ref.get()) prices.push_back(item->ItemPrice());
    return prices;
  }
  // The player taps the tag of the rack's slot.
  void TapTag(int slot, const std::string& rack = "Rack#0") {
    // The point lies 1.6 units out in the rack's own space, so it stays in front of a rack that is
    // turned.
    glm::vec3 front = scene().Find(rack)->transform().TransformPoint({0.0f, 0.0f, 1.6f});
    MoveTo(front.x, front.z);
    Step();
    LookAt(rack + "/tag" + std::to_string(slot));
    Tap();
    Step(40);  // the panel grows in
  }
};

TEST_F(PricePanelTest, AFirstTimeItemShowsTheDefaultPriceAndTheBookGainsIt) {
  StartPastTutorial();
  EquipmentHandler& rack = Rack();
  Stock(rack, 1);
  // The middle of the slider stands for 1.1425 times the cost: 0.75 x 1.1425 = 0.856875, shown as
  // $0.86.
  const float price = kNuggetsCost * 1.1425f;
  EXPECT_EQ(TagText(rack, 1), "$" + game::Money::ConvertToReadableFormat(price));
  EXPECT_FLOAT_EQ(book().GetSliderValueByName("Nuggets"), 0.5f);
  EXPECT_FLOAT_EQ(book().GetValueByName("Nuggets"), price);
  Step(6);  // 0.05 s: the items wait for the rest of the shelf
  // The tag and the book have the price at once, but the items are still at 0 here. They must have
  // it after 12 more steps, 0.15 s in all.
  for (float p : ItemPrices(rack, 1)) EXPECT_FLOAT_EQ(p, 0.0f);
  Step(12);
  ASSERT_EQ(ItemPrices(rack, 1).size(), 3u);
  for (float p : ItemPrices(rack, 1)) EXPECT_FLOAT_EQ(p, price) << "the shelf's items take the book's price";
}

TEST_F(PricePanelTest, TheChargeStartsAboveTheFreeThreshold) {
  struct Case {
    float openedAt, movedTo, charge;
  };
  // The rows put the free limit at 0.75 or at the opening position, whichever is higher. Opened at
  // 0.5, 0.75 is free and 0.76 costs 1; opened at 0.9, staying there is free and 0.91 costs 1.
  // Moving down costs nothing, and the full way up costs 9 from 0.5 but only 4 from 0.9.
  const Case cases[] = {
      {0.5f, 0.75f, 0}, {0.5f, 0.76f, 1}, {0.5f, 1.0f, 9}, {0.5f, 0.3f, 0},
      {0.9f, 0.9f, 0},  {0.9f, 0.91f, 1}, {0.9f, 1.0f, 4}, {0.9f, 0.8f, 0},
  };
  StartPastTutorial();
  EquipmentHandler& rack = Rack();
  Stock(rack, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "opened at " << c.openedAt << ", moved to " << c.movedTo);
    // The panel opens at the tag's own position, so this sets the starting point and overrides
    // what the case before confirmed.
    Tag(rack, 0).sliderValue = c.openedAt;
    Tag(rack, 0).ActivePanel();
    ASSERT_TRUE(panel().IsPanelOpen());
    slider().SetValue(c.movedTo);
    EXPECT_FLOAT_EQ(controls().powerValue, c.charge);
    EXPECT_EQ(controls().powerValueText->text, std::to_string(static_cast<int>(c.charge)));
    // Refilled for each case, so no charge is refused and the power left over shows exactly what
    // this one took.
    gm().extraPower = 100.0f;
    ASSERT_TRUE(controls().oKButton->Click());
    EXPECT_FALSE(panel().IsPanelOpen());
    EXPECT_FLOAT_EQ(gm().ExtraPower(), 100.0f - c.charge);
    EXPECT_FLOAT_EQ(Tag(rack, 0).sliderValue, c.movedTo);
  }
}

TEST_F(PricePanelTest, TappingATagOpensThePanelWithItsTexts) {
  StartPastTutorial();
  EquipmentHandler& rack = Rack();
  Stock(rack, 2);
  Step(30);
  TapTag(2);
  ASSERT_TRUE(panel().IsPanelOpen()) << dump().dump();
  EXPECT_TRUE(gm().UiManager()->IsAnyPanelOpened());
  EXPECT_FLOAT_EQ(slider().value(), 0.5f);
  EXPECT_EQ(controls().itemNameText->text, "Nuggets");
  EXPECT_EQ(controls().costText->text, "Cost: $0.75");
  EXPECT_EQ(controls().priceText->text, "Price: $0.86");
  EXPECT_EQ(controls().marketPriceText->text, "Market Price: $0.97") << "0.75 x 1.3, held as 0.97499...";
  EXPECT_EQ(controls().profitText->text, "Profit: $0.11");
  EXPECT_EQ(controls().powerValueText->text, "0");
  // At the bottom the price is about one cent, so the profit is roughly 0.01 - 0.75 = -0.74, with
  // the minus after the dollar sign.
  slider().SetValue(0.0f);
  EXPECT_EQ(controls().profitText->text, "Profit: $-0.74") << "below cost the profit is negative";
  Step();
  EXPECT_FALSE(controls().decreasePriceButton->IsInteractable()) << "nothing below the bottom";
  EXPECT_TRUE(controls().increasePriceButton->IsInteractable());
  slider().SetValue(1.0f);
  Step();
  EXPECT_FALSE(controls().increasePriceButton->IsInteractable()) << "nothing above the top";
  TapTag(1);  // a panel is open: the world takes no taps, and a second opening does nothing
  EXPECT_EQ(panel().currentRateListHandler.get(), &Tag(rack, 2));
}

TEST_F(PricePanelTest, HoldingAButtonMovesTheSliderHalfAUnitPerSecond) {
  StartPastTutorial();
  EquipmentHandler& rack = Rack();
  Stock(rack, 0);
  Tag(rack, 0).ActivePanel();
  eng::Button& up = *controls().increasePriceButton;
  ASSERT_TRUE(up.PointerDown());
  // Half a unit per second for 0.5 s takes the slider from 0.5 to 0.75. The 120 steps after the
  // price check would add another 0.5 and pass the end, so they test the stop at 1.0.
  Step(60);  // 0.5 s
  EXPECT_NEAR(slider().value(), 0.75f, 0.01f);
  EXPECT_EQ(controls().priceText->text,
            "Price: $" + game::Money::ConvertToReadableFormat(game::PriceListProperties::CalculateRefinedValue(
                             slider().value(), kNuggetsCost)));
  Step(120);
  EXPECT_FLOAT_EQ(slider().value(), 1.0f) << "stops at the top";
  up.PointerUp();
  eng::Button& down = *controls().decreasePriceButton;
  ASSERT_TRUE(down.PointerDown());
  // 0.2 s down takes 0.1 off, from 1.0 to 0.9. If the button still worked after its release, the
  // next 24 steps would bring it to 0.8.
  Step(24);  // 0.2 s
  down.PointerUp();
  Step(24);
  EXPECT_NEAR(slider().value(), 0.9f, 0.01f) << "moves only while held";
}

TEST_F(PricePanelTest, TheSliderSoundWaitsForItsCooldownUnlessTheSliderMovedFar) {
  StartPastTutorial();
  EquipmentHandler& rack = Rack();
  Stock(rack, 0);
  Tag(rack, 0).ActivePanel();
  // Counts over everything played so far, so a silent move shows as an unchanged number.
  auto sounds = [&] {
    int n = 0;
    for (const std::string& s : audio->played()) n += s == game::ItemPricePanelHandler::SliderSound;
    return n;
  };
  EXPECT_EQ(sounds(), 1) << "opening puts the slider at the tag's position";
  Step(30);  // past the cooldown
  slider().SetValue(0.52f);
  EXPECT_EQ(sounds(), 2);
  slider().SetValue(0.54f);  // within the cooldown, 0.02 from the last sound
  EXPECT_EQ(sounds(), 2);
  slider().SetValue(0.60f);  // 0.08 from the last sound: plays at once
  EXPECT_EQ(sounds(), 3);
  Step(30);
  // Only 0.01 from the last sound at 0.60, so it is the elapsed cooldown, not the distance, that
  // lets it play.
  slider().SetValue(0.61f);
  EXPECT_EQ(sounds(), 4);
}

// The tutorial steps reported as done, as "index/pointer".
struct TaskRecorder {
  std::vector<std::string> done;
  void Task(int32_t index, game::CurrentTutorialToHide pointer) {
    done.push_back(std::to_string(index) + "/" + std::to_string(static_cast<int>(pointer)));
  }
};

TEST_F(PricePanelTest, ConfirmingNeedsThePowerTheChargeCosts) {
  StartPastTutorial();
  TaskRecorder tasks;
  game::EventManager::OnCompleteTutorialTask.Add(&tasks, &TaskRecorder::Task);
  EquipmentHandler& rack = Rack();
  Stock(rack, 0);
  // Gives the stocked items time to take their first price. The prices read right after the
  // confirmation, with no step between, then come from the confirmation itself.
  Step(20);
  std::string before = TagText(rack, 0);

  // Short of power: hint 17 in red, the panel stays, nothing is priced or paid.
  gm().extraPower = 1.0f;
  Tag(rack, 0).ActivePanel();
  slider().SetValue(0.8f);  // a charge of 2
  ASSERT_TRUE(controls().oKButton->Click());
  EXPECT_TRUE(panel().IsPanelOpen());
  EXPECT_EQ(hud().HintText(), "Not enough power to change the price.");
  EXPECT_FLOAT_EQ(gm().ExtraPower(), 1.0f);
  EXPECT_EQ(TagText(rack, 0), before);
  EXPECT_FLOAT_EQ(book().GetSliderValueByName("Nuggets"), 0.5f);
  EXPECT_TRUE(tasks.done.empty());

  // No power and no charge: confirmed, the power stays 0.
  gm().extraPower = 0.0f;
  // The refused click left the panel open, so this is still the same opening. 0.7 lies below the
  // free limit of 0.75, which brings the charge from 2 down to 0.
  slider().SetValue(0.7f);
  ASSERT_TRUE(controls().oKButton->Click());
  EXPECT_FALSE(panel().IsPanelOpen());
  EXPECT_FALSE(gm().UiManager()->IsAnyPanelOpened());
  EXPECT_FLOAT_EQ(gm().ExtraPower(), 0.0f);
  const float price = game::PriceListProperties::CalculateRefinedValue(0.7f, kNuggetsCost);
  EXPECT_FLOAT_EQ(book().GetSliderValueByName("Nuggets"), 0.7f);
  EXPECT_FLOAT_EQ(book().GetValueByName("Nuggets"), price);
  for (float p : ItemPrices(rack, 0)) EXPECT_FLOAT_EQ(p, price);
  const std::string priceStep = std::to_string(game::TutorialStep::SetPrice) + "/" +
                                std::to_string(static_cast<int>(game::CurrentTutorialToHide::RateListPointer));
  // Comparing the whole list also proves that the step was reported exactly once, by the accepted
  // click.
  EXPECT_EQ(tasks.done, std::vector<std::string>{priceStep}) << "the tutorial's price step is done";
  // The event holds the address of a local recorder, so it is taken off before the recorder goes
  // out of scope.
  game::EventManager::OnCompleteTutorialTask.RemoveAllOf(&tasks);
}

TEST_F(PricePanelTest, APriceReachesTheSameFoodOnEveryShelf) {
  StartPastTutorial();
  EquipmentHandler& rack = Rack();
  Stock(rack, 0);
  Stock(rack, 2);
  // A second rack with the same food.
  game::ObjectsSpawnManager& world = *gm().ObjectsSpawnManager();
  const game::MachineType* rackKind = nullptr;
  // Bound by reference because rackKind keeps the address: it must point into machineTypes, not at
  // a copy that ends with the loop pass.
  for (const auto& kind : world.machineTypes)
    if (kind.machineType == "Rack") rackKind = &kind;
  ASSERT_NE(rackKind, nullptr);
  eng::GameObject* other = world.SpawnCookAndServeMachine({-3.0f, 0.0f, -3.0f}, glm::quat(1, 0, 0, 0), *rackKind, 7,
                                                           {}, true, false);
  ASSERT_NE(other, nullptr);
  EquipmentHandler& second = *other->GetComponent<EquipmentHandler>();
  Stock(second, 1);
  Step(20);

  gm().extraPower = 100.0f;
  Tag(rack, 0).ActivePanel();
  slider().SetValue(0.75f);
  ASSERT_TRUE(controls().oKButton->Click());
  const std::string shown = "$" + game::Money::ConvertToReadableFormat(
                                      game::PriceListProperties::CalculateRefinedValue(0.75f, kNuggetsCost));
  EXPECT_EQ(TagText(rack, 0), shown);
  EXPECT_EQ(TagText(rack, 2), shown) << "the sibling tag of the same food changes at once";
  EXPECT_NE(TagText(second, 1), shown) << "another rack's tag waits until it is shown again";
  // Laying out one more nugget shows the second rack's tag again, and it then takes the price from
  // the book. The loop below expects the new price on every item found in the slot, not just on
  // the added one.
  Stock(second, 1, 1);
  Step(20);
  EXPECT_EQ(TagText(second, 1), shown);
  for (float p : ItemPrices(second, 1)) EXPECT_FLOAT_EQ(p, game::PriceListProperties::CalculateRefinedValue(0.75f, kNuggetsCost));
}

}  // namespace
