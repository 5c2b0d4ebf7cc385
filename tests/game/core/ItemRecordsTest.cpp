/*
 * Checks the stored JSON of price book entries, basket entries and item rows, each kept in a
 * SerializableList under an "items" key. Writing is compared as exact text, first with a literal
 * and then with fixture files, so a change in key order, indentation or number form fails. Reading
 * the same text back must give equal records. A list is read whole or not at all.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Files.h"
#include "engine/Json.h"
#include "game/core/ItemProperties.h"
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
  // The braces fill name, price and slider in that order, which is also the key order in the text.
  // Whole floats keep a decimal, so 4.0f is written as 4.0 and not 4.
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
  // Keys missing from the text leave their numbers at zero.
  EXPECT_EQ(*partial, (AllTypeOfValues{"Pizza", 0.0f, 0.0f}));

  // The price is an integer in the text and must still read into the float field.
  auto basket = ItemData::FromJson(Parse(R"({"itemName": "Burger", "itemPrice": 3})"));
  ASSERT_TRUE(basket.has_value());
  EXPECT_EQ(*basket, (ItemData{"Burger", 3.0f}));
  // Goes through the Json value directly, without text in between.
  auto basketBack = ItemData::FromJson(basket->ToJson());
  ASSERT_TRUE(basketBack.has_value());
  EXPECT_EQ(*basketBack, *basket);

  EXPECT_FALSE(ItemData::FromJson(Parse(R"({"itemName": "Burger", "itemPrice": "3"})")).has_value());
  EXPECT_FALSE(AllTypeOfValues::FromJson(Parse(R"({"sliderValue": false})")).has_value());
  // The first entry is valid, but the number used as a name in the second must reject the list.
  EXPECT_FALSE(SerializableList<AllTypeOfValues>::FromJson(
                   Parse(R"({"items": [{"currentName": "Fries"}, {"currentName": 7}]})"))
                   .has_value());
  EXPECT_FALSE(SerializableList<AllTypeOfValues>::FromJson(Parse(R"({"items": "Fries"})")).has_value());
  auto none = SerializableList<AllTypeOfValues>::FromJson(Parse("{}"));
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->items.empty());
}

// The stored copy of a record as the game writes it; the writers must keep it
// byte for byte (key order, number forms, indentation).
std::string Fixture(const std::string& name) {
  // Built from this source file's own path, so the working directory of the test run does not
  // matter as long as __FILE__ leads to the source tree.
  auto path = std::filesystem::path(__FILE__).parent_path() / "fixtures" / name;
  auto text = eng::Files::ReadText(path.string());
  EXPECT_TRUE(text) << "missing fixture " << path;
  return text.value_or("");
}

TEST(ItemRecordsTest, StoredRecordsKeepTheirForm) {
  SerializableList<game::ItemProperties> rows;
  rows.items.resize(2);
  // Two thirds has no short decimal form, so this row pins down how many digits a float is written
  // with. With a count of 1 the box price is the same number.
  rows.items[0].AssignItemPropertyValues("Decorations", "Potted Plant", "", 2.0f / 3.0f, 1, 4);
  // Only the box price is set, so this row shows how defaults and a negative number are written.
  rows.items[1].totalUnitItemPrice = -2.5f;
  SerializableList<ItemData> basket;
  // The accented letter covers text outside ASCII on the way out and back.
  basket.items = {{"Burger", 3.0f}, {"Choco \u00e9 MilkShake", 0.35f}};
  SerializableList<AllTypeOfValues> book;
  book.items = {{"Fries", 2.2f, 0.35f}, {"", 0.0f, 1.0f}};

  const std::string storedRows = Fixture("ItemProperties.json");
  const std::string storedBasket = Fixture("ItemData.json");
  const std::string storedBook = Fixture("AllTypeOfValues.json");
  EXPECT_EQ(eng::DumpJson(rows.ToJson()), storedRows);
  EXPECT_EQ(eng::DumpJson(basket.ToJson()), storedBasket);
  EXPECT_EQ(eng::DumpJson(book.ToJson()), storedBook);
  // Every key reads back into its field.
  auto rowsBack = SerializableList<game::ItemProperties>::FromJson(Parse(storedRows));
  auto basketBack = SerializableList<ItemData>::FromJson(Parse(storedBasket));
  auto bookBack = SerializableList<AllTypeOfValues>::FromJson(Parse(storedBook));
  // A list that fails to read leaves an empty optional, which the comparisons below would
  // dereference.
  ASSERT_TRUE(rowsBack && basketBack && bookBack);
  EXPECT_EQ(rowsBack->items, rows.items);
  EXPECT_EQ(basketBack->items, basket.items);
  EXPECT_EQ(bookBack->items, book.items);
}

}  // namespace
