// The delivery queue's text, kept in the settings store and resumed at start-up.
#include "fuzz/FuzzGame.h"
#include "game/ordering/OrderManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = (fuzz::Quiet(), fuzz::Folder("delivery"));
  const std::string text = fuzz::Text(data, size);
  fuzz::StartGame(dir, [&](eng::SettingsStore& s) { s.SetString(game::OrderManager::OrderQueueKey, text); }, nullptr);
  fuzz::ForgetLog();
  return 0;
}
