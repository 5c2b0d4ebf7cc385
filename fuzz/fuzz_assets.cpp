// The catalogue and layout assets: the first input byte picks one of the
// game's JSON assets, the rest replaces it in a copy of the assets folder,
// and the game starts from that copy.
#include <algorithm>
#include <vector>

#include "fuzz/FuzzGame.h"

namespace {
std::string g_assets;
std::vector<std::string> g_names;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  const std::string original = eng::Resources::AssetsDir();
  g_assets = fuzz::Folder("assets");
  std::error_code ec;
  std::filesystem::remove_all(g_assets, ec);
  std::filesystem::copy(original, g_assets, std::filesystem::copy_options::recursive, ec);
  for (const auto& entry : std::filesystem::directory_iterator(g_assets, ec))
    if (entry.path().extension() == ".json") g_names.push_back(entry.path().filename().string());
  std::sort(g_names.begin(), g_names.end());
  eng::Resources::SetAssetsDir(g_assets);
  std::fprintf(stderr, "fuzz: %zu assets\n", g_names.size());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = fuzz::Folder("assets-data");
  if (size == 0 || g_names.empty()) return 0;
  const std::string path = g_assets + "/" + g_names[data[0] % g_names.size()];
  const auto good = eng::Files::ReadText(path);
  eng::Files::WriteAtomic(path, fuzz::Text(data + 1, size - 1));
  fuzz::StartGame(dir, nullptr, [](const std::string& d) {
    eng::Files::WriteAtomic(d + "/" + game::ObjectsSpawnManager::SaveFileName,
                            R"({"boxes": [], "furnitures": [], "cookAndServe": []})");
  });
  if (good) eng::Files::WriteAtomic(path, *good);
  fuzz::ForgetLog();
  return 0;
}
