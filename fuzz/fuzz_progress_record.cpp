// The signed progress record, read and verified at start-up.
#include "fuzz/FuzzGame.h"
#include "game/world/SaveSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = (fuzz::Quiet(), fuzz::Folder("progress"));
  const std::string text = fuzz::Text(data, size);
  fuzz::StartGame(dir, nullptr, [&](const std::string& d) {
    eng::Files::WriteAtomic(d + "/" + game::SaveSystem::SaveFileName, text);
  });
  fuzz::ForgetLog();
  return 0;
}
