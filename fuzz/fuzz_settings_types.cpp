// Settings values of the wrong type: every key the game keeps, found by
// playing once, is given a value of a type (and content) the input chooses.
// Each input byte pair is (key, type); the value follows as 4 bytes (int,
// float bits) or a length byte and text.
#include <bit>
#include <cstring>
#include <vector>

#include "fuzz/FuzzGame.h"

namespace {
std::vector<std::string> g_keys;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  const std::string dir = fuzz::Folder("settings-keys");
  fuzz::StartGame(dir, nullptr, nullptr, 60);
  eng::SettingsStore store;
  store.Open(dir + "/settings.db");
  for (const auto& [key, value] : store.All()) g_keys.push_back(key);
  store.Close();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::fprintf(stderr, "fuzz: %zu settings keys\n", g_keys.size());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = fuzz::Folder("settings");
  if (g_keys.empty()) return 0;
  auto fill = [&](eng::SettingsStore& s) {
    size_t at = 0;
    while (at + 2 <= size) {
      const std::string& key = g_keys[data[at] % g_keys.size()];
      const uint8_t type = data[at + 1] % 3;
      at += 2;
      if (type < 2) {
        uint32_t bits = 0;
        std::memcpy(&bits, data + at, std::min<size_t>(4, size - at));
        at += 4;
        if (type == 0) s.SetInt(key, static_cast<int32_t>(bits));
        else s.SetFloat(key, std::bit_cast<float>(bits));
      } else {
        size_t n = at < size ? data[at++] : 0;
        n = std::min(n, size - std::min(at, size));
        s.SetString(key, std::string(reinterpret_cast<const char*>(data + std::min(at, size)), n));
        at += n;
      }
    }
  };
  fuzz::StartGame(dir, fill, nullptr);
  fuzz::ForgetLog();
  return 0;
}
