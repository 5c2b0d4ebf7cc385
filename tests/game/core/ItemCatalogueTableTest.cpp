/*
 * Pins down the item catalogue: which kind of equipment holds which item, which items exist and
 * which arrive ready, and also how two enums convert to and from text. The tests run tables of
 * literals through static functions and free parsers, with no world or fixture. Since the expected
 * names and counts are spelled out, a change to the catalogue has to be made here too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/core/Enums.h"
#include "game/core/ItemCatalogueTable.h"

namespace {

using game::ItemCatalogueTable;

// Kind comes first and item second, as in CanHold. Both are plain strings, so a swapped pair would
// compile and simply expect the wrong thing.
struct HoldCase {
  const char* kind;
  const char* item;
  bool canHold;
};

// An item may belong to several kinds: Fries go in the Fryer and the Rack, and the pancakes in the
// Oven and the Fridge but not the Rack. An unknown kind or an empty name answers false.
TEST(ItemCatalogueTableTest, WhichEquipmentHoldsWhichItem) {
  const HoldCase cases[] = {
      {"Fryer", "Fries", true},          {"Rack", "Fries", true},
      {"Grill", "Fries", false},         {"Fridge", "Fries", false},
      {"Grill", "Hot Dog", true},        {"Oven", "Fish Patty", true},
      {"Oven", "BlueBerry Pancake", true}, {"Fridge", "CaraMilk Pancake", true},
      {"Rack", "BlueBerry Pancake", false}, {"Rack", "Nuggets", true},
      {"Fryer", "Nuggets", false},       {"Fridge", "Choco MilkShake", true},
      {"Rack", "Choco MilkShake", false}, {"Oven", "Pistachio Flurry", false},
      // Exact comparison: case and spaces matter, for names and kinds alike.
      {"Grill", "HotDog", false},        {"Grill", "hot dog", false},
      {"Grill", "Hot Dog ", false},      {"grill", "Hot Dog", false},
      {"Counter", "Fries", false},       {"Rack", "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ItemCatalogueTable::CanHold(c.kind, c.item), c.canHold) << c.kind << " / " << c.item;
}

TEST(ItemCatalogueTableTest, ItemsHeldByEachKindMatchTheMachineLists) {
  using Names = std::set<std::string>;
  // Going through a set makes the comparison independent of the order in which the catalogue lists
  // its items.
  auto held = [](const char* kind) {
    auto v = ItemCatalogueTable::ItemsHeldBy(kind);
    return Names(v.begin(), v.end());
  };
  EXPECT_EQ(held("Fryer"), (Names{"Fries", "Fried Chicken", "Onion Fries"}));
  EXPECT_EQ(held("Grill"), (Names{"Hot Dog", "Burger"}));
  EXPECT_EQ(held("Oven"), (Names{"Pizza", "Fish Patty", "BlueBerry Pancake", "CaraMilk Pancake"}));
  EXPECT_EQ(held("Rack"), (Names{"Fries", "Fried Chicken", "Onion Fries", "Pizza", "Burger", "Hot Dog",
                                 "Fish Patty", "Nuggets"}));
  EXPECT_EQ(held("Fridge"), (Names{"BlueBerry Pancake", "CaraMilk Pancake", "BlueBerry Flurry", "Choco Flurry",
                                   "Pistachio Flurry", "Choco MilkShake"}));
  // A kind in the wrong case yields an empty list, just as an unknown one would.
  EXPECT_TRUE(held("fridge").empty());
  for (const char* kind : {"Fryer", "Grill", "Oven", "Rack", "Fridge"})
    EXPECT_TRUE(ItemCatalogueTable::IsKnownEquipmentKind(kind)) << kind;
  EXPECT_FALSE(ItemCatalogueTable::IsKnownEquipmentKind("Counter"));
}

TEST(ItemCatalogueTableTest, KnownNamesAndReadyBoxes) {
  std::vector<std::string> names = ItemCatalogueTable::KnownItemNames();
  // Has to be an ASSERT, because front() and back() below are undefined on an empty vector.
  ASSERT_EQ(names.size(), 14u);
  EXPECT_EQ(names.front(), "Fries");
  EXPECT_EQ(names.back(), "Choco MilkShake");
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 14u) << "names are unique";

  // The loop tests both directions: a known name in this set must arrive ready, and one outside
  // it, such as Fries, must not.
  const std::set<std::string> ready = {"Nuggets", "BlueBerry Flurry", "Choco Flurry", "Pistachio Flurry",
                                       "Choco MilkShake"};
  for (const std::string& name : names) {
    EXPECT_TRUE(ItemCatalogueTable::IsKnownItem(name));
    EXPECT_EQ(ItemCatalogueTable::ArrivesReady(name), ready.count(name) == 1) << name;
  }
  EXPECT_FALSE(ItemCatalogueTable::ArrivesReady("choco flurry"));
  EXPECT_FALSE(ItemCatalogueTable::IsKnownItem("Fries "));
}

// Only letter case is forgiven. Surrounding spaces, a plural, a number or an empty string give an
// empty optional instead of some default type.
TEST(EnumsTest, ItemTypeNamesReadWithoutRegardToCase) {
  using game::AllItemTypes;
  EXPECT_EQ(game::ParseAllItemTypes("Food"), AllItemTypes::Food);
  EXPECT_EQ(game::ParseAllItemTypes("food"), AllItemTypes::Food);
  EXPECT_EQ(game::ParseAllItemTypes("EQUIPMENT"), AllItemTypes::Equipment);
  EXPECT_EQ(game::ParseAllItemTypes("dEcOrAtIoNs"), AllItemTypes::Decorations);
  for (const char* text : {"", "Foods", " Food", "Food ", "0", "Furniture"})
    EXPECT_FALSE(game::ParseAllItemTypes(text).has_value()) << '"' << text << '"';
  // Round trip: the name written for a value must parse back to that same value.
  for (AllItemTypes t : {AllItemTypes::Food, AllItemTypes::Equipment, AllItemTypes::Decorations})
    EXPECT_EQ(game::ParseAllItemTypes(game::AllItemTypesName(t)), t);
}

TEST(EnumsTest, EquipmentTypeNames) {
  using game::EquipmentType;
  for (EquipmentType t : {EquipmentType::None, EquipmentType::Fryer, EquipmentType::Grill, EquipmentType::Fridge,
                          EquipmentType::Oven})
    EXPECT_EQ(game::ParseEquipmentType(game::EquipmentTypeName(t)), t);
  EXPECT_EQ(game::EquipmentTypeName(EquipmentType::Fridge), "Fridge");
  // Unlike the item types, equipment names are matched with case. Rack is refused as well,
  // although the catalogue knows it as a kind, so the two sets of names are not interchangeable.
  EXPECT_FALSE(game::ParseEquipmentType("fryer").has_value());
  EXPECT_FALSE(game::ParseEquipmentType("Rack").has_value());
}

}  // namespace
