#pragma once
// ObjectsSpawnManager: the world. Owns the three live registries of every
// placed furniture piece, box and machine (each save record paired with its
// object) and the world save file "savefile.json" in the data folder, which
// is rewritten whole at pause, focus loss and quit (and once right after a new
// game is set up, after the balances) and rebuilt from at start.
// Creates every box, piece and machine: the starting shop of a new game, the
// saved world, delivered boxes, and the pieces that come out of opened boxes.
//
// Rules it keeps:
//  - A box identifier names one live box: a counter that never hands out a
//    number twice while the game runs; loading renumbers the boxes 0, 1, 2...
//  - A machine's identifier is its index in the machine registry (machines
//    never leave it); loading renumbers them in file order the same way.
//  - A piece or machine out of a box is in no registry while it is carried;
//    placing it registers it and removes the box it came from.
//  - Objects made from a kind are named after it with a per-kind number in
//    creation order ("FoodBox#0", "Dustbin#1").
//  - Rebuilding the saved world skips, with a warning naming it, a record it
//    cannot rebuild (a box with no item record or whose item type has no box
//    kind, a machine of a missing or unknown kind), and brings a saved count
//    below 0, or above the places its slot has for the item, into range.
//  - A machine's record keeps its own copies of the slot rows; the file is
//    written from the live machine's rows.
//  - The file is written atomically and the previous good file is kept as a
//    backup (eng::SafeJsonFile); a broken file is set aside and the backup used.
//    The disk write runs beside the game; pause and quit return only once
//    the file is in place.
//  - Start-up never deletes a world. A new game is set up only when the
//    settings store opened (new or read), holds no new-game flag, and there is
//    no world file or backup; it writes the flag with the grant in one
//    transaction, then the world. The flag with no world (a first start killed
//    in between, files removed) rebuilds the starting shop without a grant. No
//    flag but a world (a store replaced, emptied or lost) loads the world. A
//    store or folder that cannot be written shows the world on disk (or a
//    starting shop) and saves nothing.
//  - A world that was not loaded (unreadable with no good backup, or a flag
//    other than 1) is never saved: the save points log once and write nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/SafeJsonFile.h"
#include "game/core/ItemProperties.h"
#include "game/equipment/IMachineRecords.h"
#include "game/world/BoxType.h"
#include "game/world/DataOfBox.h"
#include "game/world/DataOfCookAndServe.h"
#include "game/world/DataOfFurniture.h"
#include "game/world/FurnitureType.h"
#include "game/world/GameData.h"
#include "game/world/MachineType.h"

namespace game {

class GameManager;

class ObjectsSpawnManager : public eng::Component, public IMachineRecords {
 public:
  static constexpr const char* SaveFileName = "savefile.json";
  static constexpr const char* IsFirstTimeKey = "isFirstTime";
  static constexpr int32_t NewGameMoney = 40;
  static constexpr int32_t NewGamePower = 100;

  // The kinds (scene data).
  std::vector<FurnitureType> furnitureTypes;
  std::vector<BoxType> boxTypes;
  std::vector<MachineType> machineTypes;
  // The starting points of a new game (position and orientation of each object).
  eng::Ref<eng::GameObject> startingPositionOfMachine;
  eng::Ref<eng::GameObject> startingPositionOfItemShelf;
  eng::Ref<eng::GameObject> startingPositionOfCashCounter;
  eng::Ref<eng::GameObject> startingPositionOfOrderCounter;
  eng::Ref<eng::GameObject> startingPositionOfDustbin1;
  eng::Ref<eng::GameObject> startingPositionOfDustbin2;
  eng::Ref<eng::GameObject> startingPositionOfFoodBox;
  eng::Ref<eng::GameObject> furnitureParent;  // not read

  // The live registries.
  GameData gameData;  // the data last read or written
  std::vector<DataOfFurniture> furnitureDataList;
  std::vector<DataOfBox> dataOfBox;
  std::vector<DataOfCookAndServe> cookAndServeDataList;  // indexed by machine identifier

  // Start-up step run by the game manager in its fixed order: the starting
  // shop of a new game (with the new-game grant), then the saved world.
  void Initialize();

  // The world file.
  std::string SaveFilePath() const;
  // Saves the world: its text is made from the registries as they are now
  // and written to the file on the file's writer thread (the call does not
  // wait for the disk; "Saved data to ..." is logged once the file is in
  // place). Does nothing (logged once) when this run's world is not the
  // player's saved one: not loaded, or the folder cannot keep it.
  void SaveGame();
  // Waits until every save handed to the writer is in the file (or failed,
  // logged). Pause, quit and a new game's first save wait; so does every
  // other use of the file.
  void FinishSaving();
  // True when a saved world was read and rebuilt.
  bool LoadGame();
  void DeleteSaveFile();

