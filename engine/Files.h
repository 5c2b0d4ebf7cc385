#pragma once
// Files: the persistent data folder, atomic whole-file writes and the packaged
// text resources of assets/.
#include <optional>
#include <string>

namespace eng {

class DataFolder {
 public:
  // The default folder: $XDG_DATA_HOME/shopkeeper, else ~/.local/share/shopkeeper.
  static std::string DefaultPath();

  // Uses dir (created when missing). False (logged) when it cannot be created or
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
