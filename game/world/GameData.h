#pragma once
// The world save file's records ("savefile.json"): every box, furniture piece
// and machine, with positions {x, y, z} and rotations {x, y, z, w} in world
// space. Keys are the field names, in declared order.
//
// Reading follows the game's record rules (JsonFieldReader): absent keys keep
// their defaults, a value of the wrong type makes the whole file unreadable,
// unknown keys are ignored.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Json.h"
#include "game/core/ItemProperties.h"

namespace game {

eng::Json PositionToJson(const glm::vec3& p);
eng::Json RotationToJson(const glm::quat& q);
// Missing components keep the given value; nullopt for a value of the wrong type.
std::optional<glm::vec3> PositionFromJson(const eng::Json& j, glm::vec3 fallback = glm::vec3(0.0f));
std::optional<glm::quat> RotationFromJson(const eng::Json& j, glm::quat fallback = glm::quat(1, 0, 0, 0));

// One box. itemProperties is shared with the box's own handler, so units taken
// out of the box show in the next save without an update call.
struct StorageObjectData {
  int32_t boxId = 0;
  std::string boxTypeName;  // "FoodBox" or "FurnitureBox"
  glm::vec3 position{0.0f};
  glm::quat rotation{1, 0, 0, 0};
  std::shared_ptr<ItemProperties> itemProperties = std::make_shared<ItemProperties>();
  bool isCooked = false;

  eng::Json ToJson() const;
  static std::optional<StorageObjectData> FromJson(const eng::Json& j);
};

// One placed furniture piece or decoration.
struct FurnitureData {
  glm::vec3 position{0.0f};
  glm::quat rotation{1, 0, 0, 0};
  std::string furnitureTypeName;

  eng::Json ToJson() const;
  static std::optional<FurnitureData> FromJson(const eng::Json& j);
};

// One machine or shelf. itemProperties holds one row per storage slot, in
// slot order; the rows are shared with the machine's own slot rows.
struct CookAndServeData {
  std::string machineTypeName;
  glm::vec3 position{0.0f};
  glm::quat rotation{1, 0, 0, 0};
  int32_t machineId = 0;
  std::vector<std::shared_ptr<ItemProperties>> itemProperties;
  bool isCooked = false;

  eng::Json ToJson() const;
  static std::optional<CookAndServeData> FromJson(const eng::Json& j);
};

// The root of the file.
struct GameData {
  std::vector<StorageObjectData> boxes;
  std::vector<FurnitureData> furnitures;
  std::vector<CookAndServeData> cookAndServe;

  void Clear() {
    boxes.clear();
    furnitures.clear();
    cookAndServe.clear();
  }
  eng::Json ToJson() const;
  // The same text as eng::DumpJson(ToJson()) (four-space indent), written
  // straight from the records: a large world saves without building the tree.
  std::string Dump() const;
  // nullopt when j is not an object or any record in it does not read.
  static std::optional<GameData> FromJson(const eng::Json& j);
};

}  // namespace game
