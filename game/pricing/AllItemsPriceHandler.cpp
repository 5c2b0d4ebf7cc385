/*
 * Keeps the price records in memory and in step with one JSON file. LoadData settles whether this
 * is a first run from the settings store, may move an older file away, and then fills valueList
 * through LoadValues. Lookups go through Find, while UpdateValue and AddValue change valueList and
 * write it out through SaveValues. A save writes whatever is in memory, so the load has to come
 * before the first change, or the stored records would be replaced by the few held so far.
 */
#include "game/pricing/AllItemsPriceHandler.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "game/core/GameManager.h"
#include "game/core/UiManager.h"
#include "game/pricing/ItemPricePanelHandler.h"

namespace game {

namespace {

constexpr const char* kUnreadableText = "AllItemsPriceHandler: the price file does not read; starting an empty price book.";

// Handed to Load as the test of a parsed file's shape. The second is_object test comes first in
// the chain so that other JSON types stop there and the iterator is not looked at. An empty list
// passes and gives an empty book.
bool IsBook(const eng::Json& json) {
  auto items = json.is_object() ? json.find("items") : json.end();
  return json.is_object() && items != json.end() && items->is_array();
}

}  // namespace

std::string AllItemsPriceHandler::SaveFilePath() const { return engine().dataFolder().PathOf(SaveFileName); }

// Built on first use and again whenever the data folder gives another path, so a changed folder is
// not served by the old file object.
eng::SafeJsonFile& AllItemsPriceHandler::File() {
  if (!_file || _file->path() != SaveFilePath()) _file.emplace(SaveFilePath());
  return *_file;
}

void AllItemsPriceHandler::LoadData() {
  eng::SettingsStore& settings = engine().settings();
  using Outcome = eng::SettingsStore::OpenOutcome;
  const Outcome outcome = settings.openOutcome();
  if (settings.HasKey(IsFirstTimeLoadingKey)) {
    const int32_t flag = settings.GetInt(IsFirstTimeLoadingKey, 0);
    _isFirstTime = flag == 1;
    if (!_isFirstTime)
      eng::Log::Warning(fmt::format("AllItemsPriceHandler: isFirstTimeLoading holds {}, not 1; the price book is loaded anyway.", flag));
  } else if (outcome == Outcome::Created || outcome == Outcome::Opened) {
    // A first run on this device: no price file of an earlier installation survives.
    _isFirstTime = true;
    // Without the stored key the next start would count as a first run again and set aside the
    // prices saved since.
    settings.SetInt(IsFirstTimeLoadingKey, 1);
    settings.Flush();
    ClearValues();
  } else if (outcome == Outcome::Replaced || outcome == Outcome::Restored) {
    // The store could not be read and starts empty: not a new device. The
    // book on disk is the player's; the key goes back so later runs agree.
    eng::Log::Warning("AllItemsPriceHandler: the settings were replaced; the price book on disk is kept.");
    settings.SetInt(IsFirstTimeLoadingKey, 1);
    settings.Flush();
  } else {
    // Neither this branch nor the one above touches _isFirstTime, so on a fresh component it stays
    // false.
    eng::Log::Warning("AllItemsPriceHandler: the settings cannot be used; the price book on disk is kept.");
  }
  LoadDataOfList();
}

void AllItemsPriceHandler::LoadDataOfList() { LoadValues(); }

void AllItemsPriceHandler::LoadValues() {
  eng::SafeJsonFile::LoadResult result = File().Load(kUnreadableText, IsBook);
  // When nothing loads, valueList is left as it was. On a fresh component that is empty, and
  // lookups then give the defaults.
  if (!result.loaded()) {
    if (result.source == eng::SafeJsonFile::Source::Missing) eng::Log::Info("AllItemsPriceHandler: No save file found.");
    return;
  }
  SerializableList list;
  eng::JsonFields::ReadInto(result.json, list);  // unreadable records are skipped one by one
  // The loaded list replaces the one in memory rather than joining it, so loading twice does not
  // duplicate records.
  valueList = std::move(list.items);
}

// Works on the disk alone and leaves valueList as it is, which is why LoadData calls it before the
// load.
void AllItemsPriceHandler::ClearValues() {
  eng::SafeJsonFile& file = File();
  if (!file.HasAnyFile()) {
    eng::Log::Warning("No save file found to delete.");
    return;
  }
  if (file.KeepAside(".old"))
    eng::Log::Info("Save file set aside...");
  else
    eng::Log::Error("AllItemsPriceHandler: the old price file could not be set aside.");
}

void AllItemsPriceHandler::SaveValues() {
  SerializableList list{valueList};
  File().Save(eng::JsonFields::ToJson(list));
}

// The result points into valueList and goes stale once a record is appended or the list is
// reloaded, so it is for immediate use and must not be stored.
const AllTypeOfValues* AllItemsPriceHandler::Find(const std::string& itemName) const {
  for (const AllTypeOfValues& record : valueList)
    if (record.currentName == itemName) return &record;
  return nullptr;
}

float AllItemsPriceHandler::GetValueByName(const std::string& itemName) const {
  const AllTypeOfValues* record = Find(itemName);
  return record ? record->currentPriceValue : DefaultPriceValue;
}

float AllItemsPriceHandler::GetSliderValueByName(const std::string& itemName) const {
  const AllTypeOfValues* record = Find(itemName);
  return record ? record->sliderValue : DefaultSliderValue;
}

void AllItemsPriceHandler::UpdateValue(const std::string& itemName, float newPriceValue, float newSliderValue) {
  // The cast drops only the const that Find adds; valueList itself is not const in this method.
  if (auto* record = const_cast<AllTypeOfValues*>(Find(itemName))) {
    // Every shown tag confirms its price here; a value that did not change
    // costs no rewrite of the file (a stocked shop shows hundreds at start).
    if (record->currentPriceValue == newPriceValue && record->sliderValue == newSliderValue) return;
    record->currentPriceValue = newPriceValue;
    record->sliderValue = newSliderValue;
    SaveValues();
    return;
  }
  AddValue(itemName, newPriceValue, newSliderValue);
}

void AllItemsPriceHandler::AddValue(const std::string& itemName, float currentPriceValue, float newSliderValue) {
  if (Find(itemName)) return;
  valueList.push_back({itemName, currentPriceValue, newSliderValue});
  SaveValues();
}

game::AllItemsPriceHandler* GameManager::AllItemsPriceHandler() const { return allItemsPriceHandler.get(); }
game::ItemPricePanelHandler* UiManager::ItemPricePanelHandler() const { return itemPricePanelHandler.get(); }

}  // namespace game
