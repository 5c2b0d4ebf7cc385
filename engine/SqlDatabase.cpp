/*
 * Runs SQL on the settings store's SQLite connection, through prepared statements, plain
 * transactions and a per-owner table upgrade. The connection is asked of the store on every call,
 * and a null one makes the calls fail or return a default. A statement is bound, stepped and then
 * reset, and a failed bind is remembered until Step or Run reports it. ApplySchema joins the two
 * halves: it reads the stored version, then runs the missing steps one transaction at a time.
 */
#include "engine/SqlDatabase.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Settings.h"

namespace eng {

namespace {

constexpr const char* kVersionsTable =
    "CREATE TABLE IF NOT EXISTS schema_versions(owner TEXT PRIMARY KEY NOT NULL, version INTEGER NOT NULL)";

}  // namespace

SqlStatement::SqlStatement(sqlite3* db, std::string_view sql) {
  if (!db) return;
  // The length is passed, so the view needs no terminating zero. The persistent flag tells SQLite
  // that the statement will be kept and reused.
  if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &_stmt,
                         nullptr) != SQLITE_OK) {
    sqlite3_finalize(_stmt);
    _stmt = nullptr;
  }
}

SqlStatement::~SqlStatement() { sqlite3_finalize(_stmt); }

SqlStatement::SqlStatement(SqlStatement&& other) noexcept : _stmt(other._stmt), _failed(other._failed) {
  other._stmt = nullptr;
}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(_stmt);
    _stmt = other._stmt;
    _failed = other._failed;
    other._stmt = nullptr;
  }
  return *this;
}

SqlStatement& SqlStatement::Bind(int index, int64_t value) {
  if (_stmt && sqlite3_bind_int64(_stmt, index, value) != SQLITE_OK) _failed = true;
  return *this;
}

SqlStatement& SqlStatement::Bind(int index, double value) {
  if (_stmt && sqlite3_bind_double(_stmt, index, value) != SQLITE_OK) _failed = true;
  return *this;
}

SqlStatement& SqlStatement::Bind(int index, std::string_view value) {
  if (_stmt && sqlite3_bind_text(_stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) !=
                   SQLITE_OK)
    _failed = true;
  return *this;
}

bool SqlStatement::Step() {
  // A statement whose bind failed is never executed. A missing statement is marked as failed too,
  // so failed() tells it apart from a query without rows.
  if (!_stmt || _failed) {
    _failed = true;
    return false;
  }
  int rc = sqlite3_step(_stmt);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) _failed = true;
  return false;
}

bool SqlStatement::Run() {
  while (Step()) {
  }
  // Taken before Reset, which clears the flag.
  bool ok = !_failed;
  Reset();
  return ok;
}

void SqlStatement::Reset() {
  if (!_stmt) return;
  // A reset alone would keep the old bindings, hence the second call. Its result only repeats the
  // last step's error, which Step has already noted.
  sqlite3_reset(_stmt);
  sqlite3_clear_bindings(_stmt);
  _failed = false;
}

int64_t SqlStatement::Int(int column) const { return _stmt ? sqlite3_column_int64(_stmt, column) : 0; }

double SqlStatement::Double(int column) const { return _stmt ? sqlite3_column_double(_stmt, column) : 0.0; }

std::string SqlStatement::Text(int column) const {
  if (!_stmt) return {};
  // The text is fetched first because that may convert the value, and the byte count then belongs
  // to the converted form. A NULL column gives a null pointer and zero bytes, so an empty string.
  const char* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
  return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(_stmt, column)));
}

sqlite3* SqlDatabase::connection() const { return _store.database(); }

SqlStatement SqlDatabase::Prepare(std::string_view sql) const { return SqlStatement(connection(), sql); }

bool SqlDatabase::Exec(const char* sql) {
  sqlite3* db = connection();
  return db && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqlDatabase::Begin() { return Exec("BEGIN"); }

bool SqlDatabase::Commit() { return Exec("COMMIT"); }

void SqlDatabase::Rollback() {
  sqlite3* db = connection();
  // With autocommit on, no transaction is open and ROLLBACK would fail. SQLite can get there by
  // itself, as some errors roll back on their own.
  if (db && !sqlite3_get_autocommit(db)) Exec("ROLLBACK");
}

int64_t SqlDatabase::LastInsertId() const {
  sqlite3* db = connection();
  return db ? sqlite3_last_insert_rowid(db) : 0;
}

std::string SqlDatabase::LastError() const {
  sqlite3* db = connection();
  return db ? sqlite3_errmsg(db) : "no database";
}

int SqlDatabase::SchemaVersion(const std::string& owner) const {
  sqlite3* db = connection();
  if (!db) return -1;
  if (sqlite3_exec(db, kVersionsTable, nullptr, nullptr, nullptr) != SQLITE_OK) return -1;
  SqlStatement read = Prepare("SELECT version FROM schema_versions WHERE owner = ?1");
  read.Bind(1, std::string_view(owner));
  if (read.Step()) return static_cast<int>(read.Int(0));
  return read.failed() ? -1 : 0;
}

bool SqlDatabase::ApplySchema(const std::string& owner, const std::vector<std::string>& steps) {
  if (!isOpen()) return false;
  int version = SchemaVersion(owner);
  if (version < 0) {
    Log::Error(fmt::format("The tables of '{}' cannot be read.", owner));
    return false;
  }
  if (static_cast<size_t>(version) > steps.size()) {
    Log::Error(fmt::format("The tables of '{}' come from a newer version of the game; they are left as they are.",
                           owner));
    return false;
  }
  // A stored version of 2 with four steps runs steps[2] and steps[3], storing 3 and then 4. When
  // the version equals the number of steps, nothing runs and the call succeeds.
  for (size_t step = static_cast<size_t>(version); step < steps.size(); ++step) {
    // A step may hold several statements: sqlite3_exec runs them in turn, while Prepare would
    // compile only the first.
    bool ok = Begin() && sqlite3_exec(connection(), steps[step].c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) {
      SqlStatement bump =
          Prepare("INSERT INTO schema_versions(owner, version) VALUES (?1, ?2) "
                  "ON CONFLICT(owner) DO UPDATE SET version = excluded.version");
      ok = bump.Bind(1, std::string_view(owner)).Bind(2, static_cast<int64_t>(step + 1)).Run();
    }
    if (ok) ok = Commit();
    if (!ok) {
      // Read before the rollback, whose own result would replace the message.
      std::string error = LastError();
      Rollback();
      Log::Error(fmt::format("The tables of '{}' could not be brought up to date.", owner));
      Log::Debug(fmt::format("Schema step {} of '{}': {}", step + 1, owner, error));
      return false;
    }
  }
  return true;
}

}  // namespace eng
