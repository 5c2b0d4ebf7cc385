// Saves written on the file's writer thread: in order, a waiting save
// replaced by a newer one, and every wait over only once the file is in place.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/SafeJsonFile.h"
#include "support/TestWorld.h"

namespace {

// Holds the writer thread inside a save's report until opened.
class Gate {
 public:
  // On the writer thread.
  void Wait() {
    std::unique_lock lock(_mutex);
    _reached = true;
    _changed.notify_all();
    _changed.wait(lock, [this] { return _open; });
  }
  // Returns once the writer is held here.
  void WaitUntilReached() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return _reached; });
  }
  void Open() {
    {
      std::lock_guard lock(_mutex);
      _open = true;
    }
    _changed.notify_all();
  }

 private:
  std::mutex _mutex;
  std::condition_variable _changed;
  bool _open = false;
  bool _reached = false;
};

// The reports the writer made, in order.
struct Reports {
  std::mutex mutex;
  std::vector<std::string> lines;
  eng::SafeJsonFile::Written For(std::string name, Gate* hold = nullptr) {
    return [this, name, hold](bool ok) {
      {
        std::lock_guard lock(mutex);
        lines.push_back(name + (ok ? " saved" : " failed"));
      }
      if (hold) hold->Wait();
    };
  }
};

TEST(SafeJsonFileWriterTest, AWaitingSaveIsReplacedByTheNewerOne) {
  testing_support::TempDir dir;
  eng::SafeJsonFile file(dir.path + "/world.json");
  Reports reports;
  Gate first;
  file.SaveTextLater("{\"n\": 1}", reports.For("one", &first));
  first.WaitUntilReached();
  // The writer is held after the first save: the next ones wait, each replacing the last.
  file.SaveTextLater("{\"n\": 2}", reports.For("two"));
  file.SaveTextLater("{\"n\": 3}", reports.For("three"));
  first.Open();
  EXPECT_TRUE(file.FinishWrites());
  EXPECT_EQ(eng::Files::ReadText(file.path()), "{\"n\": 3}");
  EXPECT_EQ(eng::Files::ReadText(file.backupPath()), "{\"n\": 1}") << "the file before the newest became the backup";
  EXPECT_EQ(reports.lines, (std::vector<std::string>{"one saved", "three saved"}));
}

TEST(SafeJsonFileWriterTest, EveryWaitEndsWithTheLastSaveInTheFile) {
  testing_support::TempDir dir;
  struct Case {
    const char* name;
    void (*wait)(eng::SafeJsonFile& file);
    const char* expected;  // the file once the wait is over
  };
  const Case cases[] = {
      {"FinishWrites", [](eng::SafeJsonFile& file) { file.FinishWrites(); }, "{\"n\": 2}"},
      {"a load", [](eng::SafeJsonFile& file) { file.Load(""); }, "{\"n\": 2}"},
      {"a synchronous save of the same file", [](eng::SafeJsonFile& file) { file.SaveText("{\"n\": 9}"); }, "{\"n\": 9}"},
  };
  for (const Case& c : cases) {
    eng::SafeJsonFile file(dir.path + "/world.json");
    Reports reports;
    Gate first, second;
    file.SaveTextLater("{\"n\": 1}", reports.For("one", &first));
    first.WaitUntilReached();
    file.SaveTextLater("{\"n\": 2}", reports.For("two", &second));
    auto waited = std::async(std::launch::async, [&] { c.wait(file); });
    first.Open();
    // The second save is written and being reported: the wait is not over yet.
    EXPECT_EQ(waited.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout) << c.name;
    second.Open();
    waited.get();
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"one saved", "two saved"})) << c.name;
    EXPECT_EQ(eng::Files::ReadText(file.path()), c.expected) << c.name;
  }
}

TEST(SafeJsonFileWriterTest, TheEndOfTheFileObjectWritesTheWaitingSave) {
  testing_support::TempDir dir;
  Gate first;
  Reports reports;
  {
    eng::SafeJsonFile file(dir.path + "/world.json");
    file.SaveTextLater("{\"n\": 1}", reports.For("one", &first));
    first.WaitUntilReached();
    file.SaveTextLater("{\"n\": 2}", reports.For("two"));
    first.Open();
  }
  EXPECT_EQ(eng::Files::ReadText(dir.path + "/world.json"), "{\"n\": 2}");
  EXPECT_EQ(reports.lines, (std::vector<std::string>{"one saved", "two saved"}));
}

}  // namespace
