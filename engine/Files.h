#pragma once
// Files: the persistent data folder, atomic whole-file writes and the packaged
// text resources of assets/.
//
// Temporary files carry the writer's process id: "<file>.tmp.<pid>.<n>" for an
// atomic write, "<file>.new.<pid>.<n>" for a backup being made. One left by a
// process that was killed is removed when the folder is next opened, once that
// process is gone.
#include <optional>
#include <string>
#include <vector>

namespace eng {

class DataFolder {
 public:
  // The default folder: $XDG_DATA_HOME/shopkeeper, else ~/.local/share/shopkeeper.
  static std::string DefaultPath();

  // Uses dir (created when missing) and removes the temporary files that
  // killed writers left in it. False (logged) when it cannot be created or
  // written: the game then keeps running with values in memory only.
  bool Open(const std::string& dir);
  const std::string& path() const { return _path; }
  bool isWritable() const { return _writable; }
  // Full path of a file in the folder.
  std::string PathOf(const std::string& fileName) const;

 private:
  std::string _path;
  bool _writable = false;
};

// Holds a data folder for one running program (an advisory lock on its file
// ".lock", released by the system however the program ends). A second program
// asking for the same folder is told that it is held.
class DataFolderLock {
 public:
  enum class Result {
    Held,         // this object holds the folder
    HeldByOther,  // another running program holds it
    Unavailable,  // no lock file could be made (a read-only folder): nothing held
  };
  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  // Creates the folder when missing.
  Result Acquire(const std::string& dir);
  void Release();

 private:
  int _fd = -1;
};

namespace Files {
// Writes the whole file atomically: temp file, fsync, rename, fsync the folder.
// A crash at any point leaves either the old or the new file, never a mix.
// False (logged, temp file removed) when the new contents are not in place.
bool WriteAtomic(const std::string& path, const std::string& contents);
// The whole file; nullopt when it is missing, not a regular file or unreadable.
std::optional<std::string> ReadText(const std::string& path);
bool Exists(const std::string& path);
// True when a file was removed; false when there was none (or on error, logged).
bool Remove(const std::string& path);
// Replaces `to` when it exists. False (logged) on failure.
bool Rename(const std::string& from, const std::string& to);
// A name in the folder of `path` for a temporary copy of it, unique to this
// process and call: "<path>.<tag>.<pid>.<n>".
std::string UniqueTempName(const std::string& path, const char* tag);
// The first of base, base.1, base.2... that is free, with every companion
// (base + suffix, base.1 + suffix...) free as well.
std::string FreeName(const std::string& base, const std::vector<std::string>& companionSuffixes = {});
// Moves path to FreeName(path + suffix) so that an older copy is never
// replaced. The new name, or empty (logged) when it could not be moved.
std::string KeepAside(const std::string& path, const std::string& suffix);
// Removes the temporary files of writers that no longer run from the folder
// (not its subfolders). The number removed.
int RemoveStaleTemps(const std::string& folder);
}  // namespace Files

namespace Resources {
// The folder packaged content is read from (default: the build's assets dir,
// or $SHOPKEEPER_ASSETS when set).
std::string AssetsDir();
// Overrides AssetsDir() (tests, packaged builds); an empty dir drops the override.
void SetAssetsDir(const std::string& dir);
// Loads a text resource by name: "itemData" finds assets/itemData.json (or
// .txt, or the bare name). nullopt when there is none, and (logged) for a name
// that would leave the folder: absolute, or with a ".." part.
std::optional<std::string> LoadText(const std::string& name);
}  // namespace Resources

}  // namespace eng
