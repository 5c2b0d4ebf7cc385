#pragma once
// ItemCatalogueTable: the fixed table of the food names the game's own logic
// knows, the equipment kinds ("Fryer", "Grill", "Oven", "Rack", "Fridge") on
// which each may lie, and which boxes arrive with their food already cooked:
// those of the foods no machine cooks (kept on a rack or in a fridge), so
// every food has a way from its box onto a shelf.
// The full list of orderable goods (prices, storage types, levels) comes from
// the catalogue text; this table only says where food may go. Names and kinds
// are compared exactly: case and spaces matter ("Hot Dog" is not "HotDog").
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class ItemCatalogueTable {
 public:
  struct Row {
    std::string_view itemName;
    bool fryer, grill, oven, rack, fridge;
    bool arrivesReady;  // the box is created with its contents already cooked
  };

  ItemCatalogueTable() = delete;

  // Every row, in table order.
  static std::span<const Row> Rows();
  // True when itemName may lie on the equipment kind; false for unknown names or kinds.
  static bool CanHold(std::string_view equipmentKind, std::string_view itemName);
  // True when a box of itemName arrives cooked; false for every other name.
  static bool ArrivesReady(std::string_view itemName);
  static bool IsKnownItem(std::string_view itemName);
  static bool IsKnownEquipmentKind(std::string_view equipmentKind);
  // The known item names, in table order.
  static std::vector<std::string> KnownItemNames();
  // The item names the kind may hold, in table order (empty for an unknown kind).
  static std::vector<std::string> ItemsHeldBy(std::string_view equipmentKind);
};

}  // namespace game
