/*
 * Runs the SDL audio backend with no sound hardware and judges it by the samples it writes. A
 * helper points SDL's disk driver at a file through environment variables, opens the backend, lets
 * a callback play something, then reads the file back for its loudest sample. The tests compare
 * that peak with ranges for silence, an effect, music and a muted channel.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "desktop/SdlAudioBackend.h"
#include "engine/Log.h"
#include "support/TestWorld.h"

namespace {

using desktop::SdlAudioBackend;

// The loudest sample SDL's "disk" driver wrote while the backend ran for ms.
int LoudestWritten(const std::string& file, int ms, const std::function<void(SdlAudioBackend&)>& play) {
  // SDL reads these when audio is opened, so they have to be set before Open.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "5", 1);
  {
    // The backend lives only in this block, so it is gone before the file is read back below.
    auto backend = SdlAudioBackend::Open();
    if (!backend) return -1;
    EXPECT_EQ(backend->driver(), "disk");
    play(*backend);
    SDL_Delay(static_cast<Uint32>(ms));
  }
  unsetenv("SDL_AUDIODRIVER");
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int peak = 0;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    // Joins two bytes, low one first: 00 40 gives 0x4000, or 16384. Without the uint8_t casts a
    // low byte of 0x80 or more would sign-extend and overwrite the high byte.
    int16_t s = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  }
  // An empty or absent file gives -1, which keeps "nothing was written" apart from a peak of 0,
  // true silence.
  return bytes.empty() ? -1 : peak;
}

TEST(SdlAudioBackendTest, WithoutADeviceTheGameRunsSilentAfterOneLine) {
  eng::Log::SetConsoleEnabled(false);
  eng::Log::ClearCaptured();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // SDL itself accepts the dummy driver, yet Open has to treat it as having no device and return
  // null.
  EXPECT_EQ(SdlAudioBackend::Open(), nullptr);
  unsetenv("SDL_AUDIODRIVER");
  auto lines = eng::Log::Captured();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "No sound device; the game runs silent.");
}

TEST(SdlAudioBackendTest, SoundsAreLoudAndTheTuneIsQuiet) {
  testing_support::TempDir dir;
  // The run that plays nothing also finds out whether the disk driver works at all.
  int silence = LoudestWritten(dir.path + "/silence.raw", 150, [](SdlAudioBackend&) {});
  if (silence < 0) GTEST_SKIP() << "SDL's disk audio driver is not available";
  EXPECT_EQ(silence, 0);
  int effect = LoudestWritten(dir.path + "/effect.raw", 300, [](SdlAudioBackend& b) { b.Play("BoxPick"); });
  EXPECT_GT(effect, 12000);
  int tune = LoudestWritten(dir.path + "/tune.raw", 500, [](SdlAudioBackend& b) { b.PlayMusic("Music"); });
  EXPECT_GT(tune, 800);
  EXPECT_LT(tune, 4500);
  int muted = LoudestWritten(dir.path + "/muted.raw", 300, [](SdlAudioBackend& b) {
    b.SetVolume(eng::AudioChannel::Sound, 0.0f);
    b.Play("BoxPick");
  });
  EXPECT_EQ(muted, 0);
}

}  // namespace
