/*
 * Finds and opens the data folder, locks it, replaces whole files through a temporary neighbour,
 * and loads packaged text. DataFolder::Open proves the folder writable with a probe file, and only
 * then sweeps temporaries whose writer is gone. That sweep trusts the name format alone, so
 * UniqueTempName, the probe prefix and WriterOf have to change together. Failures come back as
 * return values, mostly logged on the way, so a caller can carry on without the file.
 */
#include "engine/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/Log.h"

namespace eng {

namespace {

namespace fs = std::filesystem;

// An unset variable and an empty one look alike; the callers here treat both as not given. The
// null check matters because a std::string cannot be built from a null pointer.
std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string HomeDir() {
  std::string home = EnvOrEmpty("HOME");
  if (!home.empty()) return home;
  // getpwuid returns null for a user without a password entry, as in some containers; the current
  // folder is then the last resort.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

// One write may take only part of the data, so it loops until nothing is left. On false, errno
// still belongs to the failed write, and WriteAtomic reports it. Empty contents succeed without a
// write.
bool WriteAll(int fd, const std::string& contents) {
  const char* data = contents.data();
  size_t left = contents.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable. Some filesystems refuse fsync on a folder
// (EINVAL); the new file is in place either way.
bool SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return ok;
}

// A bare file name has no parent path, and opening an empty path would fail, so "." stands in for
// it.
std::string FolderOf(const std::string& path) {
  fs::path folder = fs::path(path).parent_path();
  return folder.empty() ? std::string(".") : folder.string();
}

// Shared by Open, which creates the probe, and WriterOf, which recognises one left by a killed
// run.
constexpr const char* kProbePrefix = ".write-probe-";

bool AllDigits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The writer's process id in a temporary file name of ours, or 0 when the name
// is not one: "<file>.tmp.<pid>.<n>", "<file>.new.<pid>.<n>", ".write-probe-<pid>",
// and the side files SQLite keeps beside a temporary database
// ("<file>.tmp.<pid>.<n>-journal", "-wal", "-shm").
pid_t WriterOf(std::string name) {
  for (const char* side : {"-journal", "-wal", "-shm"})
    if (name.ends_with(side)) {
      // Only one side suffix is cut: "a.db.tmp.42.0-wal" becomes "a.db.tmp.42.0" and is then
      // parsed like any other name.
      name.resize(name.size() - std::char_traits<char>::length(side));
      break;
    }
  auto toPid = [](const std::string& digits) -> pid_t {
    // Nine digits stay below 2^31, so neither stol nor the cast can overflow.
    if (!AllDigits(digits) || digits.size() > 9) return 0;
    return static_cast<pid_t>(std::stol(digits));
  };
  if (name.rfind(kProbePrefix, 0) == 0) return toPid(name.substr(std::char_traits<char>::length(kProbePrefix)));
  // Parsed from the right, because the file's own name may hold dots: in "settings.db.tmp.42.7"
  // the last dot precedes 7, the next 42 and the next "tmp", giving 42. The checks for position 0
  // also keep the "- 1" of the following search from wrapping round.
  size_t lastDot = name.rfind('.');
  if (lastDot == std::string::npos || lastDot == 0 || !AllDigits(name.substr(lastDot + 1))) return 0;
  size_t pidDot = name.rfind('.', lastDot - 1);
  if (pidDot == std::string::npos || pidDot == 0) return 0;
  size_t tagDot = name.rfind('.', pidDot - 1);
  if (tagDot == std::string::npos || tagDot == 0) return 0;  // the file's own name must not be empty
  std::string tag = name.substr(tagDot + 1, pidDot - tagDot - 1);
  if (tag != "tmp" && tag != "new") return 0;
  return toPid(name.substr(pidDot + 1, lastDot - pidDot - 1));
}

// Signal 0 delivers nothing and only checks that the process exists. EPERM means it exists under
// another user, so its files must stay. The pid must be positive, since 0 and negative values
// address process groups.
bool IsRunning(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

std::string DataFolder::DefaultPath() {
  std::string xdg = EnvOrEmpty("XDG_DATA_HOME");
  // The XDG rules say a relative value is invalid and must be ignored.
  if (!xdg.empty() && xdg.front() == '/') return (fs::path(xdg) / "shopkeeper").string();
  return (fs::path(HomeDir()) / ".local" / "share" / "shopkeeper").string();
}

bool DataFolder::Open(const std::string& dir) {
  _path = dir;
  _writable = false;
  std::error_code ec;
  bool ok = !dir.empty();
  if (ok) {
    fs::create_directories(dir, ec);
    ok = !ec && fs::is_directory(dir, ec);
  }
  if (ok) {
    // Permissions alone do not tell (read-only mounts, root, ACLs): try it.
    std::string probe = PathOf(kProbePrefix + std::to_string(::getpid()));
    // The process id in the name keeps two programs opening the same folder from unlinking each
    // other's probe.
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ok = fd >= 0;
    if (ok) {
      ::close(fd);
      ::unlink(probe.c_str());
    }
  }
  if (!ok) {
    Log::Error(fmt::format("Data folder '{}' cannot be created or written; progress will not be saved.",
                           dir));
    return false;
  }
  _writable = true;
  Files::RemoveStaleTemps(dir);
  return true;
}

DataFolderLock::~DataFolderLock() { Release(); }

// Any lock already held is dropped first, so one object holds at most one folder. An error from
// creating the folder is not examined here: opening the lock file then fails and yields
// Unavailable.
DataFolderLock::Result DataFolderLock::Acquire(const std::string& dir) {
  Release();
  std::error_code ec;
  fs::create_directories(dir, ec);
  std::string path = (fs::path(dir) / ".lock").string();
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  // flock needs no write access, so an existing lock file that can only be read still serves.
  if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Result::Unavailable;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // LOCK_NB makes flock return at once, and EWOULDBLOCK is its answer when the lock is taken.
    // The lock belongs to the open file, not the process, so a second DataFolderLock in this same
    // program is also told HeldByOther.
    bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return held ? Result::HeldByOther : Result::Unavailable;
  }
  _fd = fd;
  return Result::Held;
}

// Does nothing when no lock is held, so Acquire and the destructor call it unconditionally.
void DataFolderLock::Release() {
  if (_fd < 0) return;
  ::close(_fd);  // closing the only descriptor drops the lock
  _fd = -1;
}

std::string DataFolder::PathOf(const std::string& fileName) const {
  return (fs::path(_path) / fileName).string();
}

namespace Files {

// The atomic counter gives concurrent threads different numbers. For "a.json" and "tmp" in process
// 42 the first name is "a.json.tmp.42.0".
std::string UniqueTempName(const std::string& path, const char* tag) {
  static std::atomic<unsigned> counter{0};
  return fmt::format("{}.{}.{}.{}", path, tag, ::getpid(), counter.fetch_add(1));
}

std::string FreeName(const std::string& base, const std::vector<std::string>& companionSuffixes) {
  auto present = [](const std::string& p) {
    std::error_code ec;
    // The link itself is examined, so a dangling symlink counts as taken. So does a path whose
    // status cannot be read.
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
  };
  for (unsigned n = 0;; ++n) {
    std::string candidate = n == 0 ? base : fmt::format("{}.{}", base, n);
    bool free = !present(candidate);
    // With base "save.db" and suffix "-wal", a leftover "save.db-wal" alone is enough to move on
    // to "save.db.1".
    for (const std::string& suffix : companionSuffixes) free = free && !present(candidate + suffix);
    if (free) return candidate;
  }
}

std::string KeepAside(const std::string& path, const std::string& suffix) {
  std::string aside = FreeName(path + suffix);
  return Rename(path, aside) ? aside : std::string();
}

int RemoveStaleTemps(const std::string& folder) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    pid_t writer = WriterOf(it->path().filename().string());
    // Our own id may be a reused one from a killed run, but a file of ours
    // could also be in the middle of being written: it is left for later.
    if (writer <= 0 || writer == ::getpid() || IsRunning(writer)) continue;
    std::error_code removeError;
    if (fs::remove(it->path(), removeError)) ++removed;
  }
  if (removed > 0) Log::Info(fmt::format("Removed {} unfinished temporary file(s) from '{}'.", removed, folder));
  return removed;
}

// The temporary file sits beside the target because a rename is atomic only within one filesystem.
// It is synced before the rename, so the final name never points at contents that have not reached
// the disk.
bool WriteAtomic(const std::string& path, const std::string& contents) {
  // Unique per process and call, so two writers never share a temp file.
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    temp = UniqueTempName(path, "tmp");
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // A killed run with the same process id may have left this very name; the next attempt gets a
    // new number. Other errors would only repeat, so they end the loop.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    Log::Error(fmt::format("Could not write '{}': {}", path, std::generic_category().message(errno)));
    return false;
  }

