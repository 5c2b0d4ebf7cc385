// The price book, read at start-up.
#include "fuzz/FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The comma expression silences the console log before the first game starts, and the static
  // runs it once per process, not per input.
  static const std::string dir = (fuzz::Quiet(), fuzz::Folder("price"));
  const std::string text = fuzz::Text(data, size);
  fuzz::StartGame(dir, nullptr, [&](const std::string& d) {
    eng::Files::WriteAtomic(d + "/" + game::AllItemsPriceHandler::SaveFileName, text);
  });
  fuzz::ForgetLog();
  return 0;
}
