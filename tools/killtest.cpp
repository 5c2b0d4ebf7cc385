// killtest: kills the real headless game with SIGKILL at random moments, over
// and over on one data folder, and after every kill checks that what is on
// disk is a whole save and that the game loads exactly that and plays on.
//
//   killtest --bin PATH [--kills N] [--seed S] [--dir DIR] [--max-ms MS] [--verbose]
//
// Each round:
//   1. A play run: with an auto-player in the binary (its --help names
//      --autoplay) `--headless --autoplay --fast`; otherwise a script that
//      takes money from the cheat panel, orders stock, opens the price panel,
//      calls customers and hits save points (pause, focus loss) again and
//      again. It is killed either after a
//      random delay (0 .. --max-ms) or, one round in four, by the game itself
//      at a kill point (SHOPKEEPER_KILL_AFTER_STEP: right after the world, the
//      checkout line or the money was written, on a random pass).
//   2. The files left behind are read as they are (a copy of the folder, so
//      nothing is repaired by reading): every JSON save parses in full, the
//      settings store and its last-good copy open as they are (not set aside,
//      not restored), and no file was ever kept aside as ".corrupt".
//   3. The counts of the last completed save point are taken from those files:
//        boxes      savefile.json "boxes"
//        items      the "noOfItems" of every box and every machine slot
//        customers  QueueState.json "customerInQueue"
//        orders     settings "OrderQueueData" "orders", and the boxes in them
//        coins      settings "TotalMoney"
//   4. A check run loads the folder, runs the frames of the loading scene and
//      writes the state dump, then quits; the same counts are read from the
//      dump ("world" boxes and machine slots, "customers" queue, "orders"
//      queue, "money") and must equal the files' counts: nothing lost or
//      doubled. An order delivered while loading (its timer ran out during
//      the time away) is accepted when exactly its boxes and items moved from
//      the queue to the floor. The check run must exit 0 with the main scene
//      loaded: the game continues. Its start has removed every temporary
//      file the killed game left half-written. A kill in the very first start,
//      before its world was written, leaves no save point: the restart builds
//      the starting shop and only the check run itself is judged.
//   5. With the play script nothing is ever used up (no box is emptied or
//      thrown away, no customer is served), so from one round to the next
//      the boxes and items on the floor and on order may only grow: a
//      delivery saved in one file but not the other would lose or double them.
// Prints one line per failed round and a summary; exits 1 on any failure.
// Its randomness comes from its own seeded generator, so a run repeats.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  std::string bin;
  std::string dir;
  int kills = 50;
  uint64_t seed = 1;
  int maxMs = 1500;
  bool verbose = false;
};

struct Counts {
  int64_t boxes = 0, items = 0, customers = 0, orders = 0, orderedBoxes = 0, orderedItems = 0;
  float coins = 0.0f;
  bool world = false;  // a world file was on disk: a save point had completed
  std::vector<std::pair<int64_t, int64_t>> orderSizes;  // boxes, items of each order, head first
  std::string Text() const {
    char line[256];
    std::snprintf(line, sizeof line, "boxes %lld, items %lld, customers %lld, orders %lld (%lld boxes), coins %.2f",
                  static_cast<long long>(boxes), static_cast<long long>(items), static_cast<long long>(customers),
                  static_cast<long long>(orders), static_cast<long long>(orderedBoxes), coins);
    return line;
  }
};

