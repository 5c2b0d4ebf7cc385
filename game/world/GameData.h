#pragma once
// The world save file's records ("savefile.json"): every box, furniture piece
// and machine, with positions {x, y, z} and rotations {x, y, z, w} in world
// space. Keys are the field names, in declared order (each record's Fields).
//
// Reading follows the game's record rules (eng::JsonFields): absent keys keep
// their defaults, unknown keys are ignored, and a value of the wrong type
// makes its record unreadable. An unreadable box, piece or machine is left
// out with a warning naming it and the rest of the world still reads; only a
// root that is not an object with arrays under its three keys is unreadable.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Json.h"
#include "engine/JsonFields.h"
#include "game/core/ItemProperties.h"

namespace game {

inline eng::Json PositionToJson(const glm::vec3& p) { return eng::JsonFields::TreeWriter::Value(p); }

// One box. itemProperties is shared with the box's own handler, so units taken
// out of the box show in the next save without an update call. A record read
// without "itemProperties" has none (null).
struct StorageObjectData {
  int32_t boxId = 0;
  std::string boxTypeName;  // "FoodBox" or "FurnitureBox"
  glm::vec3 position{0.0f};
  glm::quat rotation{1, 0, 0, 0};
  std::shared_ptr<ItemProperties> itemProperties = std::make_shared<ItemProperties>();
  bool isCooked = false;

  template <class V>
  void Fields(V& v) {
    v.Field("boxId", boxId);
    v.Field("boxTypeName", boxTypeName);
    v.Field("position", position);
    v.Field("rotation", rotation);
    v.Field("itemProperties", itemProperties);
    v.Field("isCooked", isCooked);
  }
  eng::Json ToJson() const { return eng::JsonFields::ToJson(*this); }
  static std::optional<StorageObjectData> FromJson(const eng::Json& j) {
    return eng::JsonFields::FromJson<StorageObjectData>(j);
  }
};

// One placed furniture piece or decoration.
struct FurnitureData {
  glm::vec3 position{0.0f};
  glm::quat rotation{1, 0, 0, 0};
  std::string furnitureTypeName;

  template <class V>
  void Fields(V& v) {
    v.Field("position", position);
    v.Field("rotation", rotation);
    v.Field("furnitureTypeName", furnitureTypeName);
  }
  eng::Json ToJson() const { return eng::JsonFields::ToJson(*this); }
  static std::optional<FurnitureData> FromJson(const eng::Json& j) { return eng::JsonFields::FromJson<FurnitureData>(j); }
};

// One machine or shelf. itemProperties holds one row per storage slot, in
// slot order: the record's own copies (a live machine's rows are copied in
// when the world is saved).
struct CookAndServeData {
  std::string machineTypeName;
  glm::vec3 position{0.0f};
  glm::quat rotation{1, 0, 0, 0};
  int32_t machineId = 0;
  std::vector<ItemProperties> itemProperties;
  bool isCooked = false;

  template <class V>
  void Fields(V& v) {
    v.Field("machineTypeName", machineTypeName);
    v.Field("position", position);
    v.Field("rotation", rotation);
    v.Field("machineId", machineId);
    v.Field("itemProperties", itemProperties);
    v.Field("isCooked", isCooked);
  }
  eng::Json ToJson() const { return eng::JsonFields::ToJson(*this); }
  static std::optional<CookAndServeData> FromJson(const eng::Json& j) {
    return eng::JsonFields::FromJson<CookAndServeData>(j);
  }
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
  template <class V>
  void Fields(V& v) {
    v.Field("boxes", boxes, eng::JsonFields::SkipUnreadable{"saved box"});
    v.Field("furnitures", furnitures, eng::JsonFields::SkipUnreadable{"saved furniture piece"});
    v.Field("cookAndServe", cookAndServe, eng::JsonFields::SkipUnreadable{"saved machine"});
  }
  eng::Json ToJson() const { return eng::JsonFields::ToJson(*this); }
  // The same text as eng::DumpJson(ToJson()) (four-space indent), written
  // straight from the records: a large world saves without building the tree.
  std::string Dump() const;
  // nullopt when j is not an object or one of its three lists is not an
  // array; records in the lists that do not read are skipped with a warning.
  static std::optional<GameData> FromJson(const eng::Json& j) { return eng::JsonFields::FromJson<GameData>(j); }
  // The same record read straight from the file's text, without a tree of
  // the file; nullopt also when the text is not JSON. The game always writes
  // its three lists, so an object with none of them ("{}") is not a world it
  // wrote and is refused too.
  static std::optional<GameData> FromText(std::string_view text);
};

}  // namespace game
