#include "engine/SafeJsonFile.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/Files.h"
#include "engine/Log.h"

namespace eng {

namespace fs = std::filesystem;

// The writer thread: one text being written, and at most one waiting.
class SafeJsonFile::Writer {
 public:
  explicit Writer(SafeJsonFile& file) : _file(file), _thread([this] { Run(); }) {}
  ~Writer() {
    {
      std::lock_guard lock(_mutex);
      _stop = true;
    }
    _wake.notify_one();
    _thread.join();  // after the waiting text is written
  }

  void Put(std::string text, Written written) {
    {
      std::lock_guard lock(_mutex);
      _waiting = Job{std::move(text), std::move(written)};
    }
    _wake.notify_one();
  }

  bool Finish() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return !_waiting && !_writing; });
    return _lastOk;
  }

 private:
  struct Job {
    std::string text;
    Written written;
  };

  void Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
      _wake.wait(lock, [this] { return _waiting || _stop; });
      if (!_waiting) return;  // stopped with nothing left to write
      Job job = std::move(*_waiting);
      _waiting.reset();
      _writing = true;
      lock.unlock();
      const bool ok = _file.SaveTextNow(job.text);
      if (job.written) job.written(ok);
      job = Job{};  // the text is freed off the caller's thread too
      lock.lock();
      _writing = false;
      _lastOk = ok;
      _idle.notify_all();
    }
  }

  SafeJsonFile& _file;
  std::mutex _mutex;
  std::condition_variable _wake;  // a text waits, or the writer is to stop
  std::condition_variable _idle;  // nothing waits and nothing is being written
  std::optional<Job> _waiting;
  bool _writing = false;
  bool _stop = false;
  bool _lastOk = true;
  std::thread _thread;  // last: it starts once the rest is set up
};

SafeJsonFile::SafeJsonFile(std::string path) : _path(std::move(path)) {}

SafeJsonFile::~SafeJsonFile() = default;  // the writer writes what waits, then ends

void SafeJsonFile::SaveTextLater(std::string text, Written written) {
  if (!_writer) _writer = std::make_unique<Writer>(*this);
  _writer->Put(std::move(text), std::move(written));
}

bool SafeJsonFile::FinishWrites() { return _writer ? _writer->Finish() : true; }

namespace {

// The parsed text when it is JSON other than null that check accepts.
std::optional<Json> ParseGood(const std::string& text, const SafeJsonFile::Check& check) {
  auto parsed = ParseJson(text);
  if (!parsed || parsed->is_null()) return std::nullopt;
  if (check && !check(*parsed)) return std::nullopt;
  return parsed;
}

}  // namespace

bool SafeJsonFile::ReadGood(const std::string& path, const TextCheck& check) const {
  auto text = Files::ReadText(path);
  if (!text) return false;
  if (!check) return ParseGood(*text, nullptr).has_value();
  return check(*text);
}

void SafeJsonFile::SetAsideBroken(const std::string& path) {
  std::string aside = Files::KeepAside(path, ".corrupt");
  if (!aside.empty()) Log::Warning(fmt::format("Kept the unreadable file aside as '{}'.", aside));
}

SafeJsonFile::LoadResult SafeJsonFile::Load(const std::string& unreadableText, const Check& check) {
  FinishWrites();
  std::optional<Json> parsed;
  LoadResult result = LoadText(unreadableText, [&parsed, &check](const std::string& text) {
    parsed = ParseGood(text, check);
    return parsed.has_value();
  });
  // A later check (before the file becomes the backup) must not reach this call's locals.
  _lastCheck = [check](const std::string& text) { return ParseGood(text, check).has_value(); };
  if (result.loaded() && parsed) result.json = std::move(*parsed);
  return result;
}

