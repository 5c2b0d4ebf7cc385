#include "engine/Settings.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_set>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"

namespace eng {

namespace {

namespace fs = std::filesystem;

constexpr const char* kUnreadableText = "Settings database is unreadable; starting from defaults.";
constexpr const char* kSaveFailedText = "Settings could not be saved; retrying on the next flush.";
constexpr const char* kCheckpointFailedText = "Settings checkpoint could not complete.";
constexpr const char* kBackupFailedText = "The settings' last-good copy could not be written; the older copy is kept.";
constexpr const char* kRestoredText = "Loaded the settings' last-good copy in place of the unreadable database.";
constexpr const char* kBackgroundCheckpointFailedText =
    "Background settings checkpoint could not complete.";

// The type column. Stored numbers, so never renumber.
enum StoredType : int { kTypeInt = 0, kTypeFloat = 1, kTypeString = 2 };

// Floats are kept as their 32-bit pattern in ival: a REAL column loses NaN
// (bound as NULL) and the sign of -0 (stored as integer 0). fval holds the same
// number as a REAL only so the file stays readable in a database browser.
const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "ival INTEGER, fval REAL, sval TEXT) WITHOUT ROWID";

enum class OpenResult { Ok, Unreadable, Unusable };

// Least time between two background checkpoints.
constexpr std::chrono::milliseconds kCheckpointSpacing{10};

// Rows per upsert statement; more dirty keys than this take several statements.
constexpr size_t kMaxRowsPerStatement = 16;

// Small pages: a flush rewrites every page it touches, and the few keys a frame
// changes fit in one. Only applies when the file is created.
constexpr const char* kPageSizePragma = "PRAGMA page_size=1024;";

// Errors that say the file or its folder cannot be used right now (locked by
// another instance, read-only, disk full, I/O). The file may be perfectly good,
// so it is left alone and the store runs in memory. Anything else (not a
// database, corrupt, not our schema) means the contents cannot be read.
bool IsUnusable(int rc) {
  switch (rc & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_FULL:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_IOERR:
      return true;
    default:
      return false;
  }
}

OpenResult Classify(int rc) { return IsUnusable(rc) ? OpenResult::Unusable : OpenResult::Unreadable; }

bool SameValue(const SettingsStore::Value& a, const SettingsStore::Value& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a))
    return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
  return a == b;
}

bool Present(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

void Finalize(sqlite3_stmt*& stmt) {
  sqlite3_finalize(stmt);
  stmt = nullptr;
}

}  // namespace

struct SettingsStore::Impl {
  std::map<std::string, Value> values;
  // Keys whose row must be written (present in values) or deleted (absent).
  std::unordered_set<std::string> dirty;
  // DeleteAll since the last flush: the flush empties the table first.
  bool clearAll = false;

  std::string path;
  sqlite3* db = nullptr;
  sqlite3_stmt* beginStmt = nullptr;
  sqlite3_stmt* commitStmt = nullptr;
  sqlite3_stmt* rollbackStmt = nullptr;
  // upsertStmts[n] writes n rows in one statement (prepared on first use and
  // kept): one statement per flush costs far less than one per key.
  std::array<sqlite3_stmt*, kMaxRowsPerStatement + 1> upsertStmts{};
  std::vector<const std::pair<const std::string, Value>*> pendingRows;  // reused by every flush
  sqlite3_stmt* deleteStmt = nullptr;
  sqlite3_stmt* deleteAllStmt = nullptr;
  bool flushFailing = false;
  std::chrono::steady_clock::time_point lastWrite{};  // the last flush that wrote
  OpenOutcome outcome = OpenOutcome::NotOpened;
  std::string keptAside;

  // Background checkpoint worker. The main thread only raises `requested` from
  // the commit hook (or waits for it in Checkpoint/Close); the worker owns its
  // connection and holds the mutex only to read and flip the flags.
  std::thread worker;
  std::mutex workerMutex;
  std::condition_variable workerCv;
  bool requested = false;
  bool running = false;
  bool stop = false;
  bool backgroundFailed = false;
  std::atomic<int> completed{0};

