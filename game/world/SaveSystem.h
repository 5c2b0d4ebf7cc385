#pragma once
// SaveSystem: reads and writes the progress record (SaveData) in
// "SavedGame.json" in the data folder, with a SHA-256 digest over a fresh
// serialisation of the record's values (digest field empty), so a file
// verifies exactly when its counters are those the digest was made from;
// whitespace between the keys does not matter. A file that does not verify
// is reported as tampered with, deleted, and replaced by a default record.
// The file is written atomically.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class SaveSystem : public eng::Component {
 public:
  static constexpr const char* SaveFileName = "SavedGame.json";
  // The live save system (empty when there is none: the record then lives in memory only).
  static inline eng::Ref<SaveSystem> instance;

  // Stores the digest in the installed record, then writes the record.
  void SaveProgress();
  // Reads and verifies the file into the installed record (see the banner).
  void LoadProgress();
  void DeleteProgress();
  std::string GetSavePath() const;

  // Lower-case hexadecimal SHA-256 of the text's bytes (64 characters).
  static std::string HashGenerator(const std::string& saveContent);
  // The digest input: the indented record of SaveData::CreateSaveObject().
  static std::string SaveObjectAsJSON();

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
