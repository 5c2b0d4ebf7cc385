/*
 * Checks the catalogue row: how its box price follows from the unit price and count, how a clone
 * differs from a plain C++ copy, and what JSON it reads and writes. Reading goes from text through
 * ParseJson to FromJson, which returns an empty optional when a value has the wrong type.
 * ItemWrapper applies the same rule to a whole list of rows, so one bad row rejects them all.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Json.h"
#include "game/core/ItemProperties.h"
#include "game/core/ItemWrapper.h"

namespace {

using game::ItemProperties;

// The box price is not passed in; it is derived as 1.5 x 10 = 15, the figure that the tests below
// rely on.
ItemProperties FriesRow() {
  ItemProperties row;
  row.AssignItemPropertyValues("Food", "Fries", "Fryer", 1.5f, 10, 3);
  return row;
}

// Uses EXPECT because ASSERT macros need a function returning void. On a parse error the failure
// is recorded and a default Json returned, so the caller never dereferences an empty optional.
eng::Json Parse(const std::string& text) {
  auto j = eng::ParseJson(text);
  EXPECT_TRUE(j.has_value()) << text;
  return j.value_or(eng::Json());
}

TEST(ItemPropertiesTest, AssignSetsEveryFieldAndTheBoxPrice) {
  ItemProperties row = FriesRow();
  EXPECT_EQ(row.ItemType(), "Food");
  EXPECT_EQ(row.ItemName(), "Fries");
  EXPECT_EQ(row.StorageType(), "Fryer");
  EXPECT_EQ(row.UnitItemPrice(), 1.5f);
  EXPECT_EQ(row.NoOfItems(), 10);
  EXPECT_EQ(row.TotalUnitItemPrice(), 15.0f);
  EXPECT_EQ(row.RequiredLevel(), 3);
}

TEST(ItemPropertiesTest, CloneRecomputesBoxPriceAndDropsLevel) {
  ItemProperties row = FriesRow();
  row.totalUnitItemPrice = 99.0f;  // a stored box price that disagrees with the units

  // Clone and the pointer constructor must agree: both work out 1.5 x 10 again in place of the
  // stored 99 and leave the level at 0. The list itself holds plain C++ copies, which keep the
  // fields as they are and so do not disturb the result.
  for (const ItemProperties& copy : {row.Clone(), ItemProperties(&row)}) {
    EXPECT_EQ(copy.itemType, "Food");
    EXPECT_EQ(copy.itemName, "Fries");
    EXPECT_EQ(copy.storageType, "Fryer");
    EXPECT_EQ(copy.unitItemPrice, 1.5f);
    EXPECT_EQ(copy.noOfItems, 10);
    EXPECT_EQ(copy.totalUnitItemPrice, 15.0f);
    EXPECT_EQ(copy.requireLevel, 0);
  }
  // A null pointer is accepted as a source.
  EXPECT_EQ(ItemProperties(nullptr), ItemProperties()) << "without a source every field keeps its default";

  ItemProperties plain = row;  // the C++ copy stays a faithful copy for containers
  EXPECT_EQ(plain.requireLevel, 3);
  EXPECT_EQ(plain.totalUnitItemPrice, 99.0f);
}

TEST(ItemPropertiesTest, UnitCountSettersLeaveTheStoredBoxPrice) {
  ItemProperties row = FriesRow();
  // The setter changes the count alone. The stored box price stays at 15, while ItemsTotalPrice
  // multiplies afresh: 4 x 1.5 = 6, and 2 x 1.5 = 3 after the second setter.
  row.SetNumberOfItem(4);
  EXPECT_EQ(row.NoOfItems(), 4);
  EXPECT_EQ(row.TotalUnitItemPrice(), 15.0f);
  EXPECT_EQ(row.ItemsTotalPrice(), 6.0f);
  row.SetTotalNumberOfItems(2);
  EXPECT_EQ(row.TotalUnitItemPrice(), 15.0f);
  EXPECT_EQ(row.ItemsTotalPrice(), 3.0f);
}

TEST(ItemPropertiesTest, ResetEmptiesTheRecord) {
  ItemProperties row = FriesRow();
  row.ResetItemPropertyValues();
  EXPECT_EQ(row, ItemProperties());
}

TEST(ItemPropertiesJsonTest, WritesKeysInDeclaredOrderAndFloatsShortest) {
  ItemProperties row;
  // 0.1f has no exact binary form; printed as a double it would read 0.10000000149011612. The text
  // must show the shortest digits that identify the float, here 0.1 and 0.3.
  row.AssignItemPropertyValues("Food", "Hot Dog", "Grill", 0.1f, 3, 2);
  const std::string expected =
      "{\n"
      "    \"itemType\": \"Food\",\n"
      "    \"itemName\": \"Hot Dog\",\n"
      "    \"storageType\": \"Grill\",\n"
      "    \"noOfItems\": 3,\n"
      "    \"unitItemPrice\": 0.1,\n"
      "    \"totalUnitItemPrice\": 0.3,\n"
      "    \"requireLevel\": 2\n"
      "}";
  EXPECT_EQ(eng::DumpJson(row.ToJson()), expected);

  auto back = ItemProperties::FromJson(Parse(expected));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, row);
  EXPECT_EQ(eng::DumpJson(back->ToJson()), expected);
}

TEST(ItemPropertiesJsonTest, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
  // The unknown "colour" key must not make the row unreadable.
  auto row = ItemProperties::FromJson(Parse(R"({"itemName": "Pizza", "colour": "red", "noOfItems": 6})"));
  ASSERT_TRUE(row.has_value());
  ItemProperties expected;
  expected.itemName = "Pizza";
  expected.noOfItems = 6;
  EXPECT_EQ(*row, expected);

  auto empty = ItemProperties::FromJson(Parse("{}"));
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(*empty, ItemProperties());
}

TEST(ItemPropertiesJsonTest, NumbersAcrossIntAndFloatKeys) {
  auto row = ItemProperties::FromJson(
      Parse(R"({"noOfItems": 3.0, "unitItemPrice": 5, "totalUnitItemPrice": -2, "requireLevel": -1})"));
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->noOfItems, 3) << "a whole-valued float reads into an integer key";
  EXPECT_EQ(row->unitItemPrice, 5.0f);
  EXPECT_EQ(row->totalUnitItemPrice, -2.0f);
  EXPECT_EQ(row->requireLevel, -1);

  // The two ends of the 32-bit range still read; one step beyond either end is refused in the next
  // test.
  auto extremes = ItemProperties::FromJson(Parse(R"({"noOfItems": 2147483647, "requireLevel": -2147483648})"));
  ASSERT_TRUE(extremes.has_value());
  EXPECT_EQ(extremes->noOfItems, 2147483647);
  // Written as a subtraction because 2147483648 does not fit a 32-bit int, so the negated literal
  // would have a wider type.
  EXPECT_EQ(extremes->requireLevel, -2147483647 - 1);
}

TEST(ItemPropertiesJsonTest, AWrongTypeMakesTheRecordUnreadable) {
  // An explicit null counts as a wrong type, not as a missing key. The integer keys also refuse a
  // fraction (3.5) and numbers out of range, and the last three texts are not objects at all.
  const char* cases[] = {
      R"({"itemName": "Fries", "noOfItems": "3"})",
      R"({"itemName": 3})",
      R"({"itemType": null})",
      R"({"storageType": ["Fryer"]})",
      R"({"unitItemPrice": "1.5"})",
      R"({"totalUnitItemPrice": {}})",
      R"({"requireLevel": true})",
      R"({"noOfItems": 3.5})",
      R"({"noOfItems": 2147483648})",
      R"({"requireLevel": -2147483649})",
      R"({"noOfItems": 1e20})",
      R"([])",
      R"("Fries")",
      R"(null)",
  };
  for (const char* text : cases) EXPECT_FALSE(ItemProperties::FromJson(Parse(text)).has_value()) << text;
}

TEST(ItemWrapperTest, ReadsTheCatalogueAndRejectsItWhole) {
  // The second row leaves out storageType, which must come back as an empty string and not spoil
  // the list.
  auto wrapper = game::ItemWrapper::FromJson(Parse(R"({"items": [
      {"itemType": "Food", "itemName": "Fries", "storageType": "Fryer", "noOfItems": 10, "unitItemPrice": 1.5, "requireLevel": 1},
      {"itemType": "Equipment", "itemName": "Fryer", "noOfItems": 1, "unitItemPrice": 250}]})"));
  ASSERT_TRUE(wrapper.has_value());
  ASSERT_EQ(wrapper->Items().size(), 2u);
  EXPECT_EQ(wrapper->Items()[0].ItemName(), "Fries");
  EXPECT_EQ(wrapper->Items()[0].RequiredLevel(), 1);
  EXPECT_EQ(wrapper->Items()[1].UnitItemPrice(), 250.0f);
  EXPECT_EQ(wrapper->Items()[1].StorageType(), "");

  auto rereadText = eng::DumpJson(wrapper->ToJson());
  auto reread = game::ItemWrapper::FromJson(Parse(rereadText));
  ASSERT_TRUE(reread.has_value());
  EXPECT_EQ(reread->Items(), wrapper->Items());

  // A missing "items" key means an empty catalogue, whereas a key holding something other than a
  // list, as below, is an error.
  auto none = game::ItemWrapper::FromJson(Parse("{}"));
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->Items().empty());

  EXPECT_FALSE(game::ItemWrapper::FromJson(Parse(R"({"items": {}})")).has_value());
  EXPECT_FALSE(game::ItemWrapper::FromJson(Parse(R"({"items": [{"itemName": "Fries"}, {"noOfItems": "x"}]})")).has_value())
      << "one bad row makes the whole catalogue unreadable";
  EXPECT_FALSE(game::ItemWrapper::FromJson(Parse(R"({"items": [3]})")).has_value());
}

}  // namespace
