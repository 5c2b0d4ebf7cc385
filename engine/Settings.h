#pragma once
// SettingsStore: the persistent typed key-value store (int, float, string).
// Values live in memory; Flush writes only the keys changed since the last
// flush, in one transaction, to an SQLite file in the data folder (WAL journal,
// synchronous=NORMAL, no automatic checkpoint inside a frame). A database that
// cannot be read (not a database, damaged, not our table, a folder in its
// place) is logged and moved aside as "<file>.corrupt" (".corrupt.1", ".2"...
// when older copies are there), and the store starts empty; a file or folder
// that cannot be used right now (locked, read-only, disk full) is left as it is
// and values are kept in memory. openOutcome() tells the caller which happened,
// so that an empty store is never mistaken for a first start on the device.
//
// Last-good copy: at each save point (SavePoint: pause; Close: quit) the
// store, once its changes are written, is copied with SQLite's online backup
// to "<file>.bak" (written beside it under a temporary name, then renamed into
// place, so a copy is whole or absent). A file that cannot be read is kept
// aside as above and the copy, when it reads, takes its place: a broken store
// loses at most the values set since the last save point.
//
// Types: a key holds exactly one type at a time, the type of its last Set.
// A getter of another type than the stored one returns its default (GetInt on
// a float key gives the default, never a conversion); HasKey is true for any
// type. Floats read back bit for bit (NaN payloads and -0 included).
//
// Threads: the store is used from the main thread only. When the WAL grows past
// kWalCheckpointPages, a background thread with its own connection folds it
// back (passive checkpoint) without ever blocking the caller.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace eng {

class SettingsStore {
 public:
  using Value = std::variant<int32_t, float, std::string>;

  // WAL size (in pages) at which a flush asks for a background checkpoint.
  static constexpr int kWalCheckpointPages = 1000;

  enum class OpenOutcome {
    NotOpened,    // Open was never called or did not get to the file: memory only
    Created,      // there was no file: a new, empty store
    Opened,       // the file was read
    Replaced,     // the file could not be read: kept aside, a new empty store in its place
    Restored,     // the file could not be read: kept aside, the last-good copy in its place
    Unavailable,  // the file could not be opened or written: memory only, the file untouched
  };

  SettingsStore();
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Opens (or creates) the database file and loads every key, replacing what
  // the store held before. False when the file could not be used: the store
  // then runs in memory only (logged) and Flush does nothing.
  bool Open(const std::string& path);
  // Flushes, checkpoints and closes; the values stay readable in memory.
  void Close();
  bool isPersistent() const;
  OpenOutcome openOutcome() const;
  // Where the unreadable file went (Replaced, Restored); empty otherwise.
  const std::string& keptAsidePath() const;
  // "<file>.bak": the last-good copy.
  std::string backupPath() const;

  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int32_t value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes the changed keys in one transaction. Cheap when nothing changed.
  void Flush();
  // The flush made every frame: writes only when kFrameFlushSpacing of real
  // time has passed since the last write, otherwise keeps the changes for a
  // later flush. A game drawn at the display's rate writes every frame; one
  // stepping faster than real time writes a few hundred times a second, so
  // the background checkpoint keeps up and the WAL starts over.
  void FlushFrame();
  static constexpr std::chrono::microseconds kFrameFlushSpacing{2000};
  // Folds the WAL back into the database (on pause and quit, never per frame).
  void Checkpoint();
  // A save point (pause): flushes (a failure is logged again at every save
  // point while it lasts, and the changes stay pending), checkpoints and,
  // when everything was written, refreshes the last-good copy.
  void SavePoint();

  // The open database connection, for tables of their own beside the
  // settings (eng::SqlDatabase); null while the store runs in memory only.
  // Valid until the next Open or Close.
  sqlite3* database() const;

  // Every key with its value, sorted by key (for the state dump).
  std::map<std::string, Value> All() const;

  // Background checkpoints completed since Open (for diagnostics).
  int backgroundCheckpoints() const;
  // Blocks until a requested or running background checkpoint has finished
  // (tests and tools; the game never waits for it).
  void WaitForBackgroundCheckpoint();

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace eng