// Starts the game with args (and one extra environment entry); output to log.
pid_t Start(const std::string& bin, const std::vector<std::string>& args, const std::string& env,
            const std::string& log) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    dup2(fd, 1);
    dup2(fd, 2);
  }
  if (!env.empty()) putenv(const_cast<char*>(env.c_str()));
  std::vector<char*> argv{const_cast<char*>(bin.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(bin.c_str(), argv.data());
  _exit(127);
}

// Waits for the child; with a deadline, kills it then. Returns the wait status.
int Finish(pid_t pid, std::optional<std::chrono::steady_clock::time_point> killAt, bool& killedByUs) {
  killedByUs = false;
  int status = 0;
  while (true) {
    pid_t done = waitpid(pid, &status, killAt ? WNOHANG : 0);
    if (done == pid) return status;
    if (killAt && std::chrono::steady_clock::now() >= *killAt) {
      ::kill(pid, SIGKILL);
      killedByUs = true;
      waitpid(pid, &status, 0);
      return status;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

bool HelpMentions(const std::string& bin, const std::string& flag, const std::string& scratch) {
  const std::string log = scratch + "/help.txt";
  bool unused = false;
  Finish(Start(bin, {"--help"}, "", log), std::nullopt, unused);
  return eng::Files::ReadText(log).value_or("").find(flag) != std::string::npos;
}

int64_t ItemsOf(const eng::Json& record) {
  if (!record.is_object() || !record.contains("noOfItems") || !record["noOfItems"].is_number_integer()) return 0;
  return record["noOfItems"].get<int64_t>();
}

// A whole JSON object from the file, or an error text.
std::optional<eng::Json> ReadWhole(const std::string& path, std::string& error) {
  auto text = eng::Files::ReadText(path);
  if (!text) return std::nullopt;  // absent: nothing saved yet
  auto parsed = eng::ParseJson(*text);
  if (!parsed || !parsed->is_object()) error += path + " is not a whole JSON object; ";
  return parsed;
}

// Reads the saved files of a copy of the data folder: checks they are whole
// and counts the last completed save point.
bool ReadDisk(const std::string& copy, Counts& c, std::string& error) {
  for (const auto& entry : fs::directory_iterator(copy)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".corrupt") != std::string::npos) error += "a file was kept aside: " + name + "; ";
    if (entry.path().extension() == ".json" || name.ends_with(".json.bak")) ReadWhole(entry.path().string(), error);
  }
  if (auto world = ReadWhole(copy + "/savefile.json", error); world && world->is_object()) {
    c.world = true;
    for (const auto& box : (*world)["boxes"]) {
      ++c.boxes;
      c.items += ItemsOf(box["itemProperties"]);
    }
    for (const auto& machine : (*world)["cookAndServe"])
      for (const auto& slot : machine["itemProperties"]) c.items += ItemsOf(slot);
  }
  if (auto queue = ReadWhole(copy + "/QueueState.json", error); queue && queue->is_object())
    c.customers = static_cast<int64_t>((*queue)["customerInQueue"].size());

  for (const std::string db : {"settings.db", "settings.db.bak"}) {
    if (!eng::Files::Exists(copy + "/" + db)) continue;
    eng::SettingsStore store;
    store.Open(copy + "/" + db);
    auto outcome = store.openOutcome();
    if (outcome != eng::SettingsStore::OpenOutcome::Opened) {
      error += db + " did not open as it is (outcome " + std::to_string(static_cast<int>(outcome)) + "); ";
      continue;
    }
    if (db != "settings.db") continue;
    c.coins = store.GetFloat("TotalMoney");
    const std::string queueText = store.GetString("OrderQueueData");
    if (!queueText.empty()) {
      auto orders = eng::ParseJson(queueText);
      if (!orders || !orders->is_object()) {
        error += "the delivery queue text is not whole; ";
      } else {
        for (const auto& order : (*orders)["orders"]) {
          int64_t boxes = 0, items = 0;
          for (const auto& item : order["items"]) {
            ++boxes;
            items += ItemsOf(item);
          }
          c.orderSizes.push_back({boxes, items});
          ++c.orders;
          c.orderedBoxes += boxes;
          c.orderedItems += items;
        }
      }
    }
    store.Close();
  }
  return error.empty();
}

bool ReadDump(const std::string& path, Counts& c, std::string& error) {
  auto dump = eng::ParseJson(eng::Files::ReadText(path).value_or(""));
  if (!dump || !dump->is_object() || !dump->contains("world")) {
    error += "no state dump with the loaded world; ";
    return false;
  }
  const eng::Json& d = *dump;
  for (const auto& box : d["world"]["boxes"]) {
    ++c.boxes;
    c.items += ItemsOf(box["item"]);
  }
  for (const auto& machine : d["world"]["machines"])
    for (const auto& slot : machine["slots"]) c.items += ItemsOf(slot);
  c.customers = static_cast<int64_t>(d["customers"]["queue"].size());
  for (const auto& order : d["orders"]["queue"]) {
    ++c.orders;
    c.orderedBoxes += static_cast<int64_t>(order.size());
  }
  c.coins = d["money"].is_number() ? d["money"].get<float>() : NAN;
  for (const auto& line : d["log"]) {
    const std::string text = line.value("text", "");
    for (const char* bad : {"could not be loaded", "was not loaded", "kept aside", "cannot be written", "corrupt"})
      if (text.find(bad) != std::string::npos) error += "the loading game logged: " + text + "; ";
  }
  return error.empty();
}

// The loaded counts equal the saved ones; orders delivered while loading move
// their boxes and items from the queue to the floor, nothing else.
std::string Compare(const Counts& saved, const Counts& loaded) {
  std::string error;
  if (saved.customers != loaded.customers) error += "customers differ; ";
  if (std::memcmp(&saved.coins, &loaded.coins, sizeof(float)) != 0) error += "coins differ; ";
  const int64_t delivered = saved.orders - loaded.orders;
  if (delivered < 0 || delivered > static_cast<int64_t>(saved.orderSizes.size())) {
    error += "orders differ; ";
    return error;
  }
  int64_t movedBoxes = 0, movedItems = 0;
  for (int64_t i = 0; i < delivered; ++i) {
    movedBoxes += saved.orderSizes[static_cast<size_t>(i)].first;
    movedItems += saved.orderSizes[static_cast<size_t>(i)].second;
  }
  if (loaded.boxes != saved.boxes + movedBoxes) error += "boxes differ; ";
  if (loaded.items != saved.items + movedItems) error += "items differ; ";
  if (loaded.orderedBoxes != saved.orderedBoxes - movedBoxes) error += "boxes on order differ; ";
  return error;
}

const char* const kPlayScript =
    "frames 6\n"
    "press OpenCheats\n"
    "press CheatAddMoney\n"
    "press CheatAddCustomer\n"
    "press CloseCheats\n"
    "move-to 3.0 -2.4\n"
    "look-at OrderCounter#0\n"
    "tap\n"
    "wait 0.5\n"
    "press AddToCart_Fries\n"
    "press BuyButton\n"
    "press CloseInventory\n"
    "spawn-customer\n"
    "pause\n"
    "resume\n"
    "move-to -3.0 2.0\n"
    "look-at Rack#0/tag0\n"
    "tap\n"
    "press PriceUp\n"
    "press PriceOk\n"
    "wait 1\n"
    "focus-lost\n"
    "focus-gained\n"
    "spawn-customer\n"
    "press SpeedUpButton\n"
    "wait 2\n"
    "pause\n"
    "resume\n"
    "move-to 3.0 -2.4\n"
    "look-at OrderCounter#0\n"
    "tap\n"
    "wait 0.5\n"
    "press AddToCart_Nuggets\n"
    "press Plus_Nuggets\n"
    "press BuyButton\n"
    "press CloseInventory\n"
    "wait 3\n"
    "pause\n"
    "resume\n"
    "spawn-customer\n"
    "wait 5\n"
    "focus-lost\n"
    "focus-gained\n"
    "wait 10\n"
    "pause\n"
    "resume\n";

const char* const kKillSteps[] = {"save-world", "save-queue", "save-money"};

int Usage() {
  std::fprintf(stderr,
               "usage: killtest --bin PATH [--kills N] [--seed S] [--dir DIR] [--max-ms MS] [--verbose]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--bin") o.bin = next();
    else if (a == "--kills") o.kills = std::atoi(next().c_str());
    else if (a == "--seed") o.seed = std::strtoull(next().c_str(), nullptr, 10);
    else if (a == "--dir") o.dir = next();
    else if (a == "--max-ms") o.maxMs = std::atoi(next().c_str());
    else if (a == "--verbose") o.verbose = true;
    else return Usage();
  }
  if (o.bin.empty() || o.kills < 1 || o.maxMs < 1) return Usage();
  eng::Log::SetConsoleEnabled(false);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const bool ownDir = o.dir.empty();
  if (ownDir) o.dir = (fs::temp_directory_path() / ("shopkeeper-killtest-" + std::to_string(getpid()))).string();
  const std::string data = o.dir + "/data", copy = o.dir + "/copy", scratch = o.dir + "/scratch";
  std::error_code ec;
  fs::remove_all(o.dir, ec);
  fs::create_directories(scratch);
  eng::Files::WriteAtomic(scratch + "/play.txt", kPlayScript);
  const std::string dumpFile = scratch + "/dump.json";
  eng::Files::WriteAtomic(scratch + "/check.txt", "frames 6\ndump " + dumpFile + "\n");

  const bool autoplay = HelpMentions(o.bin, "--autoplay", scratch);
  std::mt19937_64 random(o.seed);
  const std::vector<std::string> pastTutorial{"--set", "CurrentTutorialIndex=int:19", "--set",
                                              "IsTutorialCompleted=int:1"};
  int failures = 0, byTimer = 0, byKillPoint = 0, endedFirst = 0, delivered = 0;
  Counts first, last;
  const auto started = std::chrono::steady_clock::now();

  for (int round = 1; round <= o.kills; ++round) {
    // 1. Play and kill.
    std::vector<std::string> args{"--headless", "--data-dir", data, "--seed", std::to_string(random() % 1000000)};
    if (autoplay) {
      args.insert(args.end(), {"--autoplay", "--fast", "--days", "1000"});
    } else {
      args.insert(args.end(), {"--script", scratch + "/play.txt", "--seconds", "1000000", "--cheats"});
      args.insert(args.end(), pastTutorial.begin(), pastTutorial.end());
    }
    std::string env;
    std::optional<std::chrono::steady_clock::time_point> killAt;
    if (random() % 4 == 0) {
      env = std::string("SHOPKEEPER_KILL_AFTER_STEP=") + kKillSteps[random() % std::size(kKillSteps)] + "@" +
            std::to_string(1 + random() % 4);
    }
    const int delayMs = static_cast<int>(random() % static_cast<uint64_t>(o.maxMs));
    // A kill point that is not reached in time is overtaken by the timer.
    killAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(env.empty() ? delayMs : o.maxMs * 4);
    bool killedByUs = false;
    int status = Finish(Start(o.bin, args, env, scratch + "/play.log"), killAt, killedByUs);
    const bool killedItself = !killedByUs && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (killedByUs) ++byTimer;
    else if (killedItself) ++byKillPoint;
    else ++endedFirst;

    // 2, 3. The files as the kill left them.
    fs::remove_all(copy, ec);
    fs::copy(data, copy, fs::copy_options::recursive, ec);
    std::string error;
    Counts saved;
    if (ec) error += "the data folder could not be copied; ";
    else ReadDisk(copy, saved, error);

    // 4. The game loads them and carries on.
    bool unused = false;
    fs::remove(dumpFile, ec);
    std::vector<std::string> check{"--headless", "--data-dir", data, "--script", scratch + "/check.txt"};
    check.insert(check.end(), pastTutorial.begin(), pastTutorial.end());
    int checkStatus = Finish(Start(o.bin, check, "", scratch + "/check.log"), std::nullopt, unused);
    if (!WIFEXITED(checkStatus) || WEXITSTATUS(checkStatus) != 0) error += "the restarted game did not exit cleanly; ";
    Counts loaded;
    // Killed in the first start before its world was written: the restart
    // builds the starting shop (no save point to compare with).
    if (ReadDump(dumpFile, loaded, error) && saved.world) error += Compare(saved, loaded);
    // The restart removes what the killed game left half-written.
    for (const auto& entry : fs::directory_iterator(data, ec)) {
      const std::string name = entry.path().filename().string();
      if (name.find(".tmp.") != std::string::npos || name.find(".new.") != std::string::npos)
        error += "a temporary file was left after the restart: " + name + "; ";
    }
    if (loaded.orders < saved.orders) ++delivered;
    if (!autoplay && last.world && error.empty()) {
      if (saved.boxes + saved.orderedBoxes < last.boxes + last.orderedBoxes)
        error += "boxes were lost since the last round; ";
      if (saved.items + saved.orderedItems < last.items + last.orderedItems)
        error += "items were lost since the last round; ";
    }
    if (round == 1) first = saved;
    if (error.empty()) last = saved;

    if (!error.empty()) {
      ++failures;
      std::printf("round %d (%s): %s\n  saved:  %s\n  loaded: %s\n", round,
                  killedByUs ? ("killed after " + std::to_string(delayMs) + " ms").c_str()
                             : (killedItself ? env.c_str() : "ended before the kill"),
                  error.c_str(), saved.Text().c_str(), loaded.Text().c_str());
      fs::copy(copy, o.dir + "/failed-" + std::to_string(round), fs::copy_options::recursive, ec);
    } else if (o.verbose) {
      std::printf("round %d: %s\n", round, loaded.Text().c_str());
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("killtest: %d kills (%d at random moments, %d at save kill points, %d runs ended first), "
              "%d orders delivered while loading, %d failures, %.1f s, %s\n",
              o.kills, byTimer, byKillPoint, endedFirst, delivered, failures, seconds,
              autoplay ? "auto-player" : "play script");
  std::printf("killtest: first save point %s\nkilltest: last good save point %s\n", first.Text().c_str(),
              last.Text().c_str());
  if (ownDir && failures == 0) fs::remove_all(o.dir, ec);
  else std::printf("killtest: files kept in %s\n", o.dir.c_str());
  return failures == 0 ? 0 : 1;
}
