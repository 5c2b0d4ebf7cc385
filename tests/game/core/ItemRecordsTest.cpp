#include <gtest/gtest.h>

#include <string>

#include "engine/Json.h"
#include "game/core/ItemRecords.h"

namespace {

using game::AllTypeOfValues;
using game::ItemData;
using game::SerializableList;

eng::Json Parse(const std::string& text) {
  auto j = eng::ParseJson(text);
  EXPECT_TRUE(j.has_value()) << text;
  return j.value_or(eng::Json());
}

TEST(ItemRecordsTest, PriceBookListRoundTrip) {
  SerializableList<AllTypeOfValues> book;
  book.items = {{"Fries", 2.2f, 0.35f}, {"Hot Dog", 4.0f, 1.0f}};
  const std::string expected =
      "{\n"
      "    \"items\": [\n"
      "        {\n"
      "            \"currentName\": \"Fries\",\n"
      "            \"currentPriceValue\": 2.2,\n"
      "            \"sliderValue\": 0.35\n"
      "        },\n"
      "        {\n"
      "            \"currentName\": \"Hot Dog\",\n"
      "            \"currentPriceValue\": 4.0,\n"
      "            \"sliderValue\": 1.0\n"
      "        }\n"
      "    ]\n"
      "}";
  EXPECT_EQ(eng::DumpJson(book.ToJson()), expected);
  auto back = SerializableList<AllTypeOfValues>::FromJson(Parse(expected));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->items, book.items);
}

TEST(ItemRecordsTest, ReadingRules) {
  auto partial = AllTypeOfValues::FromJson(Parse(R"({"currentName": "Pizza"})"));
  ASSERT_TRUE(partial.has_value());
  EXPECT_EQ(*partial, (AllTypeOfValues{"Pizza", 0.0f, 0.0f}));

  auto basket = ItemData::FromJson(Parse(R"({"itemName": "Burger", "itemPrice": 3})"));
  ASSERT_TRUE(basket.has_value());
  EXPECT_EQ(*basket, (ItemData{"Burger", 3.0f}));
  auto basketBack = ItemData::FromJson(basket->ToJson());
  ASSERT_TRUE(basketBack.has_value());
  EXPECT_EQ(*basketBack, *basket);

  EXPECT_FALSE(ItemData::FromJson(Parse(R"({"itemName": "Burger", "itemPrice": "3"})")).has_value());
  EXPECT_FALSE(AllTypeOfValues::FromJson(Parse(R"({"sliderValue": false})")).has_value());
  EXPECT_FALSE(SerializableList<AllTypeOfValues>::FromJson(
                   Parse(R"({"items": [{"currentName": "Fries"}, {"currentName": 7}]})"))
                   .has_value());
  EXPECT_FALSE(SerializableList<AllTypeOfValues>::FromJson(Parse(R"({"items": "Fries"})")).has_value());
  auto none = SerializableList<AllTypeOfValues>::FromJson(Parse("{}"));
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->items.empty());
}

}  // namespace
