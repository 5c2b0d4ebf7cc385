#pragma once
// AllItemsPriceHandler: the price book. Owns the selling price and slider
// position of every item the player has priced, kept in "valuesList.json" in
// the data folder (a SerializableList, rewritten whole and atomically through
// eng::SafeJsonFile on every change, the previous good file kept as backup).
//
// Rules it keeps:
//  - Lookups take the first record whose name equals the item's exactly;
//    with none, the price is 0 and the slider position 0.5.
//  - UpdateValue overwrites an existing record and saves; a record already
//    holding those values is left as it is, with no rewrite of the file (the
//    file would be the same). For a new name it adds one. AddValue never touches an existing
//    record and saves only when it appends.
//  - The settings key "isFirstTimeLoading" marks a device the book has run
//    on. A first run (the store opened as new or read, and no key) writes the
//    key as 1 and sets aside a price file left by an earlier installation
//    (".old", never deleted), so the book starts empty. The key holding any
//    other value is treated like 1. A store that was replaced because it could
//    not be read, or that cannot be used, says nothing about the device: the
//    file is kept and loaded.
//  - A file that does not parse or has no "items" list is treated as no file:
//    it is set aside (".corrupt"), its backup is tried, and the next save
//    replaces it. A record inside that does not read is skipped.
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SafeJsonFile.h"
#include "game/pricing/AllTypeOfValues.h"

namespace game {

class AllItemsPriceHandler : public eng::Component {
 public:
  static constexpr const char* SaveFileName = "valuesList.json";
  static constexpr const char* IsFirstTimeLoadingKey = "isFirstTimeLoading";
  static constexpr float DefaultPriceValue = 0.0f;
  static constexpr float DefaultSliderValue = 0.5f;

  std::vector<AllTypeOfValues> valueList;

  // Start-up step run by the game manager in its fixed order: the first-run
  // rule, then the book from its file.
  void LoadData();
  // Same as LoadData.
  void Initialize() { LoadData(); }

  float GetValueByName(const std::string& itemName) const;
  float GetSliderValueByName(const std::string& itemName) const;
  void UpdateValue(const std::string& itemName, float newPriceValue, float newSliderValue);
  void AddValue(const std::string& itemName, float currentPriceValue, float newSliderValue);
  // Writes the whole book to its file.
  void SaveValues();
  void LoadValues();
  void LoadDataOfList();
  // Sets the price file (and its backup) aside.
  void ClearValues();

  bool IsFirstTime() const { return _isFirstTime; }
  std::string SaveFilePath() const;
  bool WantsUpdate() const override { return false; }

 private:
  const AllTypeOfValues* Find(const std::string& itemName) const;
  eng::SafeJsonFile& File();

  bool _isFirstTime = false;
  std::optional<eng::SafeJsonFile> _file;
};

}  // namespace game
