#include "game/world/GameData.h"

#include <cmath>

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

namespace {

// Writes JSON text exactly as eng::DumpJson does with an indent of four.
class IndentedWriter {
 public:
  explicit IndentedWriter(std::string& out) : _out(out) {}

  void Open(char bracket) {
    _out.push_back(bracket);
    _first.push_back(true);
  }
  void Close(char bracket) {
    bool empty = _first.back();
    _first.pop_back();
    if (!empty) {
      _out.push_back('\n');
      Indent();
    }
    _out.push_back(bracket);
  }
  // Starts the next element of the open object (with its key) or array.
  void Key(const char* key) {
    Next();
    _out.push_back('"');
    _out.append(key);
    _out.append("\": ");
  }
  void Next() {
    if (!_first.back()) _out.push_back(',');
    _first.back() = false;
    _out.push_back('\n');
    Indent();
  }
  void Text(const std::string& text) {
    _out.append(eng::Json(text).dump(-1, ' ', false, eng::Json::error_handler_t::replace));
  }
  void Int(int32_t v) { _out.append(std::to_string(v)); }
  void Bool(bool v) { _out.append(v ? "true" : "false"); }
  void Float(float v) {
    if (!std::isfinite(v)) {
      _out.append("null");
      return;
    }
    char buffer[64];
    char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, v);
    _out.append(buffer, static_cast<size_t>(end - buffer));
  }

  void Position(const glm::vec3& p) {
    Open('{');
    Key("x"), Float(p.x);
    Key("y"), Float(p.y);
    Key("z"), Float(p.z);
    Close('}');
  }
  void Rotation(const glm::quat& q) {
    Open('{');
    Key("x"), Float(q.x);
    Key("y"), Float(q.y);
    Key("z"), Float(q.z);
    Key("w"), Float(q.w);
    Close('}');
  }
  // The keys of ItemProperties::ToJson, in its order.
  void Item(const ItemProperties& i) {
    Open('{');
    Key("itemType"), Text(i.itemType);
    Key("itemName"), Text(i.itemName);
    Key("storageType"), Text(i.storageType);
    Key("noOfItems"), Int(i.noOfItems);
    Key("unitItemPrice"), Float(i.unitItemPrice);
    Key("totalUnitItemPrice"), Float(i.totalUnitItemPrice);
    Key("requireLevel"), Int(i.requireLevel);
    Close('}');
  }

 private:
  void Indent() { _out.append(_first.size() * 4, ' '); }
  std::string& _out;
  std::vector<bool> _first;  // per open bracket: nothing written inside yet
};

}  // namespace

std::string GameData::Dump() const {
  std::string out;
  out.reserve(256 + boxes.size() * 760 + furnitures.size() * 330 + cookAndServe.size() * 1700);
  IndentedWriter w(out);
  const ItemProperties none;
  w.Open('{');
  w.Key("boxes");
  w.Open('[');
  for (const auto& b : boxes) {
    w.Next();
    w.Open('{');
    w.Key("boxId"), w.Int(b.boxId);
    w.Key("boxTypeName"), w.Text(b.boxTypeName);
    w.Key("position"), w.Position(b.position);
    w.Key("rotation"), w.Rotation(b.rotation);
    w.Key("itemProperties"), w.Item(b.itemProperties ? *b.itemProperties : none);
    w.Key("isCooked"), w.Bool(b.isCooked);
    w.Close('}');
  }
  w.Close(']');
  w.Key("furnitures");
  w.Open('[');
  for (const auto& f : furnitures) {
    w.Next();
    w.Open('{');
    w.Key("position"), w.Position(f.position);
    w.Key("rotation"), w.Rotation(f.rotation);
    w.Key("furnitureTypeName"), w.Text(f.furnitureTypeName);
    w.Close('}');
  }
  w.Close(']');
  w.Key("cookAndServe");
  w.Open('[');
  for (const auto& c : cookAndServe) {
    w.Next();
    w.Open('{');
    w.Key("machineTypeName"), w.Text(c.machineTypeName);
    w.Key("position"), w.Position(c.position);
    w.Key("rotation"), w.Rotation(c.rotation);
    w.Key("machineId"), w.Int(c.machineId);
    w.Key("itemProperties");
    w.Open('[');
    for (const auto& row : c.itemProperties) {
      w.Next();
      w.Item(row ? *row : none);
    }
    w.Close(']');
    w.Key("isCooked"), w.Bool(c.isCooked);
    w.Close('}');
  }
  w.Close(']');
  w.Close('}');
  return out;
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
