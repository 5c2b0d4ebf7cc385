#pragma once
// SaveData: the level-and-customers progress record kept in "SavedGame.json"
// with a SHA-256 digest of its own values (see SaveSystem). One record per
// running game, created with the defaults on first use and then read from the
// file. Field names are the file's keys, in declared order.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Json.h"
#include "engine/JsonFields.h"

namespace game {

class SaveData {
 public:
  int32_t CurrentLevel = 1;
  int32_t CurrentCustomers = 5;     // customers still to check out in this level
  int32_t CheckedOutCustomers = 0;  // customers checked out in this level
  int32_t TotalCustomers = 5;       // customers this level requires
  std::string HashOfSaveData;       // lower-case hex SHA-256 of the record with this field empty

  // The installed record. On first use: a record with the defaults, installed,
  // then filled and verified from the file (SaveSystem::LoadProgress).
  static SaveData& Instance();
  static bool HasInstance() { return s_instance != nullptr; }
  // A copy of the installed record's four counters with an empty digest.
  static SaveData CreateSaveObject();
  // The installed record takes the defaults (it stays the same object, so a
  // reference to it never dangles).
  static void Reset();
  // Forgets the installed record (the running game has ended).
  static void Uninstall() { s_instance.reset(); }

  // The file's keys, in declared order.
  template <class V>
  void Fields(V& v) {
    v.Field("CurrentLevel", CurrentLevel);
    v.Field("CurrentCustomers", CurrentCustomers);
    v.Field("CheckedOutCustomers", CheckedOutCustomers);
    v.Field("TotalCustomers", TotalCustomers);
    v.Field("HashOfSaveData", HashOfSaveData);
  }
  eng::Json ToJson() const { return eng::JsonFields::ToJson(*this); }
  // Takes every field found in j with the right type; others keep their
  // values (one bad value does not stop the others from being read; the
  // digest check then decides whether the record is kept).
  void OverwriteFromJson(const eng::Json& j) { eng::JsonFields::ReadInto(j, *this); }

 private:
  static inline std::unique_ptr<SaveData> s_instance;
};

}  // namespace game