  ~Impl() {
    StopWorker();
    CloseDatabase();
  }

  bool Prepare(const char* sql, sqlite3_stmt** out, int& rc) {
    rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
    return rc == SQLITE_OK;
  }

  // Opens the file, checks that it reads back, and loads every row into `loaded`.
  OpenResult TryOpen(std::map<std::string, Value>& loaded, std::string& error) {
    int rc = sqlite3_open_v2(path.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](int code) {
      error = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
      // Closing the last connection would checkpoint a WAL it found into the
      // file and delete both; a file we could not use must stay as it was.
      if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      CloseDatabase();
      return Classify(code);
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db, 1);
    if (sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY);

    // These are the first statements that read the header: a file that is not
    // a database fails here with SQLITE_NOTADB.
    rc = sqlite3_exec(db, kPageSizePragma, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
      rc = sqlite3_exec(db,
                        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
                        "PRAGMA wal_autocheckpoint=0;",
                        nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);

    // Opening is lazy, so read every page once before trusting the file.
    sqlite3_stmt* check = nullptr;
    if (!Prepare("PRAGMA quick_check", &check, rc)) return fail(rc);
    rc = sqlite3_step(check);
    const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    bool ok = verdict && std::string(reinterpret_cast<const char*>(verdict)) == "ok";
    if (rc == SQLITE_ROW) rc = SQLITE_CORRUPT;
    sqlite3_finalize(check);
    if (!ok) return fail(rc);

    rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);

    if (!Prepare("BEGIN", &beginStmt, rc) || !Prepare("COMMIT", &commitStmt, rc) ||
        !Prepare("ROLLBACK", &rollbackStmt, rc) ||
        !PrepareUpsert(1, rc) ||
        !Prepare("DELETE FROM prefs WHERE key = ?1", &deleteStmt, rc) ||
        !Prepare("DELETE FROM prefs", &deleteAllStmt, rc))
      return fail(rc);

    sqlite3_stmt* select = nullptr;
    if (!Prepare("SELECT key, type, ival, fval, sval FROM prefs", &select, rc)) return fail(rc);
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
      const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
      std::string key(keyText ? keyText : "", sqlite3_column_bytes(select, 0));
      switch (sqlite3_column_int(select, 1)) {
        case kTypeInt:
          loaded[key] = static_cast<int32_t>(sqlite3_column_int64(select, 2));
          break;
        case kTypeFloat:
          if (sqlite3_column_type(select, 2) == SQLITE_INTEGER)
            loaded[key] = std::bit_cast<float>(static_cast<uint32_t>(sqlite3_column_int64(select, 2)));
          else
            loaded[key] = static_cast<float>(sqlite3_column_double(select, 3));
          break;
        case kTypeString: {
          const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 4));
          loaded[key] = std::string(text ? text : "", sqlite3_column_bytes(select, 4));
          break;
        }
        default:
          break;  // a type this build does not know: left in the file, not shown
      }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return fail(rc);

    sqlite3_wal_hook(db, &Impl::OnWalCommit, this);
    return OpenResult::Ok;
  }

  std::string BackupPath() const { return path + ".bak"; }

  // Copies the open database to BackupPath() with SQLite's online backup: into
  // a temporary file of this process first (as a single file, no WAL), which
  // replaces the old copy only once it is complete.
  bool WriteBackup() {
    const std::string temp = Files::UniqueTempName(BackupPath(), "tmp");
    sqlite3* dest = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    bool ok = rc == SQLITE_OK;
    if (ok) {
      sqlite3_backup* copy = sqlite3_backup_init(dest, "main", db, "main");
      ok = copy != nullptr;
      if (copy) {
        rc = sqlite3_backup_step(copy, -1);
        ok = rc == SQLITE_DONE;
        ok = sqlite3_backup_finish(copy) == SQLITE_OK && ok;
      }
      // The copied header asks for WAL; the copy is one self-contained file.
      ok = ok && sqlite3_exec(dest, "PRAGMA journal_mode=DELETE;", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    if (dest) sqlite3_close_v2(dest);
    std::error_code ec;
    if (ok) {
      // SQLite synced the copy as it committed; only now does it take the old copy's name.
      fs::rename(temp, BackupPath(), ec);
      ok = !ec;
    }
    if (!ok) {
      for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(temp + suffix, ec);
      return false;
    }
    return true;
  }

  // Puts the last-good copy where the database goes (the place is free: the
  // unreadable file was moved aside). False when there is no copy or it could
  // not be put there.
  bool RestoreBackup() {
    auto bytes = Files::ReadText(BackupPath());
    if (!bytes || bytes->empty()) return false;
    return Files::WriteAtomic(path, *bytes);
  }

  // Moves the file and its WAL/shared-memory files aside together as
  // <path>.corrupt* (numbered past older copies, which are kept).
  bool MoveAside() {
    std::error_code ec;
    const std::string aside = Files::FreeName(path + ".corrupt", {"-wal", "-shm"});
    fs::rename(path, aside, ec);
    if (ec && Present(path)) return false;
    keptAside = aside;
    for (const char* suffix : {"-wal", "-shm"}) {
      const std::string from = path + suffix;
      if (!Present(from)) continue;
      fs::rename(from, aside + suffix, ec);
      // A stale WAL must never be replayed into the fresh database.
      if (ec) fs::remove(from, ec);
      if (Present(from)) return false;
    }
    return true;
  }

  void CloseDatabase() {
    for (sqlite3_stmt** s : {&beginStmt, &commitStmt, &rollbackStmt, &deleteStmt, &deleteAllStmt})
      Finalize(*s);
    for (sqlite3_stmt*& s : upsertStmts) Finalize(s);
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  bool Step(sqlite3_stmt* stmt, int& rc) {
    rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
  }

  bool PrepareUpsert(size_t rows, int& rc) {
    if (upsertStmts[rows]) return true;
    // Every column is written, so replacing the row is the same as updating it.
    std::string sql = "INSERT OR REPLACE INTO prefs(key, type, ival, fval, sval) VALUES ";
    for (size_t i = 0; i < rows; ++i) sql += i ? ", (?, ?, ?, ?, ?)" : "(?, ?, ?, ?, ?)";
    return Prepare(sql.c_str(), &upsertStmts[rows], rc);
  }

  static void BindRow(sqlite3_stmt* s, int first, const std::string& key, const Value& v) {
    sqlite3_bind_text(s, first, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_null(s, first + 2);
    sqlite3_bind_null(s, first + 3);
    sqlite3_bind_null(s, first + 4);
    if (const int32_t* i = std::get_if<int32_t>(&v)) {
      sqlite3_bind_int(s, first + 1, kTypeInt);
      sqlite3_bind_int64(s, first + 2, *i);
    } else if (const float* f = std::get_if<float>(&v)) {
      sqlite3_bind_int(s, first + 1, kTypeFloat);
      sqlite3_bind_int64(s, first + 2, std::bit_cast<uint32_t>(*f));
      sqlite3_bind_double(s, first + 3, *f);
    } else {
      const std::string& text = std::get<std::string>(v);
      sqlite3_bind_int(s, first + 1, kTypeString);
      sqlite3_bind_text(s, first + 4, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
  }

  bool WriteDirty(int& rc) {
    if (!Step(beginStmt, rc)) return false;
    if (clearAll && !Step(deleteAllStmt, rc)) return false;
    pendingRows.clear();
    for (const std::string& key : dirty) {
      auto it = values.find(key);
      if (it != values.end()) {
        pendingRows.push_back(&*it);
        continue;
      }
      sqlite3_bind_text(deleteStmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (!Step(deleteStmt, rc)) return false;
    }
    for (size_t done = 0; done < pendingRows.size();) {
      size_t rows = std::min(pendingRows.size() - done, kMaxRowsPerStatement);
      if (!PrepareUpsert(rows, rc)) return false;
      sqlite3_stmt* s = upsertStmts[rows];
      for (size_t r = 0; r < rows; ++r)
        BindRow(s, static_cast<int>(r * 5 + 1), pendingRows[done + r]->first, pendingRows[done + r]->second);
      if (!Step(s, rc)) return false;
      done += rows;
    }
    return Step(commitStmt, rc);
  }

  // Called by SQLite after every commit with the WAL size in pages.
  static int OnWalCommit(void* self, sqlite3*, const char*, int pages) {
    if (pages >= kWalCheckpointPages) static_cast<Impl*>(self)->RequestCheckpoint();
    return SQLITE_OK;
  }

  void RequestCheckpoint() {
    // Never held across a checkpoint, so this does not wait. A request made
    // while a checkpoint runs is kept: that run may miss the frames committed
    // meanwhile.
    std::lock_guard<std::mutex> lock(workerMutex);
    if (requested || stop) return;
    requested = true;
    workerCv.notify_all();  // the worker is the only waiter while the game runs
  }

  void StartWorker() {
    requested = running = stop = backgroundFailed = false;
    completed = 0;
    worker = std::thread([this, dbPath = path] { WorkerLoop(dbPath); });
  }

  void StopWorker() {
    if (!worker.joinable()) return;
    {
      std::lock_guard<std::mutex> lock(workerMutex);
      stop = true;
    }
    workerCv.notify_all();
    worker.join();
  }

  // Waits until no background checkpoint runs; a pending one is dropped, or run first.
  void WaitWorkerIdle(bool dropPending) {
    std::unique_lock<std::mutex> lock(workerMutex);
    if (dropPending || !worker.joinable()) requested = false;
    workerCv.wait(lock, [this] { return !running && !requested; });
  }

  void WorkerLoop(const std::string& dbPath) {
    sqlite3* conn = nullptr;
    std::unique_lock<std::mutex> lock(workerMutex);
    for (;;) {
      workerCv.wait(lock, [this] { return stop || requested; });
      if (stop) break;
      requested = false;
      running = true;
      lock.unlock();
      bool ok = BackgroundCheckpoint(conn, dbPath);
      lock.lock();
      running = false;
      if (ok) {
        completed.fetch_add(1);
      } else if (!backgroundFailed) {
        backgroundFailed = true;
        Log::Warning(kBackgroundCheckpointFailedText);
      }
      workerCv.notify_all();
      // A checkpoint only lets the WAL start over once it has caught up with
      // the writer; a writer that never pauses would get them back to back.
      workerCv.wait_for(lock, kCheckpointSpacing, [this] { return stop; });
    }
    lock.unlock();
    if (conn) sqlite3_close_v2(conn);
  }

  static bool BackgroundCheckpoint(sqlite3*& conn, const std::string& dbPath) {
    if (!conn) {
      if (sqlite3_open_v2(dbPath.c_str(), &conn, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
          SQLITE_OK) {
        sqlite3_close_v2(conn);
        conn = nullptr;
        return false;
      }
      // A connection only attaches to the WAL once it has read the file; a
      // checkpoint on a connection that never read anything does nothing.
      if (sqlite3_exec(conn, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr) !=
          SQLITE_OK) {
        sqlite3_close_v2(conn);
        conn = nullptr;
        return false;
      }
    }
    int logPages = 0, copied = 0;
    int rc = sqlite3_wal_checkpoint_v2(conn, "main", SQLITE_CHECKPOINT_PASSIVE, &logPages, &copied);
    // BUSY: another checkpoint is running (Checkpoint() waits for us, so that is
    // another process); the next threshold crossing tries again.
    return rc == SQLITE_OK && logPages >= 0;
  }
};

SettingsStore::SettingsStore() : _impl(std::make_unique<Impl>()) {}

SettingsStore::~SettingsStore() { Close(); }

bool SettingsStore::Open(const std::string& path) {
  Close();
  Impl& d = *_impl;
  d.values.clear();
  d.dirty.clear();
  d.clearAll = false;
  d.flushFailing = false;
  d.path = path;
  d.outcome = OpenOutcome::Unavailable;
  d.keptAside.clear();

  const std::string cannotOpen = fmt::format(
      "Settings database '{}' cannot be opened or written; settings will be kept in memory only.", path);

  std::error_code ec;
  fs::path folder = fs::path(path).parent_path();
  if (!folder.empty()) {
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
      Log::Error(cannotOpen);
      return false;
    }
  }

  std::map<std::string, Value> loaded;
  std::string error;
  std::error_code typeError;
  const fs::file_type found = fs::status(path, typeError).type();
  OpenResult result = OpenResult::Ok;
  // none/unknown: the file could not be looked at; opening it tells more.
  if (found != fs::file_type::not_found && found != fs::file_type::regular && found != fs::file_type::none &&
      found != fs::file_type::unknown) {
    // A folder (or anything else) where the database goes: it can never be
    // read as one, so it is moved aside like any unreadable file.
    result = OpenResult::Unreadable;
    error = "not a regular file";
  } else {
    result = d.TryOpen(loaded, error);
  }
  bool replaced = false;
  bool restored = false;
  if (result == OpenResult::Unreadable) {
    Log::Error(kUnreadableText);
    Log::Debug(fmt::format("Settings database '{}': {}", path, error));
    loaded.clear();
    if (!d.MoveAside()) {
      Log::Error(cannotOpen);
      return false;
    }
    Log::Warning(fmt::format("Kept the unreadable settings database aside as '{}'.", d.keptAside));
    replaced = true;
    if (d.RestoreBackup()) {
      result = d.TryOpen(loaded, error);
      if (result == OpenResult::Ok) {
        restored = true;
        Log::Warning(kRestoredText);
      } else {
        // The copy does not read either: it is kept aside too, and the store starts empty.
        Log::Debug(fmt::format("Settings copy '{}': {}", d.BackupPath(), error));
        loaded.clear();
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix, ec);
        Files::KeepAside(d.BackupPath(), ".corrupt");
        result = d.TryOpen(loaded, error);
      }
    } else {
      result = d.TryOpen(loaded, error);
    }
  }
  if (result != OpenResult::Ok) {
    Log::Error(cannotOpen);
    Log::Debug(fmt::format("Settings database '{}': {}", path, error));
    return false;
  }
  d.values = std::move(loaded);
  d.outcome = restored   ? OpenOutcome::Restored
              : replaced ? OpenOutcome::Replaced
                       : found == fs::file_type::not_found ? OpenOutcome::Created : OpenOutcome::Opened;
  d.StartWorker();
  return true;
}

void SettingsStore::Close() {
  Impl& d = *_impl;
  if (!d.db) return;
  SavePoint();
  d.StopWorker();
  d.CloseDatabase();
  d.dirty.clear();
  d.clearAll = false;
}

bool SettingsStore::isPersistent() const { return _impl->db != nullptr; }

sqlite3* SettingsStore::database() const { return _impl->db; }

SettingsStore::OpenOutcome SettingsStore::openOutcome() const { return _impl->outcome; }

const std::string& SettingsStore::keptAsidePath() const { return _impl->keptAside; }

std::string SettingsStore::backupPath() const { return _impl->BackupPath(); }

int32_t SettingsStore::GetInt(const std::string& key, int32_t defaultValue) const {
  auto it = _impl->values.find(key);
  if (it == _impl->values.end()) return defaultValue;
  const int32_t* v = std::get_if<int32_t>(&it->second);
  return v ? *v : defaultValue;
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = _impl->values.find(key);
  if (it == _impl->values.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = _impl->values.find(key);
  if (it == _impl->values.end()) return defaultValue;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

namespace {
void SetValue(std::map<std::string, SettingsStore::Value>& values,
              std::unordered_set<std::string>& dirty, const std::string& key,
              SettingsStore::Value value) {
  auto [it, inserted] = values.try_emplace(key, value);
  if (!inserted) {
    if (SameValue(it->second, value)) return;
    it->second = std::move(value);
  }
  dirty.insert(key);
}
}  // namespace

void SettingsStore::SetInt(const std::string& key, int32_t value) {
  SetValue(_impl->values, _impl->dirty, key, value);
}

void SettingsStore::SetFloat(const std::string& key, float value) {
  SetValue(_impl->values, _impl->dirty, key, value);
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
  SetValue(_impl->values, _impl->dirty, key, value);
}

bool SettingsStore::HasKey(const std::string& key) const { return _impl->values.count(key) != 0; }

void SettingsStore::DeleteKey(const std::string& key) {
  // The map mirrors the file plus pending changes, so a key absent here has no
  // row to delete (or its delete is already pending).
  if (_impl->values.erase(key)) _impl->dirty.insert(key);
}

void SettingsStore::DeleteAll() {
  _impl->values.clear();
  _impl->dirty.clear();
  _impl->clearAll = true;
}

void SettingsStore::Flush() {
  Impl& d = *_impl;
  if (!d.db) {
    // Memory only: nothing will ever be written, so there is nothing to track.
    d.dirty.clear();
    d.clearAll = false;
    return;
  }
  if (d.dirty.empty() && !d.clearAll) return;

  int rc = SQLITE_OK;
  if (!d.WriteDirty(rc)) {
    if (!sqlite3_get_autocommit(d.db)) {
      int ignored = SQLITE_OK;
      d.Step(d.rollbackStmt, ignored);
    }
    if (!d.flushFailing) {
      d.flushFailing = true;
      Log::Error(kSaveFailedText);
      Log::Debug(fmt::format("Settings database '{}': {}", d.path, sqlite3_errstr(rc)));
    }
    return;  // the changes stay pending for the next flush
  }
  if (d.flushFailing) {
    d.flushFailing = false;
    Log::Info("Settings saved again.");
  }
  d.dirty.clear();
  d.clearAll = false;
  d.lastWrite = std::chrono::steady_clock::now();
}

void SettingsStore::FlushFrame() {
  Impl& d = *_impl;
  if (d.db && std::chrono::steady_clock::now() - d.lastWrite < kFrameFlushSpacing) return;
  Flush();
}

void SettingsStore::Checkpoint() {
  Impl& d = *_impl;
  if (!d.db) return;
  d.WaitWorkerIdle(true);
  // Pause and quit may wait a little for another process's reader; a frame never gets here.
  sqlite3_busy_timeout(d.db, 200);
  int rc = sqlite3_wal_checkpoint_v2(d.db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  sqlite3_busy_timeout(d.db, 0);
  if (rc != SQLITE_OK) {
    Log::Warning(kCheckpointFailedText);
    Log::Debug(fmt::format("Settings database '{}': {}", d.path, sqlite3_errmsg(d.db)));
  }
}

void SettingsStore::SavePoint() {
  Impl& d = *_impl;
  if (!d.db) return;
  // Each save point tells of a flush that still fails, not only the first.
  d.flushFailing = false;
  Flush();
  Checkpoint();
  if (!d.dirty.empty() || d.clearAll) return;  // not written: the copy stays the last good one
  if (!d.WriteBackup()) Log::Warning(kBackupFailedText);
}

std::map<std::string, SettingsStore::Value> SettingsStore::All() const { return _impl->values; }

int SettingsStore::backgroundCheckpoints() const { return _impl->completed.load(); }

void SettingsStore::WaitForBackgroundCheckpoint() { _impl->WaitWorkerIdle(false); }

}  // namespace eng
