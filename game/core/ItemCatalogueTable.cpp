/*
 * Answers where a food may lie and whether it arrives cooked, from one constant table. The queries
 * share two lookups, one from kind to column and one from name to row. Both give null for unknown
 * text, which the queries turn into false or an empty list.
 */
#include "game/core/ItemCatalogueTable.h"

#include <array>

namespace game {

namespace {

using Row = ItemCatalogueTable::Row;

//                     name                 fryer  grill  oven   rack   fridge ready
constexpr std::array<Row, 14> kRows{{
    {"Fries",              true,  false, false, true,  false, false},
    {"Fried Chicken",      true,  false, false, true,  false, false},
    {"Onion Fries",        true,  false, false, true,  false, false},
    {"Hot Dog",            false, true,  false, true,  false, false},
    {"Burger",             false, true,  false, true,  false, false},
    {"Pizza",              false, false, true,  true,  false, false},
    {"Fish Patty",         false, false, true,  true,  false, false},
    {"BlueBerry Pancake",  false, false, true,  false, true,  false},
    {"CaraMilk Pancake",   false, false, true,  false, true,  false},
    {"Nuggets",            false, false, false, true,  false, true},
    {"BlueBerry Flurry",   false, false, false, false, true,  true},
    {"Choco Flurry",       false, false, false, false, true,  true},
    {"Pistachio Flurry",   false, false, false, false, true,  true},
    {"Choco MilkShake",    false, false, false, false, true,  true},
}};

// The column of a kind, or nullptr for a kind the table does not have.
bool Row::*Column(std::string_view kind) {
  // A pointer to member names a column without needing a row; callers combine the two. "Fryer"
  // selects the fryer flag, which is true in the row of "Fries" and false in that of "Burger". A
  // new kind needs a flag in Row, a table column and a branch here.
  if (kind == "Fryer") return &Row::fryer;
  if (kind == "Grill") return &Row::grill;
  if (kind == "Oven") return &Row::oven;
  if (kind == "Rack") return &Row::rack;
  if (kind == "Fridge") return &Row::fridge;
  return nullptr;
}

const Row* FindRow(std::string_view itemName) {
  // The returned pointer refers to the static table, so it stays valid after the call.
  for (const Row& row : kRows)
    if (row.itemName == itemName) return &row;
  return nullptr;
}

}  // namespace

std::span<const Row> ItemCatalogueTable::Rows() { return kRows; }

bool ItemCatalogueTable::CanHold(std::string_view equipmentKind, std::string_view itemName) {
  bool Row::*column = Column(equipmentKind);
  const Row* row = FindRow(itemName);
  // Both null tests must precede the member access. "Oven" with "Pizza" gives true, "Rack" with
  // "Choco Flurry" gives false, and "oven" finds no column.
  return column && row && row->*column;
}

bool ItemCatalogueTable::ArrivesReady(std::string_view itemName) {
  const Row* row = FindRow(itemName);
  // False covers both a food that needs cooking and an unknown name; IsKnownItem tells them apart.
  return row && row->arrivesReady;
}

bool ItemCatalogueTable::IsKnownItem(std::string_view itemName) { return FindRow(itemName) != nullptr; }

bool ItemCatalogueTable::IsKnownEquipmentKind(std::string_view equipmentKind) {
  return Column(equipmentKind) != nullptr;
}

std::vector<std::string> ItemCatalogueTable::KnownItemNames() {
  std::vector<std::string> names;
  names.reserve(kRows.size());
  for (const Row& row : kRows) names.emplace_back(row.itemName);
  return names;
}

std::vector<std::string> ItemCatalogueTable::ItemsHeldBy(std::string_view equipmentKind) {
  std::vector<std::string> names;
  // An unknown kind skips the loop. "Oven" yields "Pizza", "Fish Patty", "BlueBerry Pancake" and
  // "CaraMilk Pancake".
  if (bool Row::*column = Column(equipmentKind))
    for (const Row& row : kRows)
      if (row.*column) names.emplace_back(row.itemName);
  return names;
}

}  // namespace game
