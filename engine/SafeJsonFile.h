#pragma once
// SafeJsonFile: one JSON save file in the data folder that a crash or a bad
// write never costs the player.
//   - Save writes atomically (temp file, fsync, rename). Before the new file
//     replaces the old one, the old one, when known to be good, becomes the
//     backup "<file>.bak" (a hard link made under a name unique to this
//     process, so the main file is never missing and two writers never meet).
//   - Load reads the main file. One that exists but is not JSON, or that the
//     caller's check refuses, is logged with the caller's fixed text and moved
//     aside as "<file>.corrupt" (".corrupt.1", ".corrupt.2"... when older ones
//     are there: one is never replaced); then the backup is tried and, when it
//     is good, loaded with a warning. A backup that is broken too is set aside
//     the same way. With no main file a good backup is loaded.
//   - KeepAside moves the main file and its backup out of the way under a
//     numbered suffix (".old" for a new game) instead of deleting them.
//   - Remove deletes the main file and its backup (a ".corrupt" file stays for
//     a developer to look at).
//   - SaveTextLater hands the text to a writer thread of this file's own and
//     returns at once; the write is the same as SaveText's. Texts are written
//     in the order given; one handed over while an earlier one still waits
//     unwritten replaces it (the newer text holds everything the older held).
//     FinishWrites waits for them; every other call waits for them first, and
//     so does the end of the object.
// Every step logs and carries on; nothing throws.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Json.h"

namespace eng {

class SafeJsonFile {
 public:
  enum class Source {
    Missing,     // neither a main file nor a backup
    Main,        // the main file
    Backup,      // the main file was broken or missing; the backup was loaded
    Unreadable,  // the main file was broken (or missing) and there is no good backup
  };
  struct LoadResult {
    Source source = Source::Missing;
    Json json;  // null unless source is Main or Backup
    bool loaded() const { return source == Source::Main || source == Source::Backup; }
  };
  // True when the parsed text is a record the caller can use.
  using Check = std::function<bool(const Json&)>;
  // True when the text is a record the caller can use: for a caller that
  // reads the text itself (a large file read straight into its records,
  // eng::JsonFields::FromText). The check may be called again later, when the
  // file has to be told good before it becomes the backup.
  using TextCheck = std::function<bool(const std::string&)>;

  explicit SafeJsonFile(std::string path);
  ~SafeJsonFile();
  SafeJsonFile(const SafeJsonFile&) = delete;
  SafeJsonFile& operator=(const SafeJsonFile&) = delete;

  const std::string& path() const { return _path; }
  std::string backupPath() const { return _path + ".bak"; }
  // The first name a broken file is kept under (later ones are numbered).
  std::string corruptPath() const { return _path + ".corrupt"; }
  // True when the main file or its backup is a regular file.
  bool HasAnyFile();

  // unreadableText: the caller's fixed error text for a broken main file
  // (logged at error level; nothing is logged when empty). check: null accepts
  // any JSON value but null.
  LoadResult Load(const std::string& unreadableText, const Check& check = nullptr);
  // The same steps with the text handed to check unparsed (json stays null):
  // check decodes it, and the caller keeps what the accepted call decoded.
  LoadResult LoadText(const std::string& unreadableText, const TextCheck& check);
  // Writes json indented (four spaces). False when the new file is not in
  // place: the failure is logged once, with its reason, and the previous file
  // is untouched (the next save tries again).
  bool Save(const Json& json, int indent = 4);
  bool SaveText(const std::string& text);
  // Called on the writer thread once the text's write is over, with its
  // result (never for a text that was replaced before it was written).
  using Written = std::function<void(bool ok)>;
  // Writes the text on the writer thread, as SaveText does (see the banner).
  void SaveTextLater(std::string text, Written written = nullptr);
  // Waits until every text handed to SaveTextLater is written or replaced.
  // False when the last one written did not go through.
  bool FinishWrites();
  // True when the main file existed and was removed; false when there was
  // none, or when it could not be removed (Files::Remove logs why).
  bool Remove();
  // Renames the main file and its backup (whatever they are) to numbered
  // "<file><suffix>" names. True when neither is left at its path.
  bool KeepAside(const std::string& suffix);

 private:
  class Writer;
  bool SaveTextNow(const std::string& text);
  bool ReadGood(const std::string& path, const TextCheck& check) const;
  // Empty, or the problem that kept the backup from being made.
  std::string KeepBackupOfMain();
  void SetAsideBroken(const std::string& path);
  std::string _path;
  // The main file is one this object wrote or loaded: it can become the backup
  // without being read again.
  bool _mainKnownGood = false;
  TextCheck _lastCheck;  // the last load's, with no reference to the caller's state
  std::unique_ptr<Writer> _writer;  // made by the first SaveTextLater
};

}  // namespace eng