  // Holds the first error, since the later close and unlink may overwrite errno. The descriptor is
  // closed even after a failed write.
  int err = 0;
  if (!WriteAll(fd, contents) || ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    Log::Error(fmt::format("Could not write '{}': {}", path, std::generic_category().message(err)));
    return false;
  }
  // Only a warning, because the new file is already in place under its final name.
  if (!SyncFolder(FolderOf(path)))
    Log::Warning(fmt::format("Could not sync the folder of '{}'.", path));
  return true;
}

std::optional<std::string> ReadText(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  // Checks the opened descriptor, not the path, so the file examined is the one read. A folder can
  // also be opened read-only, hence the type test.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string text;
  // The size is only a hint; reading goes on until end of file, so a file that has grown is still
  // read whole.
  text.reserve(static_cast<size_t>(info.st_size));
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool Remove(const std::string& path) {
  std::error_code ec;
  bool removed = fs::remove(path, ec);
  if (ec) Log::Warning(fmt::format("Could not remove '{}': {}", path, ec.message()));
  return removed;
}

bool Rename(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) {
    Log::Warning(fmt::format("Could not rename '{}' to '{}': {}", from, to, ec.message()));
    return false;
  }
  return true;
}

}  // namespace Files

namespace Resources {

namespace {
std::mutex g_assetsMutex;
std::string g_assetsOverride;
}  // namespace

// The override wins over the environment, which wins over the built-in folder. The string is
// copied while the lock is held.
std::string AssetsDir() {
  {
    std::lock_guard<std::mutex> lock(g_assetsMutex);
    if (!g_assetsOverride.empty()) return g_assetsOverride;
  }
  std::string fromEnv = EnvOrEmpty("SHOPKEEPER_ASSETS");
  if (!fromEnv.empty()) return fromEnv;
  return SHOPKEEPER_ASSETS_DIR;
}

void SetAssetsDir(const std::string& dir) {
  std::lock_guard<std::mutex> lock(g_assetsMutex);
  g_assetsOverride = dir;
}

std::optional<std::string> LoadText(const std::string& name) {
  if (name.empty()) return std::nullopt;
  fs::path relative(name);
  // Appending an absolute path would discard the assets folder altogether. Parts are compared
  // whole, so "a..b" passes while "a/../b" is refused.
  bool inside = !relative.has_root_path();
  for (const fs::path& part : relative)
    if (part == "..") inside = false;
  if (!inside) {
    Log::Warning(fmt::format("Resource name '{}' is outside the assets folder; not loaded.", name));
    return std::nullopt;
  }
  const fs::path folder(AssetsDir());
  // The bare name is tried first and so beats "name.json"; a folder of that name is skipped, as
  // ReadText accepts only regular files.
  for (const char* extension : {"", ".json", ".txt"}) {
    if (auto text = Files::ReadText((folder / (name + extension)).string())) return text;
  }
  return std::nullopt;
}

}  // namespace Resources

}  // namespace eng
