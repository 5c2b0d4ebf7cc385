/*
 * Checks generated audio by measuring its samples instead of listening to it. Two helpers do the
 * measuring: one finds the loudest sample, the other tells how alike two waveforms are. With them
 * the tests require effects to be short, repeatable and distinct, and the tune to be quiet and to
 * loop smoothly. The last test reads the bytes of a WAV image back against the samples it was made
 * from.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "desktop/SoundSynth.h"

namespace {

using desktop::kSynthSampleRate;

int Peak(const std::vector<int16_t>& s) {
  int p = 0;
  // In int, -32768 becomes 32768, a value int16_t cannot hold.
  for (int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
  return p;
}

// Normalised correlation of the overlapping part: 1 for the same waveform.
double Similarity(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
  size_t n = std::min(a.size(), b.size());
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < n; ++i) {
    ab += static_cast<double>(a[i]) * b[i];
    aa += static_cast<double>(a[i]) * a[i];
    bb += static_cast<double>(b[i]) * b[i];
  }
  // Dividing by both energies cancels loudness, so a louder copy of a sound still scores 1. A
  // silent or empty input would divide by zero; it scores 1 instead and so fails the distinctness
  // check.
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 1.0;
}

TEST(SoundSynthTest, EveryNameGetsItsOwnShortSound) {
  std::vector<std::string> names = desktop::KnownSoundNames();
  names.push_back("SomethingNew");  // a name the table does not know still sounds
  std::vector<std::vector<int16_t>> sounds;
  for (const auto& name : names) {
    auto s = desktop::SynthesiseSound(name);
    SCOPED_TRACE(name);
    ASSERT_FALSE(s.empty());
    EXPECT_LT(s.size(), static_cast<size_t>(kSynthSampleRate)) << "under a second";
    EXPECT_NEAR(Peak(s), 16384, 200) << "peaks near half of full scale";
    EXPECT_LT(std::abs(s.back()), 200) << "ends faded out, no click";
    EXPECT_EQ(s, desktop::SynthesiseSound(name)) << "the same name gives the same sound";
    sounds.push_back(std::move(s));
  }
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t j = i + 1; j < names.size(); ++j) {
      // Each pair is compared once, from the first sample and over the shorter length, so a sound
      // that is merely a cut-off copy of another is caught too.
      EXPECT_LT(Similarity(sounds[i], sounds[j]), 0.95) << names[i] << " sounds like " << names[j];
    }
}

TEST(SoundSynthTest, TheTuneIsQuietAndLoopsWithoutAClick) {
  auto tune = desktop::SynthesiseTune();
  ASSERT_GT(tune.size(), static_cast<size_t>(2 * kSynthSampleRate)) << "long enough not to nag";
  int peak = Peak(tune);
  EXPECT_LE(peak, 3400);
  EXPECT_GE(peak, 1500);
  // The jump from the last sample back to the first is no bigger than a step inside the tune.
  int maxStep = 0;
  // The largest step inside the tune is the yardstick for the wrap: a jump no bigger than that
  // does not stand out.
  for (size_t i = 1; i < tune.size(); ++i) maxStep = std::max(maxStep, std::abs(tune[i] - tune[i - 1]));
  EXPECT_LE(std::abs(tune.back() - tune.front()), maxStep);
  EXPECT_LT(std::abs(tune.front()), 50);
  EXPECT_LT(std::abs(tune.back()), 50);
}

TEST(SoundSynthTest, WavCarriesTheSamples) {
  std::vector<int16_t> samples = {0, 1000, -1000, 32767, -32768};
  auto wav = desktop::MakeWav(samples, 22050);
  // A 44-byte header plus five samples of two bytes makes 54 bytes.
  ASSERT_EQ(wav.size(), 44u + samples.size() * 2);
  EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
  EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVE", 4), 0);
  // Reads four bytes, lowest first. The top byte is made unsigned before the shift, since 0x80 or
  // more shifted by 24 does not fit an int.
  auto u32 = [&](size_t at) { return wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 | static_cast<uint32_t>(wav[at + 3]) << 24; };
  // The RIFF size leaves out its own first 8 bytes: 54 - 8 = 46. The data size at offset 40 is 10.
  EXPECT_EQ(u32(4), wav.size() - 8);
  EXPECT_EQ(u32(24), 22050u);
  EXPECT_EQ(u32(40), samples.size() * 2);
  int16_t last;
  std::memcpy(&last, wav.data() + wav.size() - 2, 2);
  EXPECT_EQ(last, -32768);
}

}  // namespace
