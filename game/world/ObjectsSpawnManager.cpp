/*
 * Builds the shop's furniture, boxes and machines, keeps one registry for each of the three, and
 * turns those registries into the saved world and back. Initialize comes first: it decides between
 * loading, rebuilding and starting anew, and whether this run may write at all. Loading reads the
 * file into gameData and passes its records to the spawners, which create the objects and fill the
 * registries; SaveGame goes the other way, refilling gameData from the registries and the live
 * objects. A piece unpacked from a box waits outside the registries until OnPlaceItem adds it and
 * discards the box.
 */
#include "game/world/ObjectsSpawnManager.h"

#include <fmt/format.h>

#include <cstdlib>
#include <cstring>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/SafeJsonFile.h"
#include "engine/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/IPlayerControl.h"
#include "game/core/ItemCatalogueTable.h"
#include "game/core/KillPoint.h"
#include "game/core/PlayerManager.h"
#include "game/equipment/EquipmentHandler.h"
#include "game/equipment/ItemsHolder.h"
#include "game/equipment/StorageHandler.h"
#include "game/world/IBoxContents.h"

namespace game {

namespace {

constexpr float kBoxAppearDelay = 0.1f;

constexpr const char* kCannotSaveText =
    "The data folder or the settings store cannot be written: playing without saving.";
constexpr const char* kNotLoadedText =
    "The saved world could not be loaded: this session's world is not saved, and the files are kept as they were.";
constexpr const char* kFlagNotSetText = "The saved world was not loaded: this session's world is not saved.";
constexpr const char* kRebuildText =
    "A game was started here but its world file is missing: rebuilding the starting shop.";
constexpr const char* kNoFlagButWorldText =
    "The settings store has no new-game flag but a saved world exists: loading it instead of starting a new game.";

// Each slot gets a record of its own. Filling the vector with one shared pointer would make a
// change to one slot show in them all. A count of 0 or less gives no slots.
std::vector<std::shared_ptr<ItemProperties>> EmptySlots(int32_t count) {
  std::vector<std::shared_ptr<ItemProperties>> slots;
  for (int32_t i = 0; i < count; ++i) slots.push_back(std::make_shared<ItemProperties>());
  return slots;
}

// A box appears a moment after it is made, once it has its contents.
eng::Routine ShowBoxLater(eng::Ref<eng::GameObject> box) {
  co_await eng::Wait(kBoxAppearDelay);
  // The box may have been destroyed during the wait, so the reference is resolved only now.
  if (eng::GameObject* go = box.get()) go->SetActive(true);
}

// The holder may sit on the object itself or on a child; the object's own one wins. Null for a
// null object or one without a holder, which callers have to check.
ItemsHolder* HolderOf(eng::GameObject* go) {
  if (!go) return nullptr;
  if (auto* holder = go->GetComponent<ItemsHolder>()) return holder;
  return go->GetComponentInChildren<ItemsHolder>(true);
}

// Null at any missing link: no object, no holder, or a holder without equipment.
EquipmentHandler* EquipmentOf(eng::GameObject* go) {
  ItemsHolder* holder = HolderOf(go);
  return holder ? holder->EquipmentHandler() : nullptr;
}

// The box kind an item's type is packed in; empty for any other type.
std::string BoxKindFor(const std::string& itemType) {
  if (itemType == "Food") return "FoodBox";
  if (itemType == "Equipment" || itemType == "Decorations") return "FurnitureBox";
  return "";
}

// The places a storage slot has for the item (0 when none are laid out for it).
int32_t SlotCapacity(const StorageHandler* storage, size_t slot, const std::string& itemName) {
  if (!storage || slot >= storage->storageDataList.size()) return 0;
  return storage->storageDataList[slot].GetMaximumCapacity(itemName);
}

// A saved count below 0, or above the places the slot has for the item, is
// brought into range with a warning. A slot with no places for the item (a
// furniture box, a food the machine does not lay out) has no upper bound.
void ClampCount(ItemProperties& row, int32_t capacity, const std::string& where) {
  int32_t count = row.noOfItems;
  // With 8 places, a count of 12 becomes 8 and -3 becomes 0. With capacity 0, 12 stays 12 but -3
  // still becomes 0.
  int32_t clamped = count < 0 ? 0 : (capacity > 0 && count > capacity ? capacity : count);
  if (clamped == count) return;
  eng::Log::Warning(fmt::format("The count {} of '{}' in {} is out of range; it is now {}.", count, row.itemName,
                                where, clamped));
  row.noOfItems = clamped;
}

}  // namespace

std::string ObjectsSpawnManager::SaveFilePath() const { return engine().dataFolder().PathOf(SaveFileName); }

eng::SafeJsonFile& ObjectsSpawnManager::File() {
  // The handle is made on first use and made again when the path has changed, for instance after
  // the data folder moved. Code that reads or writes the world should therefore ask for it here
  // rather than keep a reference.
  if (!_file || _file->path() != SaveFilePath()) _file.emplace(SaveFilePath());
  return *_file;
}

std::string ObjectsSpawnManager::NextName(const std::string& kind) {
  // Each kind counts on its own from 0, so the first two fryers are "Fryer#0" and "Fryer#1" and
  // the first rack is still "Rack#0".
  return kind + "#" + std::to_string(_kindCounters[kind]++);
}

// ---------------------------------------------------------------- start-up

void ObjectsSpawnManager::Initialize() {
  // Saving starts switched off, and a branch below turns it on only once the world in memory may
  // replace the one on disk. A branch that returns early without doing so leaves the files alone
  // for the whole run.
  _initialized = true;
  _saveAllowed = false;
  _gameManager = GameManager::instance.get();
  auto& settings = engine().settings();
  // Asked once, before any branch builds, saves or moves files aside, so that the decisions below
  // rest on what the run found at its start.
  const bool worldOnDisk = File().HasAnyFile();

  if (!engine().dataFolder().isWritable() || !settings.isPersistent()) {
    // Nothing can be kept, and an empty store says nothing about this device:
    // show the saved world as it is, or a starting shop when there is none,
    // and write nothing.
    eng::Log::Error(kCannotSaveText);
    _notSavedReason = kCannotSaveText;
    _isFirstTime = true;
    if (worldOnDisk)
      LoadGame();
    else
      BuildStartingShop(true);
    // The result of LoadGame does not matter in this branch: saving stays off whether it succeeded
    // or not.
    return;
  }

  // The presence of the key is tested apart from its value: a flag of 0 and no flag at all lead to
  // different branches.
  if (settings.HasKey(IsFirstTimeKey)) {
    const int32_t flag = settings.GetInt(IsFirstTimeKey, 0);
    // Only 1 counts as set. A stored 0 or 2 ends start-up with neither a loaded world nor a
    // starting shop.
    _isFirstTime = flag == 1;
    if (!_isFirstTime) {
      eng::Log::Warning(fmt::format("The new-game flag holds {}, not 1: the saved world is not loaded.", flag));
      _notSavedReason = kFlagNotSetText;
      return;
    }
    if (!worldOnDisk) {
      // A game was set up here but its world is gone (a first start killed
      // before the world reached the disk, or files removed by hand). The
      // balances are in the store already, so only the shop is rebuilt.
      eng::Log::Warning(kRebuildText);
      BuildStartingShop(false);
      // Permission has to come before SaveGame, which otherwise returns without writing, and after
      // the shop is built, so that the saved world is complete.
      _saveAllowed = true;
      SaveGame();
      return;
    }
    // The load result is itself the permission to save. After a failed load the registries do not
    // hold the player's world, and a save would put that state over the files.
    _saveAllowed = LoadGame();
    if (!_saveAllowed) _notSavedReason = kNotLoadedText;
    return;
  }

  if (worldOnDisk) {
    // No flag, but a world: the store was replaced, emptied or lost, which is
    // not a new device. The world is kept and loaded; the balances it had are gone.
    eng::Log::Warning(kNoFlagButWorldText);
    _isFirstTime = true;
    _saveAllowed = LoadGame();
    if (!_saveAllowed) {
      _notSavedReason = kNotLoadedText;
      return;
    }
    // The flag is set only after the world has loaded. If loading fails the store stays without a
    // flag, so a later start that still finds the files takes this branch again.
    settings.SetInt(IsFirstTimeKey, 1);
    settings.Flush();
    return;
  }

  // A first start. Whatever stands where the world files go is kept aside,
  // never deleted.
  _isFirstTime = true;
  _startedNewGame = true;
  // When the old files cannot be moved away, the shop is still built and can be played, but saving
  // stays off so that nothing is written over them.
  if (!File().KeepAside(".old")) {
    eng::Log::Error(kCannotSaveText);
    _notSavedReason = kCannotSaveText;
    BuildStartingShop(true);
    return;
  }
  gameData.Clear();
  BuildStartingShop(true);
  LoadGame();  // finds nothing, and says so
  // The flag goes in one transaction with the grant, and only then the world:
  // a kill before that transaction leaves a clean first start; a kill after
  // it leaves the flag with no world, and the next start rebuilds the shop.
  settings.SetInt(IsFirstTimeKey, 1);
  // The manager's save carries the flag along with the balances. Without a manager no money was
  // granted, so flushing the flag alone is enough.
  if (GameManager* gm = _gameManager.get())
    gm->SaveData();
  else
    settings.Flush();
  KillPoint("new-game-settings");
  _saveAllowed = true;
  SaveGame();
  // SaveGame only hands its text over for a later write, so the first world is finished here
  // before start-up ends.
  FinishSaving();
  KillPoint("new-game-world");
}

// Used for a first start and for a rebuild. A rebuild passes false for withGrant, as the balances
// are already stored and would otherwise be granted twice.
void ObjectsSpawnManager::BuildStartingShop(bool withGrant) {
  // The fryer goes first so that it gets identifier 0 and the rack 1. AppendMachine sets the final
  // value from the registry's size, so if the fryer is not created the rack becomes 0, whatever is
  // passed here.
  SpawnStartingMachine("Fryer", startingPositionOfMachine, 0, "FryerMachine type not found in machineTypes.");
  SpawnStartingMachine("Rack", startingPositionOfItemShelf, 1, "rackType1 type not found in rack.");
  const std::pair<const char*, const eng::Ref<eng::GameObject>*> pieces[] = {
      {"Dustbin", &startingPositionOfDustbin1},
      {"Dustbin", &startingPositionOfDustbin2},
      {"CashCounter", &startingPositionOfCashCounter},
      {"OrderCounter", &startingPositionOfOrderCounter},
  };
  // A starting point that is not set skips its own piece and leaves the others to be placed.
  for (const auto& [name, point] : pieces)
    if (eng::GameObject* at = point->get()) SpawnFurniture(at->transform(), name, false, true);
  if (eng::GameObject* at = startingPositionOfFoodBox.get()) {
    auto fries = std::make_shared<ItemProperties>();
    fries->AssignItemPropertyValues("Food", "Fries", "Fryer", 1.5f, 8, 0);
    SpawnBox(at->transform().position(), glm::quat(1, 0, 0, 0), fries, false, nullptr, false);
  }
  if (!withGrant) return;
  if (GameManager* gm = _gameManager.get()) {
    gm->AddMoney(static_cast<float>(NewGameMoney));
    gm->AddPowerMoney(static_cast<float>(NewGamePower));
  }
}

// An unknown kind is logged with the caller's text, while a point that is not set is passed over
// silently. In both cases no machine is registered.
void ObjectsSpawnManager::SpawnStartingMachine(const std::string& kind, const eng::Ref<eng::GameObject>& point,
                                               int32_t id, const char* missingText) {
  const MachineType* type = GetMachineType(kind);
  if (!type) {
    eng::Log::Error(missingText);
    return;
  }
  eng::GameObject* at = point.get();
  if (!at) return;
  SpawnCookAndServeMachine(at->transform().position(), at->transform().rotation(), *type, id,
                           EmptySlots(type->numberOfStorages), false, false);
}

// ---------------------------------------------------------------- the file

void ObjectsSpawnManager::SaveGame() {
  if (!_saveAllowed) {
    // A world this run did not load (or cannot keep) is never written over
    // the files on disk.
    if (_initialized && !_notSavedLogged) {
      // SaveGame runs at each pause, loss of focus and quit, so the reason is logged once and not
      // repeated. Before Initialize has run, the refusal is silent.
      _notSavedLogged = true;
      eng::Log::Warning(_notSavedReason.empty() ? kNotLoadedText : _notSavedReason);
    }
    return;
  }
  // The records are rebuilt from the registries each time, in registry order. For machines that
  // order matters, because loading numbers them by their place in the list.
  gameData.Clear();
  for (const auto& entry : furnitureDataList) {
    FurnitureData record = entry.currentFurnitureData;
    if (eng::GameObject* go = entry.currentFurnitureGameObject.get()) {
      // The registry holds the place where the piece was created. It may have been moved since, so
      // the live transform wins, and the stored place serves only when the object is gone.
      record.position = go->transform().position();
      record.rotation = go->transform().rotation();
    }
    gameData.furnitures.push_back(std::move(record));
  }
  for (const auto& entry : dataOfBox) {
    StorageObjectData record = entry.currentBoxData;  // the item record stays shared
    if (eng::GameObject* go = entry.currentBoxGameObject.get()) {
      record.position = go->transform().position();
      record.rotation = go->transform().rotation();
    }
    gameData.boxes.push_back(std::move(record));
  }
  for (const auto& entry : cookAndServeDataList) {
    const CookAndServeData& live = entry.currentCookAndServeData;
    // The machine record is put together field by field, since its rows come from CurrentRows and
    // not from the registry's copy, which can lag behind what the machine holds.
    CookAndServeData record;
    record.machineTypeName = live.machineTypeName;
    record.machineId = live.machineId;
    record.isCooked = live.isCooked;
    record.position = live.position;
    record.rotation = live.rotation;
    for (const ItemProperties& row : CurrentRows(entry)) record.itemProperties.push_back(row.Clone());
    eng::GameObject* go = entry.currentCookAndServeGameObject.get();
    // The holder's reported place is preferred to the machine object's transform. The object's own
    // is used when there is no holder, and the registry's when there is no object.
    if (ItemsHolder* holder = HolderOf(go)) {
      record.position = holder->GetCurrentPosition();
      record.rotation = holder->GetCurrentRotation();
    } else if (go) {
      record.position = go->transform().position();
      record.rotation = go->transform().rotation();
    }
    gameData.cookAndServe.push_back(std::move(record));
  }
  // The text is made now, so changes to the world after this call are not in this save. The
  // callback owns its message and does not touch the manager, so it does not depend on the manager
  // when it runs.
  File().SaveTextLater(gameData.Dump(), [saved = "Saved data to " + engine().dataFolder().path() + "/" + SaveFileName](
                                            bool ok) {
    if (ok) eng::Log::Info(saved);
    KillPoint("save-world");
  });
}

void ObjectsSpawnManager::FinishSaving() {
  // Uses the handle directly instead of File(): if none was ever made, no write can be pending and
  // there is no need to create one.
  if (_file) _file->FinishWrites();
}

// Adds what it reads to the registries without emptying them first. It returns false when the file
// is missing or cannot be decoded. Single records that are skipped do not make it fail, so saving
// may then be allowed, and the next save no longer contains them.
bool ObjectsSpawnManager::LoadGame() {
  // The file is read straight into its records. The check may run again
  // later (before the file becomes the backup), so what it decodes goes to a
  // place it shares rather than to this call's locals.
  auto read = std::make_shared<std::optional<GameData>>();
  auto result = File().LoadText("Failed to load game data.", [read](const std::string& text) {
    *read = GameData::FromText(text);
    return read->has_value();
  });
  if (result.source == eng::SafeJsonFile::Source::Missing) {
    eng::Log::Warning("Save file does not exist.");
    return false;
  }
  // The text must have been accepted and the decoded records must be there, since the next line
  // moves them out of the shared place.
  if (!result.loaded() || !*read) return false;
  // The loops below walk gameData while spawning. That works because the spawners add to the
  // registries and not to gameData; SaveGame clears gameData and so must not run inside them.
  gameData = std::move(**read);
  eng::Log::Info("Data loaded successfully from save file.");

  // Pieces go straight to the registry with their saved rotation: the first flag says they are not
  // carried, the second that the rotation is to be used.
  for (const FurnitureData& piece : gameData.furnitures) {
    const FurnitureType* type = GetFurnitureObject(piece.furnitureTypeName);
    if (!type) {
      eng::Log::Warning("FurnitureType " + piece.furnitureTypeName + " not found.");
      continue;
    }
    SpawnFurniture(piece.position, *type, piece.rotation, false, true);
  }
  for (const StorageObjectData& box : gameData.boxes) {
    if (!box.itemProperties) {
      eng::Log::Warning(fmt::format("Skipped the saved box with boxId {}: it has no item record.", box.boxId));
      continue;
    }
    // A copy is corrected, so gameData keeps the count as it was read.
    ItemProperties row = *box.itemProperties;
    const std::string kind = BoxKindFor(row.itemType);
    // A food box is limited by slot 0 of its template, read before any box exists. A furniture box
    // gets capacity 0, so only a negative count is corrected. An item type without a box kind is
    // not corrected, as SpawnBox refuses it below.
    if (kind == "FoodBox") {
      eng::GameObject* prefab = GetBoxType(kind).boxPrefab.get();
      auto* storage = prefab ? prefab->GetComponentInChildren<StorageHandler>(true) : nullptr;
      ClampCount(row, SlotCapacity(storage, 0, row.itemName), fmt::format("the saved box with boxId {}", box.boxId));
    } else if (!kind.empty()) {
      ClampCount(row, 0, fmt::format("the saved box with boxId {}", box.boxId));
    }
    // The saved boxId is not passed on: SpawnBox gives each box a new one. The saved number
    // appears only in the warnings.
    if (!SpawnBox(box.position, box.rotation, std::make_shared<ItemProperties>(row.Clone()), box.isCooked, nullptr,
                  false))
      eng::Log::Warning(fmt::format("Skipped the saved box with boxId {}: no box kind for item type '{}'.", box.boxId,
                                    row.itemType));
  }
  for (const CookAndServeData& machine : gameData.cookAndServe) {
    const MachineType* type = GetMachineType(machine.machineTypeName);
    if (!type) {
      if (machine.machineTypeName.empty())
        eng::Log::Warning(
            fmt::format("Skipped the saved machine with machineId {}: it names no machine kind.", machine.machineId));
      else
        eng::Log::Warning(fmt::format("Skipped the saved machine with machineId {}: machine kind '{}' not found.",
                                      machine.machineId, machine.machineTypeName));
      continue;
    }
    // One row per slot of the kind as it is now: rows beyond its slots are
    // dropped and missing rows are empty.
    const EquipmentHandler* shape = EquipmentOf(type->machinePrefab.get());
    std::vector<std::shared_ptr<ItemProperties>> slots;
    // For a kind with 4 slots, 6 saved rows lose the last two, while 2 saved rows leave slots 2
    // and 3 empty.
    for (int32_t i = 0; i < type->numberOfStorages; ++i) {
      const size_t slot = static_cast<size_t>(i);
      ItemProperties row = slot < machine.itemProperties.size() ? machine.itemProperties[slot] : ItemProperties();
      // The limits come from the kind's template, because the machine itself is created only after
      // all its rows are ready.
      ClampCount(row, SlotCapacity(shape, slot, row.itemName),
                 fmt::format("slot {} of the saved machine with machineId {}", i, machine.machineId));
      slots.push_back(std::make_shared<ItemProperties>(row.Clone()));
    }
    // A machine is numbered by its place among those created, not by its saved machineId. If
    // machines 0, 1 and 2 were saved and the kind of 1 is unknown, the former 2 comes back as 1.
    SpawnCookAndServeMachine(machine.position, machine.rotation, *type,
                             static_cast<int32_t>(cookAndServeDataList.size()), std::move(slots), machine.isCooked,
                             false);
  }
  return true;
}

// Removes the file and the loaded records but leaves the registries and their objects as they are.
// While saving is allowed, a later SaveGame writes the current world again.
void ObjectsSpawnManager::DeleteSaveFile() {
  // Asked before the removal, so that a failure can be told apart: either there was no file, or
  // there was one that would not go.
  bool existed = eng::Files::Exists(SaveFilePath());
  if (File().Remove())
    eng::Log::Info("Save file deleted.");
  else if (!existed)
    eng::Log::Warning("No save file found to delete.");
  // else: a file that is there but would not go; the reason is already logged.
  gameData.Clear();
}

void ObjectsSpawnManager::OnApplicationPause(bool paused) {
  // Coming back from a pause needs nothing; only going into one saves.
  if (!paused) return;
  SaveGame();
  FinishSaving();  // the game may be ended while paused
}

void ObjectsSpawnManager::OnApplicationFocus(bool focused) {
  // Losing focus does not end the game, so the write is left to complete later, unlike on a pause
  // or a quit.
  if (!focused) SaveGame();
}

void ObjectsSpawnManager::OnApplicationQuit() {
  SaveGame();
  FinishSaving();
}

// ---------------------------------------------------------------- registries

void ObjectsSpawnManager::RemoveBoxFromList(int32_t index) {
  // Searches by boxId, not by position: identifiers keep rising as boxes are removed, so the two
  // soon differ. An unknown identifier changes nothing. The loop must end after the erase, which
  // invalidates its iterator.
  for (auto it = dataOfBox.begin(); it != dataOfBox.end(); ++it)
    if (it->currentBoxData.boxId == index) {
      dataOfBox.erase(it);
      return;
    }
}

// Points into the machine's own equipment, so changes through it reach the machine. Use it at once
// and do not keep it, as it is good only while that object exists. Null when the machine has no
// equipment.
std::vector<std::shared_ptr<ItemProperties>>* ObjectsSpawnManager::LiveRows(const DataOfCookAndServe& entry) {
  EquipmentHandler* equipment = EquipmentOf(entry.currentCookAndServeGameObject.get());
  return equipment ? &equipment->equipmentDetail.itemProperties : nullptr;
}

// Starts from the registry's copy and lays the machine's live rows over it. With 3 stored rows and
// 2 live ones, rows 0 and 1 are live and row 2 is the stored one. A null live row keeps the stored
// one, and live rows beyond the stored number are ignored.
std::vector<ItemProperties> ObjectsSpawnManager::CurrentRows(const DataOfCookAndServe& entry) {
  std::vector<ItemProperties> rows = entry.currentCookAndServeData.itemProperties;
  if (const auto* live = LiveRows(entry))
    for (size_t i = 0; i < rows.size() && i < live->size(); ++i)
      if (const auto& row = (*live)[i]) rows[i] = *row;
  return rows;
}

// Finds a machine's record by its index and checks the slot as well. A negative slot means that no
// slot is asked for. With two machines, identifier 2 is warned about and gives null; an empty
// registry gives null without a warning.
CookAndServeData* ObjectsSpawnManager::Machine(int32_t id, int32_t slot, const char* operation) {
  if (cookAndServeDataList.empty()) return nullptr;
  if (id < 0 || static_cast<size_t>(id) >= cookAndServeDataList.size()) {
    eng::Log::Warning(fmt::format("{}: there is no machine {}.", operation, id));
    return nullptr;
  }
  CookAndServeData& record = cookAndServeDataList[static_cast<size_t>(id)].currentCookAndServeData;
  if (slot >= 0 && static_cast<size_t>(slot) >= record.itemProperties.size()) {
    eng::Log::Warning(fmt::format("{}: machine {} has no slot {}.", operation, id, slot));
    return nullptr;
  }
  return &record;
}

void ObjectsSpawnManager::UpdateCookAndServeStorageValue(int32_t currentId,
                                                         std::shared_ptr<ItemProperties> currentItemType,
                                                         int32_t currentIndex) {
  // Has to be caught here: Machine takes a negative slot as a request without one and would return
  // the record, and the index below would then be out of range.
  if (currentIndex < 0) return;
  CookAndServeData* record = Machine(currentId, currentIndex, "UpdateCookAndServeStorageValue");
  if (!record) return;
  // The record gets a copy of the values, and a null item empties the slot. The machine's own row
  // is not changed here, and CurrentRows prefers that row where there is one.
  record->itemProperties[static_cast<size_t>(currentIndex)] = currentItemType ? *currentItemType : ItemProperties();
}

void ObjectsSpawnManager::UpgradeMachineCookeState(int32_t currentId, bool isCook) {
  // Slot -1 skips the slot check, as the flag belongs to the machine as a whole. SaveGame reads
  // the flag from this record.
  if (CookAndServeData* record = Machine(currentId, -1, "UpgradeMachineCookeState")) record->isCooked = isCook;
}

void ObjectsSpawnManager::ResetCookAndServeSaveDataValue(int32_t currentIndex, int32_t storageIndex) {
  // As above, a negative slot would pass Machine's check and then be used as an index.
  if (storageIndex < 0) return;
  CookAndServeData* record = Machine(currentIndex, storageIndex, "ResetCookAndServeSaveDataValue");
  if (!record) return;
  const size_t slot = static_cast<size_t>(storageIndex);
  record->itemProperties[slot].ResetItemPropertyValues();
  // The machine's own row empties with it, as the record is saved from it.
  if (auto* live = LiveRows(cookAndServeDataList[static_cast<size_t>(currentIndex)]))
    if (slot < live->size() && (*live)[slot]) (*live)[slot]->ResetItemPropertyValues();
}

void ObjectsSpawnManager::AppendMachine(DataOfCookAndServe entry) {
  // A machine's identifier is its index in the registry; the machine learns it too.
  int32_t id = static_cast<int32_t>(cookAndServeDataList.size());
  // Replaces whatever identifier the entry arrived with: with two machines registered, the new one
  // becomes 2. Machine() relies on identifier and index being equal, so entries must not be
  // removed or reordered without renumbering both the records and the equipment.
  entry.currentCookAndServeData.machineId = id;
  if (ItemsHolder* holder = HolderOf(entry.currentCookAndServeGameObject.get()))
    if (EquipmentHandler* equipment = holder->EquipmentHandler()) equipment->equipmentDetail.equipmentId = id;
  // Growing the list can move its entries, so a pointer obtained from Machine() must not be used
  // after this.
  cookAndServeDataList.push_back(std::move(entry));
}

// ---------------------------------------------------------------- kinds

AllBoxTypes ObjectsSpawnManager::GetBoxType(const std::string& currentType) const {
  // Searches all groups to the end, so the last kind with a matching name wins. With no match the
  // result is a default one, which SpawnBox recognises by its missing template.
  AllBoxTypes found;
  for (const BoxType& group : boxTypes)
    for (const AllBoxTypes& kind : group.allBoxTypes)
      if (kind.typeOfObject == currentType) found = kind;
  return found;
}

// The first match wins. The pointer leads into the manager's own list and holds only while that
// list is unchanged; null means the kind is unknown.
const FurnitureType* ObjectsSpawnManager::GetFurnitureObject(const std::string& currentType) const {
  for (const FurnitureType& kind : furnitureTypes)
    if (kind.objectType == currentType) return &kind;
  return nullptr;
}

// Follows the same rule as GetFurnitureObject: first match, a pointer into the list, null when
// unknown.
const MachineType* ObjectsSpawnManager::GetMachineType(const std::string& currentType) const {
  for (const MachineType& kind : machineTypes)
    if (kind.machineType == currentType) return &kind;
  return nullptr;
}

// ---------------------------------------------------------------- spawning

eng::GameObject* ObjectsSpawnManager::SpawnBox(const glm::vec3& position, const glm::quat& rotation,
                                               std::shared_ptr<ItemProperties> itemProperties, bool isCooked,
                                               eng::Transform* /*parent*/, bool isFurniture) {
  if (!itemProperties) return nullptr;
  const std::string kindName = BoxKindFor(itemProperties->itemType);
  if (kindName == "FoodBox")
    isCooked = isCooked || ItemCatalogueTable::ArrivesReady(itemProperties->itemName);
  else if (kindName == "FurnitureBox")
    isFurniture = true;
  AllBoxTypes kind = GetBoxType(kindName);
  eng::GameObject* prefab = kind.boxPrefab.get();
  // Up to here no object, name or identifier has been used, so a refused box leaves nothing
  // behind.
  if (!prefab) return nullptr;

  eng::GameObject& box = scene().Instantiate(*prefab, position, rotation);
  box.SetName(NextName(kind.typeOfObject));

  DataOfBox entry;
  entry.currentBoxData.position = position;
  entry.currentBoxData.rotation = rotation;
  entry.currentBoxData.boxTypeName = kind.typeOfObject;
  // The registry and the box's handler share this one record, so a change the box makes to it is
  // in the next save without any report to the manager.
  entry.currentBoxData.itemProperties = itemProperties;
  entry.currentBoxData.isCooked = isCooked;
  // Identifiers only count up and are not given out again when a box is removed, so an old
  // identifier cannot come to mean a newer box.
  entry.currentBoxData.boxId = _nextBoxId++;
  entry.currentBoxGameObject = &box;
  int32_t id = entry.currentBoxData.boxId;
  // The record is registered before the handler below receives the identifier, so the box can
  // already be found by it. The identifier was copied first because the entry is moved away here.
  dataOfBox.push_back(std::move(entry));

  // The contents are handed over in this same call, before the wait has passed, so the box is
  // filled when it is shown.
  eng::StartRoutine(*this, ShowBoxLater(&box));
  if (auto* handler = box.GetComponentInChildren<IBoxContents>(true))
    handler->AssignDataAndSpawnObjects(id, itemProperties, isCooked, isFurniture);
  return &box;
}

eng::GameObject* ObjectsSpawnManager::SpawnCookAndServeMachine(
    const glm::vec3& position, const glm::quat& rotation, const MachineType& machineType, int32_t machineId,
    std::vector<std::shared_ptr<ItemProperties>> currentProperties, bool isCooked, bool isFromBox) {
  eng::GameObject* prefab = machineType.machinePrefab.get();
  if (!prefab) return nullptr;
  eng::GameObject& machine = scene().Instantiate(*prefab, position, rotation);
  machine.SetName(NextName(machineType.machineType));

  // Null rows are replaced first, because the rows are dereferenced both for the record and when
  // the equipment is filled.
  for (auto& row : currentProperties)
    if (!row) row = std::make_shared<ItemProperties>();
  DataOfCookAndServe entry;
  entry.currentCookAndServeData.position = position;
  entry.currentCookAndServeData.rotation = rotation;
  entry.currentCookAndServeData.machineId = machineId;
  // The record keeps its own copies; the machine holds the rows themselves.
  for (const auto& row : currentProperties) entry.currentCookAndServeData.itemProperties.push_back(*row);
  entry.currentCookAndServeData.machineTypeName = machineType.machineType;
  entry.currentCookAndServeData.isCooked = isCooked;
  entry.currentCookAndServeGameObject = &machine;
  machine.SetActive(true);

  // A machine from a box is carried by the player first. It stays out of the registry, and so out
  // of saves and of reach for Machine(), until OnPlaceItem adds it.
  if (isFromBox) {
    GameManager* gm = _gameManager.get();
    PlayerManager* player = gm ? gm->PlayerManager() : nullptr;
    if (IPlayerControl* interaction = player ? player->PlayerControl() : nullptr)
      interaction->AssignItemToFollow(&machine);
    _tempCookAndServe = std::move(entry);
  } else {
    AppendMachine(std::move(entry));
    // AppendMachine has the last word on the identifier, so it is read back before the equipment
    // is filled with it. A carried machine uses the caller's number for now and gets its final one
    // when placed.
    machineId = cookAndServeDataList.back().currentCookAndServeData.machineId;
  }

  ItemsHolder* holder = HolderOf(&machine);
  if (EquipmentHandler* equipment = holder ? holder->EquipmentHandler() : nullptr) {
    // The equipment receives the same shared rows that were passed in, one call per slot, with the
    // row's index as the slot number.
    for (size_t i = 0; i < currentProperties.size(); ++i)
      equipment->SpawnObjectsOnEquipment(machineId, currentProperties[i]->noOfItems, static_cast<int32_t>(i),
                                         machineType.machineType, currentProperties[i], isCooked);
  }
  return &machine;
}

eng::GameObject* ObjectsSpawnManager::SpawnFurniture(const glm::vec3& position, const FurnitureType& furnitureType,
                                                     const glm::quat& rotation, bool isFromBox,
                                                     bool isAccordingToPointRotation) {
  eng::GameObject* prefab = furnitureType.objectPrefab.get();
  if (!prefab) return nullptr;
  // Without the flag the piece is created unrotated, whatever rotation was passed.
  glm::quat orientation = isAccordingToPointRotation ? rotation : glm::quat(1, 0, 0, 0);
  eng::GameObject& piece = scene().Instantiate(*prefab, position, orientation);
  piece.SetName(NextName(furnitureType.objectType));

  DataOfFurniture entry;
  entry.currentFurnitureData.position = position;
  entry.currentFurnitureData.rotation = rotation;
  entry.currentFurnitureData.furnitureTypeName = furnitureType.objectType;
  entry.currentFurnitureGameObject = &piece;
  // As with machines, a carried piece is parked here and is not saved until it is placed;
  // otherwise it enters the registry at once.
  if (isFromBox) {
    GameManager* gm = _gameManager.get();
    PlayerManager* player = gm ? gm->PlayerManager() : nullptr;
    if (IPlayerControl* interaction = player ? player->PlayerControl() : nullptr)
      interaction->AssignItemToFollow(&piece);
    _tempHoldItem = std::move(entry);
  } else {
    furnitureDataList.push_back(std::move(entry));
  }
  piece.SetActive(true);
  return &piece;
}

eng::GameObject* ObjectsSpawnManager::SpawnFurniture(const eng::Transform& startingPosition,
                                                     const std::string& itemNameToSpawn, bool isFromBox,
                                                     bool isAccordingToRotation) {
  return SpawnCurrentDecorItems(itemNameToSpawn, startingPosition, isFromBox, isAccordingToRotation);
}

eng::GameObject* ObjectsSpawnManager::SpawnCurrentDecorItems(const std::string& itemNameToSpawn,
                                                             const eng::Transform& startingPosition, bool isFromBox,
                                                             bool isAccordingToRotation) {
  // The kind is looked up by its exact name. An unknown name gives null without a log entry, so
  // the caller has to check the result.
  const FurnitureType* type = GetFurnitureObject(itemNameToSpawn);
  if (!type) return nullptr;
  return SpawnFurniture(startingPosition.position(), *type, startingPosition.rotation(), isFromBox,
                        isAccordingToRotation);
}

eng::GameObject* ObjectsSpawnManager::SpawnEquipmentFromBox(const eng::Transform& currentPosition,
                                                            const std::string& itemNameToSpawn, bool isFromBox) {
  const MachineType* type = GetMachineType(itemNameToSpawn);
  if (!type) {
    eng::Log::Error("FryerMachine type not found in machineTypes.");
    return nullptr;
  }
  // The registry's size is the identifier the machine would get if it were placed next.
  // AppendMachine sets it again on placement, in case other machines were added while this one was
  // carried.
  return SpawnCookAndServeMachine(currentPosition.position(), currentPosition.rotation(), *type,
                                  static_cast<int32_t>(cookAndServeDataList.size()),
                                  EmptySlots(type->numberOfStorages), false, isFromBox);
}

void ObjectsSpawnManager::EndCarrying() {
  GameManager* gm = _gameManager.get();
  PlayerManager* player = gm ? gm->PlayerManager() : nullptr;
  // Without a player manager there is no carrying state to end. With one, the state is reset even
  // if the player has no control object.
  if (!player) return;
  if (IPlayerControl* interaction = player->PlayerControl()) interaction->ForgetTargetObject();
  player->SetPlayerState(PlayerState::NotHavingItem);
}

void ObjectsSpawnManager::OnPlaceItem() {
  // Does nothing when no piece is carried.
  if (_tempHoldItem) {
    furnitureDataList.push_back(std::move(*_tempHoldItem));
    // Moving out of an optional does not empty it. Without the reset, the next placement would
    // register a hollow entry.
    _tempHoldItem.reset();
    EndCarrying();
    DiscardUnpackedBox(_currentIdOfHoldBox);
  }
  if (_tempCookAndServe) {
    // The identifier is settled here, at the moment of placement, by the registry's size.
    AppendMachine(std::move(*_tempCookAndServe));
    _tempCookAndServe.reset();
    EndCarrying();
    DiscardUnpackedBox(_currentIdOfHoldBox);
  }
}

void ObjectsSpawnManager::DiscardUnpackedBox(int32_t boxId) {
  // The emptied box was only hidden while its piece was carried; once the piece
  // is placed the box has no use left, so it goes with its record.
  for (const auto& entry : dataOfBox)
    if (entry.currentBoxData.boxId == boxId) {
      // The object is reached through its record, so it is destroyed before the record is removed;
      // the other way round it could no longer be found. An unknown identifier passes through both
      // steps without effect.
      if (eng::GameObject* box = entry.currentBoxGameObject.get()) scene().Destroy(*box);
      break;
    }
  RemoveBoxFromList(boxId);
}

// Describes the three registries as JSON without changing them. Positions come from the live
// objects, with the stored place as fallback, and the name is empty when the object is gone. A
// piece still being carried does not appear, as it is in no registry yet.
eng::Json ObjectsSpawnManager::DumpRegistries() const {
  auto where = [](const eng::Ref<eng::GameObject>& ref, glm::vec3 fallback) {
    eng::GameObject* go = ref.get();
    return PositionToJson(go ? go->transform().position() : fallback);
  };
  auto nameOf = [](const eng::Ref<eng::GameObject>& ref) {
    eng::GameObject* go = ref.get();
    return go ? go->name() : std::string();
  };
  eng::Json furniture = eng::Json::array(), boxes = eng::Json::array(), machines = eng::Json::array();
  for (const auto& e : furnitureDataList)
    furniture.push_back({{"kind", e.currentFurnitureData.furnitureTypeName},
                         {"name", nameOf(e.currentFurnitureGameObject)},
                         {"position", where(e.currentFurnitureGameObject, e.currentFurnitureData.position)}});
  for (const auto& e : dataOfBox) {
    const StorageObjectData& d = e.currentBoxData;
    boxes.push_back({{"kind", d.boxTypeName},
                     {"id", d.boxId},
                     {"name", nameOf(e.currentBoxGameObject)},
                     {"position", where(e.currentBoxGameObject, d.position)},
                     {"item", d.itemProperties ? d.itemProperties->ToJson() : eng::Json()},
                     {"isCooked", d.isCooked}});
  }
  for (const auto& e : cookAndServeDataList) {
    const CookAndServeData& d = e.currentCookAndServeData;
    eng::Json rows = eng::Json::array();
    // Uses the same merged rows as SaveGame, so the dump shows the slots as a save made now would
    // hold them.
    for (const ItemProperties& row : CurrentRows(e)) rows.push_back(row.ToJson());
    machines.push_back({{"kind", d.machineTypeName},
                        {"id", d.machineId},
                        {"name", nameOf(e.currentCookAndServeGameObject)},
                        {"position", where(e.currentCookAndServeGameObject, d.position)},
                        {"slots", std::move(rows)},
                        {"isCooked", d.isCooked}});
  }
  eng::Json j = eng::Json::object();
  j["furniture"] = std::move(furniture);
  j["boxes"] = std::move(boxes);
  j["machines"] = std::move(machines);
  return j;
}

void ObjectsSpawnManager::RemapReferences(const eng::CloneMap& map) {
  // Redirects the manager's scene references through the clone map. A new reference member that
  // should follow a clone needs its own line here, or it keeps pointing at what it pointed to
  // before.
  map.Remap(startingPositionOfMachine);
  map.Remap(startingPositionOfItemShelf);
  map.Remap(startingPositionOfCashCounter);
  map.Remap(startingPositionOfOrderCounter);
  map.Remap(startingPositionOfDustbin1);
  map.Remap(startingPositionOfDustbin2);
  map.Remap(startingPositionOfFoodBox);
  map.Remap(furnitureParent);
}

game::ObjectsSpawnManager* GameManager::ObjectsSpawnManager() const { return objectsSpawnManager.get(); }

}  // namespace game
