// The saved checkout line, read at start-up into queued customers.
#include "fuzz/FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = (fuzz::Quiet(), fuzz::Folder("queue"));
  const std::string text = fuzz::Text(data, size);
  fuzz::StartGame(dir, nullptr, [&](const std::string& d) {
    // The spawn manager's save is valid and holds empty lists, so the input's bytes reach the game
    // through the customers' file alone.
    eng::Files::WriteAtomic(d + "/" + game::ObjectsSpawnManager::SaveFileName,
                            R"({"boxes": [], "furnitures": [], "cookAndServe": []})");
    eng::Files::WriteAtomic(d + "/" + game::CustomerManager::SaveFileName, text);
  });
  fuzz::ForgetLog();
  return 0;
}