  // Registry updates.
  // Removes the first box entry with that identifier (nothing when none).
  void RemoveBoxFromList(int32_t index);
  // Machine currentId's slot currentIndex record becomes the given row.
  void UpdateCookAndServeStorageValue(int32_t currentId, std::shared_ptr<ItemProperties> currentItemType,
                                      int32_t currentIndex) override;
  void UpgradeMachineCookeState(int32_t currentId, bool isCook) override;
  // Empties machine currentIndex's slot storageIndex record.
  void ResetCookAndServeSaveDataValue(int32_t currentIndex, int32_t storageIndex);

  // Spawning.
  // A box of the item's kind ("Food" -> "FoodBox", "Equipment"/"Decorations" ->
  // "FurnitureBox"); null for any other item type or a kind without template.
  // The box holds the given record itself (not a copy) and appears 0.1 s later.
  eng::GameObject* SpawnBox(const glm::vec3& position, const glm::quat& rotation,
                            std::shared_ptr<ItemProperties> itemProperties, bool isCooked,
                            eng::Transform* parent = nullptr, bool isFurniture = false);
  eng::GameObject* SpawnCookAndServeMachine(const glm::vec3& position, const glm::quat& rotation,
                                            const MachineType& machineType, int32_t machineId,
                                            std::vector<std::shared_ptr<ItemProperties>> currentProperties,
                                            bool isCooked, bool isFromBox);
  eng::GameObject* SpawnFurniture(const glm::vec3& position, const FurnitureType& furnitureType,
                                  const glm::quat& rotation, bool isFromBox, bool isAccordingToPointRotation);
  eng::GameObject* SpawnFurniture(const eng::Transform& startingPosition, const std::string& itemNameToSpawn,
                                  bool isFromBox, bool isAccordingToRotation);
  eng::GameObject* SpawnCurrentDecorItems(const std::string& itemNameToSpawn, const eng::Transform& startingPosition,
                                          bool isFromBox, bool isAccordingToRotation);
  eng::GameObject* SpawnEquipmentFromBox(const eng::Transform& currentPosition, const std::string& itemNameToSpawn,
                                         bool isFromBox);
  // The last box kind of that name in any group; an empty kind when none.
  AllBoxTypes GetBoxType(const std::string& currentType) const;
  const FurnitureType* GetFurnitureObject(const std::string& currentType) const;
  const MachineType* GetMachineType(const std::string& currentType) const;

  // The player has placed the piece carried out of a box.
  void OnPlaceItem();
  // The opened furniture box whose piece the player now carries.
  void SetCurrentIdOfHoldBox(int32_t id) { _currentIdOfHoldBox = id; }
  int32_t CurrentIdOfHoldBox() const { return _currentIdOfHoldBox; }
  bool HasPendingPiece() const { return _tempHoldItem.has_value() || _tempCookAndServe.has_value(); }
  bool IsFirstTime() const { return _isFirstTime; }
  // True only when this start found no game here at all and set up a new one;
  // a lost or replaced settings store beside a saved world is not that.
  bool StartedNewGame() const { return _startedNewGame; }

  // The three registries for the state dump: kind, identifier, object name,
  // position and (boxes, machines) the item rows.
  eng::Json DumpRegistries() const;

  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;
  void RemapReferences(const eng::CloneMap& map) override;
  bool WantsUpdate() const override { return false; }

 private:
  // Destroys the box a placed piece came out of, and its record.
  void DiscardUnpackedBox(int32_t boxId);
  std::string NextName(const std::string& kind);
  void AppendMachine(DataOfCookAndServe entry);
  void SpawnStartingMachine(const std::string& kind, const eng::Ref<eng::GameObject>& point, int32_t id,
                            const char* missingText);
  void EndCarrying();
  // The fryer, rack, two bins, both counters and a box of 8 Fries; withGrant
  // also credits the new-game money and power.
  void BuildStartingShop(bool withGrant);
  CookAndServeData* Machine(int32_t id, int32_t slot, const char* operation);
  // The live machine's own slot rows (null when it has none).
  static std::vector<std::shared_ptr<ItemProperties>>* LiveRows(const DataOfCookAndServe& entry);
  // The machine's slot rows as they are now: copies of the live machine's
  // rows where it has them, else the registry's.
  static std::vector<ItemProperties> CurrentRows(const DataOfCookAndServe& entry);
  // The world file; kept between saves so a file it wrote or loaded becomes
  // the backup without being read again.
  eng::SafeJsonFile& File();

  bool _isFirstTime = false;
  bool _startedNewGame = false;
  // Set when Initialize runs: before that the registries are empty, not the
  // player's world, and the save points leave the file alone.
  bool _initialized = false;
  // The registries hold the player's world (loaded, or a new shop set up) and
  // the folder can keep it: only then do the save points write the file.
  bool _saveAllowed = false;
  std::string _notSavedReason;
  bool _notSavedLogged = false;
  eng::Ref<GameManager> _gameManager;
  std::optional<DataOfFurniture> _tempHoldItem;
  int32_t _currentIdOfHoldBox = -1;
  std::optional<DataOfCookAndServe> _tempCookAndServe;
  int32_t _nextBoxId = 0;
  std::map<std::string, int32_t> _kindCounters;
  std::optional<eng::SafeJsonFile> _file;
};

}  // namespace game
