/*
 * Signs the progress record with a digest of its four counters, writes it to disk and checks it on
 * reading. Saving and checking both hash the text from SaveObjectAsJSON, so they agree on the
 * digest's input. A load that does not verify ends in a save of the record then installed.
 */
#include "game/world/SaveSystem.h"

#include <openssl/evp.h>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "game/world/SaveData.h"

namespace game {

void SaveSystem::Awake() {
  instance = this;
  // A new game starts with the record of its own folder.
  SaveData::Uninstall();
}

void SaveSystem::OnDestroy() {
  // Another system may have taken over instance since; its record must then stay installed.
  if (instance.get() == this) {
    instance.Reset();
    SaveData::Uninstall();
  }
}

std::string SaveSystem::GetSavePath() const { return engine().dataFolder().PathOf(SaveFileName); }

std::string SaveSystem::HashGenerator(const std::string& saveContent) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(saveContent.data(), saveContent.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
    eng::Log::Error("SHA-256 is not available; the progress record cannot be signed.");
    return "";
  }
  static constexpr char hex[] = "0123456789abcdef";
  std::string text;
  text.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: byte 0x3a gives "3", then "a".
    text.push_back(hex[digest[i] >> 4]);
    text.push_back(hex[digest[i] & 0x0f]);
  }
  return text;
}

std::string SaveSystem::SaveObjectAsJSON() { return eng::DumpJson(SaveData::CreateSaveObject().ToJson()); }

void SaveSystem::SaveProgress() {
  SaveData& record = SaveData::Instance();
  record.HashOfSaveData = HashGenerator(SaveObjectAsJSON());
  eng::Files::WriteAtomic(GetSavePath(), eng::DumpJson(record.ToJson()));
}

void SaveSystem::LoadProgress() {
  std::string path = GetSavePath();
  if (eng::Files::Exists(path)) {
    SaveData& record = SaveData::Instance();
    // Unreadable or unparsable text leaves the record as it was; the comparison below then
    // decides.
    if (auto text = eng::Files::ReadText(path))
      if (auto parsed = eng::ParseJson(*text)) record.OverwriteFromJson(*parsed);
    std::string calculated = HashGenerator(SaveObjectAsJSON());
    if (calculated == record.HashOfSaveData) return;
    eng::Log::Error("Tampering of Save Data occured! Hash calculated '" + calculated +
                    "' does not match Hash in SaveFile '" + record.HashOfSaveData + "'!");
    // Reset comes before the save at the end, so the new file holds the defaults.
    SaveData::Reset();
    DeleteProgress();
  }
  SaveProgress();
}

void SaveSystem::DeleteProgress() {
  std::string path = GetSavePath();
  if (eng::Files::Exists(path)) eng::Files::Remove(path);
}

}  // namespace game
