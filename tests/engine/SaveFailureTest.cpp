// A save that cannot be written (a read-only folder, a full disk): it is
// reported once, returns false, leaves the last good file in place, and the
// next save tries again; the same for a save written on the writer thread.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SafeJsonFile.h"
#include "support/ReadOnlyFolder.h"
#include "support/TestWorld.h"

namespace {

int Problems() {
  int n = 0;
  for (const eng::LogLine& line : eng::Log::Captured()) n += line.level >= eng::LogLevel::Warning;
  return n;
}

class SaveFailureTest : public testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetConsoleEnabled(false);
    eng::Log::ClearCaptured();
  }
  // One save, on this thread or on the file's writer thread; true when it went through.
  bool Save(eng::SafeJsonFile& file, const eng::Json& json) {
    if (!_inBackground) return file.Save(json);
    bool reported = false, reportedOk = false;
    file.SaveTextLater(eng::DumpJson(json), [&](bool ok) {
      reported = true;
      reportedOk = ok;
    });
    const bool ok = file.FinishWrites();
    EXPECT_TRUE(reported);
    EXPECT_EQ(reportedOk, ok) << "the report and the wait agree";
    return ok;
  }
  // Saves "good", then two saves that cannot be written, then after `mend` one that can.
  void FailTwiceThenRecover(eng::SafeJsonFile& file, const std::function<void()>& breakIt,
                            const std::function<void()>& mend) {
    ASSERT_TRUE(Save(file, eng::Json{{"coins", 1}}));
    ASSERT_TRUE(Save(file, eng::Json{{"coins", 2}}));  // the first one is now the backup
    breakIt();
    const auto good = eng::Files::ReadText(file.path());
    const auto backup = eng::Files::ReadText(file.backupPath());
    for (int savePoint = 1; savePoint <= 2; ++savePoint) {
      eng::Log::ClearCaptured();
      // Larger than anything a save frees on the way (the old backup's blocks).
      EXPECT_FALSE(Save(file, eng::Json{{"coins", 2 + savePoint}, {"shelves", std::string(64 * 1024, 's')}}))
          << "never reported as saved";
      EXPECT_EQ(Problems(), 1) << "reported once at save point " << savePoint;
      EXPECT_TRUE(eng::Log::HasLine("Could not write '" + file.path() + "': " + _reason));
      EXPECT_EQ(eng::Files::ReadText(file.path()), good) << "the last good file stays";
      const auto nowBackup = eng::Files::ReadText(file.backupPath());
      EXPECT_TRUE(nowBackup == backup || nowBackup == good) << "the backup is a good file too";
    }
    mend();
    eng::Log::ClearCaptured();
    EXPECT_TRUE(Save(file, eng::Json{{"coins", 9}})) << "the next save point tries again";
    EXPECT_EQ(Problems(), 0);
    EXPECT_EQ(file.Load("").json, (eng::Json{{"coins", 9}}));
    EXPECT_EQ(eng::Files::ReadText(file.backupPath()), good);
  }
  void FillTheDiskTwiceThenRecover() {
    testing_support::TempDir dir;
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", dir.path.c_str(), "tmpfs", 0, "size=256k") != 0)
      GTEST_SKIP() << "no small disk can be mounted here: " << std::strerror(errno);
    eng::SafeJsonFile file(dir.path + "/world.json");
    const std::string filler = dir.path + "/filler";
    _reason = "No space left on device";
    FailTwiceThenRecover(
        file,
        [&] {
          // Fills every block; writing one more byte fails. The first save on
          // the full disk may still go through on the block its old backup
          // frees; after it the backup is the main file and frees nothing.
          auto fill = [&] {
            std::FILE* f = std::fopen(filler.c_str(), "ab");
            std::string block(4096, 'x');
            while (f && std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
            }
            if (f) std::fclose(f);
          };
          fill();
          Save(file, eng::Json{{"coins", 3}});
          fill();
        },
        [&] { std::filesystem::remove(filler); });
    ::umount2(dir.path.c_str(), MNT_DETACH);
  }
  std::string _reason;
  bool _inBackground = false;
};

TEST_F(SaveFailureTest, ReadOnlyFolder) {
  testing_support::TempDir dir;
  eng::SafeJsonFile file(dir.path + "/world.json");
  std::optional<testing_support::ReadOnlyFolder> readOnly;
  _reason = "Permission denied";
  FailTwiceThenRecover(file, [&] { readOnly.emplace(dir.path); }, [&] { readOnly.reset(); });
}

// A small disk of its own (a tmpfs in a mount namespace of this test's
// process), filled up. Skipped where this process may not mount.
TEST_F(SaveFailureTest, FullDisk) { FillTheDiskTwiceThenRecover(); }

// The writer thread is made after the small disk is mounted, so it writes there too.
TEST_F(SaveFailureTest, FullDiskInTheBackground) {
  _inBackground = true;
  FillTheDiskTwiceThenRecover();
}

}  // namespace
