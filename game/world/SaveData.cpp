#include "game/world/SaveData.h"

#include <type_traits>

#include "game/core/JsonFieldReader.h"
#include "game/world/SaveSystem.h"

namespace game {

SaveData& SaveData::Instance() {
  if (!s_instance) {
    s_instance = std::make_unique<SaveData>();
    if (SaveSystem* system = SaveSystem::instance.get()) system->LoadProgress();
  }
  return *s_instance;
}

SaveData SaveData::CreateSaveObject() {
  const SaveData& current = Instance();
  SaveData copy;
  copy.CurrentLevel = current.CurrentLevel;
  copy.CurrentCustomers = current.CurrentCustomers;
  copy.CheckedOutCustomers = current.CheckedOutCustomers;
  copy.TotalCustomers = current.TotalCustomers;
  return copy;
}

void SaveData::Reset() {
  if (s_instance)
    *s_instance = SaveData();
  else
    s_instance = std::make_unique<SaveData>();
}

eng::Json SaveData::ToJson() const {
  eng::Json j = eng::Json::object();
  j["CurrentLevel"] = CurrentLevel;
  j["CurrentCustomers"] = CurrentCustomers;
  j["CheckedOutCustomers"] = CheckedOutCustomers;
  j["TotalCustomers"] = TotalCustomers;
  j["HashOfSaveData"] = HashOfSaveData;
  return j;
}

void SaveData::OverwriteFromJson(const eng::Json& j) {
  if (!j.is_object()) return;
  // Field by field, so one bad value does not stop the others from being read;
  // the digest check then decides whether the record is kept.
  auto field = [&j](const char* key, auto& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    eng::Json single = eng::Json::object();
    single[key] = *it;
    JsonFieldReader r(single);
    auto value = out;
    if constexpr (std::is_same_v<std::decay_t<decltype(out)>, std::string>)
      r.Text(key, value);
    else
      r.Int(key, value);
    if (r.ok()) out = value;
  };
  field("CurrentLevel", CurrentLevel);
  field("CurrentCustomers", CurrentCustomers);
  field("CheckedOutCustomers", CheckedOutCustomers);
  field("TotalCustomers", TotalCustomers);
  field("HashOfSaveData", HashOfSaveData);
}

}  // namespace game
