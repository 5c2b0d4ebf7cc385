#pragma once
// SqlDatabase: tables of their own beside the settings, in the settings
// store's SQLite file (so they share its WAL journal, its checkpoints and its
// corrupt-file handling). Every value goes in through a bound parameter; no
// caller text is ever spliced into SQL.
//
// Schema: each owner (a name such as "ledger") gives its steps as an ordered
// list of SQL scripts; step i brings the owner's tables from version i to
// i + 1. The version reached is kept per owner in the table schema_versions,
// and each step runs in one transaction with its version bump, so a step
// either happens whole or not at all. A database from a newer build (a
// version past the steps known here) is left alone and refused.
//
// Statements are prepared once and kept by their owner. A statement belongs
// to the connection it was prepared on: after the store reopens (a new
// connection) the owner prepares again (see SqlDatabase::connection()).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SettingsStore;

// One prepared statement; finalized when destroyed.
class SqlStatement {
 public:
  SqlStatement() = default;
  SqlStatement(sqlite3* db, std::string_view sql);
  ~SqlStatement();
  SqlStatement(SqlStatement&& other) noexcept;
  SqlStatement& operator=(SqlStatement&& other) noexcept;
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;

  bool ok() const { return _stmt != nullptr; }
  // Parameters are numbered from 1. Texts are copied by SQLite.
  SqlStatement& Bind(int index, int64_t value);
  SqlStatement& Bind(int index, double value);
  SqlStatement& Bind(int index, std::string_view value);
  // True while a row is ready; false when done or on an error (see failed()).
  bool Step();
  // Runs to completion and resets, keeping the bindings out (cleared).
  bool Run();
  // Ready for the next run: reset, bindings cleared.
  void Reset();
  bool failed() const { return _failed; }

  int64_t Int(int column) const;
  double Double(int column) const;
  std::string Text(int column) const;

 private:
  sqlite3_stmt* _stmt = nullptr;
  bool _failed = false;
};

class SqlDatabase {
 public:
  explicit SqlDatabase(SettingsStore& store) : _store(store) {}

  // The store's connection now (null: memory only, nothing is written).
  sqlite3* connection() const;
  bool isOpen() const { return connection() != nullptr; }

  // Brings `owner`'s tables up to steps.size(); false (logged) when a step
  // fails or the stored version is newer than the steps known.
  bool ApplySchema(const std::string& owner, const std::vector<std::string>& steps);
  // The owner's stored version: 0 when it has none, -1 when unreadable.
  int SchemaVersion(const std::string& owner) const;

  SqlStatement Prepare(std::string_view sql) const;
  // One transaction: Begin, then Commit or Rollback.
  bool Begin();
  bool Commit();
  void Rollback();
  // The rowid of the last row inserted on this connection.
  int64_t LastInsertId() const;
  // The last error of the connection, for the log.
  std::string LastError() const;

 private:
  bool Exec(const char* sql);
  SettingsStore& _store;
};

}  // namespace eng