SafeJsonFile::LoadResult SafeJsonFile::LoadText(const std::string& unreadableText, const TextCheck& check) {
  FinishWrites();
  LoadResult result;
  _lastCheck = check;
  _mainKnownGood = false;
  const bool mainPresent = Files::Exists(_path);
  if (!mainPresent && !Files::Exists(backupPath())) return result;

  if (mainPresent) {
    if (ReadGood(_path, check)) {
      result.source = Source::Main;
      _mainKnownGood = true;
      return result;
    }
    if (!unreadableText.empty()) Log::Error(unreadableText);
    SetAsideBroken(_path);
  }

  if (ReadGood(backupPath(), check)) {
    if (mainPresent)
      Log::Warning(fmt::format("Loaded the backup '{}' in place of the unreadable '{}'.", backupPath(), _path));
    else
      Log::Warning(fmt::format("Loaded the backup '{}': there is no '{}'.", backupPath(), _path));
    result.source = Source::Backup;
    return result;
  }
  if (Files::Exists(backupPath())) {
    if (!mainPresent && !unreadableText.empty()) Log::Error(unreadableText);
    SetAsideBroken(backupPath());
  }
  result.source = Source::Unreadable;
  return result;
}

bool SafeJsonFile::HasAnyFile() {
  FinishWrites();
  std::error_code ec;
  return fs::is_regular_file(_path, ec) || fs::is_regular_file(backupPath(), ec);
}

bool SafeJsonFile::KeepAside(const std::string& suffix) {
  FinishWrites();
  for (const std::string& file : {_path, backupPath()}) {
    if (!Files::Exists(file)) continue;
    std::string aside = Files::KeepAside(file, suffix);
    if (!aside.empty()) Log::Warning(fmt::format("Kept '{}' aside as '{}'.", file, aside));
  }
  _mainKnownGood = false;
  return !Files::Exists(_path) && !Files::Exists(backupPath());
}

std::string SafeJsonFile::KeepBackupOfMain() {
  if (!Files::Exists(_path)) return "";
  // A main file that was neither loaded nor written here is only kept when it
  // reads well: a broken one must not replace a good backup.
  if (!_mainKnownGood && !ReadGood(_path, _lastCheck)) {
    SetAsideBroken(_path);
    return "";
  }
  std::error_code ec;
  // A name of this process's own, so a second writer on the folder never
  // removes or renames a link this one is making.
  std::string temp = Files::UniqueTempName(backupPath(), "new");
  fs::create_hard_link(_path, temp, ec);
  if (ec) {
    // Folders without hard links: copy instead (the main file stays in place).
    ec.clear();
    fs::copy_file(_path, temp, fs::copy_options::overwrite_existing, ec);
  }
  if (ec) {
    std::string problem = fmt::format("Could not keep a backup of '{}': {}", _path, ec.message());
    fs::remove(temp, ec);
    return problem;
  }
  fs::rename(temp, backupPath(), ec);
  // A backup that already is the main file (a link to it, left by a save
  // that failed) makes the rename do nothing: the new link must not stay.
  if (!ec && Files::Exists(temp)) fs::remove(temp, ec);
  if (ec) {
    std::string problem = fmt::format("Could not keep a backup of '{}': {}", _path, ec.message());
    fs::remove(temp, ec);
    return problem;
  }
  return "";
}

bool SafeJsonFile::SaveText(const std::string& text) {
  FinishWrites();
  return SaveTextNow(text);
}

bool SafeJsonFile::SaveTextNow(const std::string& text) {
  std::string backupProblem = KeepBackupOfMain();
  // A failed save is reported once (by the write, with its reason); a backup
  // that could not be made is worth a line only when the save went through.
  bool ok = Files::WriteAtomic(_path, text);
  if (ok && !backupProblem.empty()) Log::Warning(backupProblem);
  // After a failed write the main file is whatever was there before.
  _mainKnownGood = ok || _mainKnownGood;
  return ok;
}

bool SafeJsonFile::Save(const Json& json, int indent) { return SaveText(DumpJson(json, indent)); }

bool SafeJsonFile::Remove() {
  FinishWrites();
  bool removed = Files::Exists(_path) && Files::Remove(_path);
  if (Files::Exists(backupPath())) Files::Remove(backupPath());
  _mainKnownGood = false;
  return removed;
}

}  // namespace eng
