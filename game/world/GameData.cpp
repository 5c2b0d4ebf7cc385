#include "game/world/GameData.h"

#include "game/core/JsonFieldReader.h"

namespace game {

namespace {

// A boolean field under the same rules as JsonFieldReader's.
bool ReadBool(const eng::Json& record, const char* key, bool& field) {
  auto it = record.find(key);
  if (it == record.end()) return true;
  if (!it->is_boolean()) return false;
  field = it->get<bool>();
  return true;
}

template <class T, class Read>
bool ReadNested(const eng::Json& record, const char* key, T& field, Read read) {
  auto it = record.find(key);
  if (it == record.end()) return true;
  auto value = read(*it, field);
  if (!value) return false;
  field = *value;
  return true;
}

template <class T>
bool ReadList(JsonFieldReader& r, const char* key, std::vector<T>& out) {
  const eng::Json* list = r.Array(key);
  if (!list) return r.ok();
  out.reserve(list->size());
  for (const eng::Json& element : *list) {
    auto record = T::FromJson(element);
    if (!record) return false;
    out.push_back(std::move(*record));
  }
  return true;
}

}  // namespace

eng::Json PositionToJson(const glm::vec3& p) {
  eng::Json j = eng::Json::object();
  j["x"] = p.x;
  j["y"] = p.y;
  j["z"] = p.z;
  return j;
}

eng::Json RotationToJson(const glm::quat& q) {
  eng::Json j = eng::Json::object();
  j["x"] = q.x;
  j["y"] = q.y;
  j["z"] = q.z;
  j["w"] = q.w;
  return j;
}

std::optional<glm::vec3> PositionFromJson(const eng::Json& j, glm::vec3 p) {
  JsonFieldReader r(j);
  r.Float("x", p.x);
  r.Float("y", p.y);
  r.Float("z", p.z);
  if (!r.ok()) return std::nullopt;
  return p;
}

std::optional<glm::quat> RotationFromJson(const eng::Json& j, glm::quat q) {
  JsonFieldReader r(j);
  r.Float("x", q.x);
  r.Float("y", q.y);
  r.Float("z", q.z);
  r.Float("w", q.w);
  if (!r.ok()) return std::nullopt;
  return q;
}

eng::Json StorageObjectData::ToJson() const {
  eng::Json j = eng::Json::object();
  j["boxId"] = boxId;
  j["boxTypeName"] = boxTypeName;
  j["position"] = PositionToJson(position);
  j["rotation"] = RotationToJson(rotation);
  j["itemProperties"] = itemProperties ? itemProperties->ToJson() : ItemProperties().ToJson();
  j["isCooked"] = isCooked;
  return j;
}

std::optional<StorageObjectData> StorageObjectData::FromJson(const eng::Json& j) {
  StorageObjectData d;
  JsonFieldReader r(j);
  r.Int("boxId", d.boxId);
  r.Text("boxTypeName", d.boxTypeName);
  if (!r.ok()) return std::nullopt;
  ItemProperties item;
  bool ok = ReadNested(j, "position", d.position, PositionFromJson) &&
            ReadNested(j, "rotation", d.rotation, RotationFromJson) &&
            ReadNested(j, "itemProperties", item,
                       [](const eng::Json& v, const ItemProperties&) { return ItemProperties::FromJson(v); }) &&
            ReadBool(j, "isCooked", d.isCooked);
  if (!ok) return std::nullopt;
  d.itemProperties = std::make_shared<ItemProperties>(std::move(item));
  return d;
}

eng::Json FurnitureData::ToJson() const {
  eng::Json j = eng::Json::object();
  j["position"] = PositionToJson(position);
  j["rotation"] = RotationToJson(rotation);
  j["furnitureTypeName"] = furnitureTypeName;
  return j;
}

std::optional<FurnitureData> FurnitureData::FromJson(const eng::Json& j) {
  FurnitureData d;
  JsonFieldReader r(j);
  r.Text("furnitureTypeName", d.furnitureTypeName);
  if (!r.ok()) return std::nullopt;
  if (!ReadNested(j, "position", d.position, PositionFromJson) ||
      !ReadNested(j, "rotation", d.rotation, RotationFromJson))
    return std::nullopt;
  return d;
}

eng::Json CookAndServeData::ToJson() const {
  eng::Json j = eng::Json::object();
  j["machineTypeName"] = machineTypeName;
  j["position"] = PositionToJson(position);
  j["rotation"] = RotationToJson(rotation);
  j["machineId"] = machineId;
  eng::Json rows = eng::Json::array();
  for (const auto& row : itemProperties) rows.push_back(row ? row->ToJson() : ItemProperties().ToJson());
  j["itemProperties"] = std::move(rows);
  j["isCooked"] = isCooked;
  return j;
}

std::optional<CookAndServeData> CookAndServeData::FromJson(const eng::Json& j) {
  CookAndServeData d;
  JsonFieldReader r(j);
  r.Text("machineTypeName", d.machineTypeName);
  r.Int("machineId", d.machineId);
  const eng::Json* rows = r.Array("itemProperties");
  if (!r.ok()) return std::nullopt;
  if (rows) {
    for (const eng::Json& row : *rows) {
      auto item = ItemProperties::FromJson(row);
      if (!item) return std::nullopt;
      d.itemProperties.push_back(std::make_shared<ItemProperties>(std::move(*item)));
    }
  }
  if (!ReadNested(j, "position", d.position, PositionFromJson) ||
      !ReadNested(j, "rotation", d.rotation, RotationFromJson) || !ReadBool(j, "isCooked", d.isCooked))
    return std::nullopt;
  return d;
}

eng::Json GameData::ToJson() const {
  eng::Json j = eng::Json::object();
  eng::Json b = eng::Json::array(), f = eng::Json::array(), c = eng::Json::array();
  for (const auto& box : boxes) b.push_back(box.ToJson());
  for (const auto& piece : furnitures) f.push_back(piece.ToJson());
  for (const auto& machine : cookAndServe) c.push_back(machine.ToJson());
  j["boxes"] = std::move(b);
  j["furnitures"] = std::move(f);
  j["cookAndServe"] = std::move(c);
  return j;
}

std::optional<GameData> GameData::FromJson(const eng::Json& j) {
  GameData d;
  JsonFieldReader r(j);
  if (!r.ok()) return std::nullopt;
  if (!ReadList(r, "boxes", d.boxes) || !ReadList(r, "furnitures", d.furnitures) ||
      !ReadList(r, "cookAndServe", d.cookAndServe))
    return std::nullopt;
  return d;
}

}  // namespace game
