#pragma once
// Enumerations shared across the shop's subsystems, with their stored values.
// The underlying values are written to save files and compared with numbers
// from the content texts, so they never change once given.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class PlayerState : uint8_t { HavingItem = 0, NotHavingItem = 1 };

enum class CurrentTutorialToHide : int32_t {
  Camera = 0,
  JoyStick = 1,
  BoxPointer = 2,
  OpenBoxPointer = 3,
  MachinePointer = 4,
  InnerDustbinPointer = 5,
  RackPointer = 6,
  OutSideDustbinPointer = 7,
  RateListPointer = 8,
  ShopOpenPointer = 9,
  CounterPointer = 10,
  ComputerPointer = 11,
};

// What a catalogue row is: food goes in food boxes, the other two arrive in
// furniture boxes. The names are the "itemType" texts of the catalogue.
enum class AllItemTypes : int32_t { Food = 0, Equipment = 1, Decorations = 2 };

// What an interactable object is.
enum class TypeOfObject : int32_t {
  Box = 0,
  Furniture = 1,
  Dustbin = 2,
  StoreRoom = 3,
  CashCounter = 4,
  OrderCounter = 5,
  Fryer = 6,
  CompleteFryerMachine = 7,
  Rack = 8,
  ShopSign = 9,
  CompleteRack = 10,
  RateList = 11,
  Grill = 12,
  Oven = 13,
  Item = 14,
};

// The kind of a machine (a classification for scene editing).
enum class EquipmentType : int32_t { None = 0, Fryer = 1, Grill = 2, Fridge = 3, Oven = 4 };

// A machine's cooking state; racks always count as Cooked.
enum class CookingState : int32_t { None = 0, StartCooking = 1, Cooked = 2 };

// The zone a placement area belongs to.
enum class AreaState : int32_t {
  IgnoreObject = 0,
  KitchenArea = 1,
  HallArea = 2,
  LineArea = 3,
  DinningArea = 4,
  RackArea = 5,
};

// Colour of one piece of a mission or description text.
enum class ColourType : int32_t { White = 0, Green = 1, Red = 2 };

// The goal of a mission or tutorial step.
enum class TargetType : int32_t { None = 0, Customers = 1, NewEquipmentUnlock = 2, NewAreaUnlock = 3 };

namespace enum_detail {
constexpr char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}
}  // namespace enum_detail

// "Food", "Equipment", "Decorations".
constexpr std::string_view AllItemTypesName(AllItemTypes type) {
  switch (type) {
    case AllItemTypes::Food: return "Food";
    case AllItemTypes::Equipment: return "Equipment";
    case AllItemTypes::Decorations: return "Decorations";
  }
  return "";
}

// Reads a member name without regard to case ("food", "FOOD" -> Food).
// Only the three names read: no numbers, no surrounding spaces.
constexpr std::optional<AllItemTypes> ParseAllItemTypes(std::string_view text) {
  constexpr std::array<AllItemTypes, 3> all{AllItemTypes::Food, AllItemTypes::Equipment,
                                            AllItemTypes::Decorations};
  for (AllItemTypes t : all)
    if (enum_detail::EqualsIgnoringCase(text, AllItemTypesName(t))) return t;
  return std::nullopt;
}

// "None", "Fryer", "Grill", "Fridge", "Oven".
constexpr std::string_view EquipmentTypeName(EquipmentType type) {
  switch (type) {
    case EquipmentType::None: return "None";
    case EquipmentType::Fryer: return "Fryer";
    case EquipmentType::Grill: return "Grill";
    case EquipmentType::Fridge: return "Fridge";
    case EquipmentType::Oven: return "Oven";
  }
  return "";
}

// Exact member name ("Fryer" -> Fryer); anything else reads as nothing.
constexpr std::optional<EquipmentType> ParseEquipmentType(std::string_view text) {
  constexpr std::array<EquipmentType, 5> all{EquipmentType::None, EquipmentType::Fryer, EquipmentType::Grill,
                                             EquipmentType::Fridge, EquipmentType::Oven};
  for (EquipmentType t : all)
    if (text == EquipmentTypeName(t)) return t;
  return std::nullopt;
}

}  // namespace game
