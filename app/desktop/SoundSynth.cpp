/*
 * Turns a sound name into 16-bit mono samples. The name picks a voice, a small set of numbers for
 * pitch, notes, envelope and waveform; its notes are added into a float buffer, which is then
 * scaled to a fixed peak. The tune goes through the same scaling but takes its notes from fixed
 * tables. A separate step puts a WAV header in front of the samples.
 */
#include "desktop/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

constexpr float kTwoPi = 6.2831853f;

uint32_t Fnv1a(const std::string& s) {
  uint32_t h = 2166136261u;
  // Reading the bytes as unsigned char keeps those above 127 from being sign-extended into the
  // hash. The multiplication is meant to wrap at 32 bits.
  for (unsigned char c : s) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

// Matches anywhere in the name and minds case: "BoxOpening" contains "Opening", "CashTrayOpen"
// does not.
bool Has(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

enum class Wave { Sine, Triangle, Square, Noise };

struct Voice {
  float frequency = 440.0f;   // of the first note, Hz
  int notes = 1;
  float step = 0.0f;          // semitones from one note to the next
  float noteSeconds = 0.12f;
  float decay = 18.0f;        // per second, of each note's envelope
  float glide = 0.0f;         // octaves per second within a note
  Wave wave = Wave::Sine;
  float noise = 0.0f;         // share of noise mixed in
};

// The character of a name's family; the hash then nudges it.
Voice VoiceFor(const std::string& name) {
  uint32_t h = Fnv1a(name);
  // Takes `bits` bits of the hash from position `shift`. The fields used below don't overlap: 0-2
  // pitch, 3-5 length, 6-7 waveform, 8-9 click length.
  auto pick = [&](int bits, int shift) { return static_cast<int>((h >> shift) & ((1u << bits) - 1)); };
  Voice v;
  // A pentatonic degree, so every pitch sits well with the tune.
  const float degrees[] = {0, 2, 4, 7, 9, 12, 14, 16};
  // Index 5 is 12 semitones, an octave up: 660 Hz.
  v.frequency = 330.0f * std::pow(2.0f, degrees[pick(3, 0)] / 12.0f);
  v.noteSeconds = 0.08f + 0.01f * static_cast<float>(pick(3, 3));
  // Values 0 to 3 fold to 0, 1, 2, 0, so Sine comes up twice as often and Noise is not chosen
  // here.
  v.wave = static_cast<Wave>(pick(2, 6) % 3);
  // From here on the blocks are not exclusive, and a later one overwrites what an earlier one set.
  // "CurrencyCoinTap" gets its decay of 60 here, then its pitch, two notes and sine wave from the
  // coin block, so reordering them changes sounds.
  if (Has(name, "Button") || Has(name, "Tap")) {
    v.noteSeconds = 0.035f + 0.005f * static_cast<float>(pick(2, 8));
    v.decay = 60.0f;
    v.frequency *= 2.0f;
    v.wave = Has(name, "POS") ? Wave::Square : Wave::Triangle;
    if (Has(name, "Note")) v.noise = 0.6f;  // paper
  }
  if (Has(name, "Coin")) {
    v.frequency = 1568.0f;
    v.notes = 2;
    v.step = 5.0f;
    v.noteSeconds = 0.07f;
    v.wave = Wave::Sine;
  }
  if (Has(name, "Throw") || Has(name, "Opening")) {
    v.wave = Wave::Noise;
    v.noise = 1.0f;
    v.noteSeconds = 0.22f;
    v.decay = 9.0f;
    v.glide = Has(name, "Trash") ? -2.0f : 1.5f;
  }
  if (Has(name, "Pick") || Has(name, "Placement")) {
    v.notes = 2;
    v.step = Has(name, "Pick") ? 7.0f : -5.0f;
    v.noteSeconds = 0.06f;
  }
  if (Has(name, "Reaction")) {
    v.frequency = Has(name, "Female") ? 520.0f : 260.0f;
    v.wave = Wave::Triangle;
    v.notes = 2;
    v.noteSeconds = 0.16f;
    v.decay = 6.0f;
    // A name with neither "Good" nor "Bad", such as "Reaction_Male_Normal", repeats its note at a
    // level pitch.
    v.step = Has(name, "Good") ? 4.0f : (Has(name, "Bad") ? -4.0f : 0.0f);
    v.glide = Has(name, "Good") ? 0.8f : (Has(name, "Bad") ? -0.8f : 0.0f);
  }
  if (Has(name, "LevelUp") || Has(name, "Delivered") || Has(name, "Alert")) {
    v.notes = Has(name, "LevelUp") ? 4 : 3;
    v.step = Has(name, "Alert") ? 0.0f : 4.0f;
    v.noteSeconds = Has(name, "Alert") ? 0.09f : 0.1f;
    v.wave = Has(name, "Alert") ? Wave::Square : Wave::Sine;
  }
  if (Has(name, "DayEnd") || Has(name, "OpenClose")) {
    v.notes = 3;
    v.step = Has(name, "DayEnd") ? -3.0f : 5.0f;
    v.noteSeconds = 0.14f;
    v.decay = 8.0f;
  }
  if (Has(name, "Scan")) {
    v.frequency = 1760.0f;
    v.wave = Wave::Square;
    v.noteSeconds = 0.07f;
    v.decay = 20.0f;
  }
  if (Has(name, "Enter")) {
    v.notes = 2;
    v.step = -4.0f;
    v.frequency = 988.0f;
    v.noteSeconds = 0.2f;
    v.decay = 7.0f;
  }
  if (Has(name, "CashTray")) {
    v.wave = Wave::Noise;
    v.noise = 0.7f;
    v.notes = 2;
    v.step = 12.0f;
    v.noteSeconds = 0.09f;
  }
  return v;
}

float Oscillator(Wave w, float phase, uint32_t& rng) {
  // Phase counts cycles, not radians, and just its fraction matters. The triangle goes from 1 at t
  // = 0 through 0 at 0.25 to -1 at 0.5.
  float t = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine:
      return std::sin(kTwoPi * t);
    case Wave::Triangle:
      return 4.0f * std::abs(t - 0.5f) - 1.0f;
    case Wave::Square:
      return 0.6f * (t < 0.5f ? 1.0f : -1.0f);  // softer: squares are loud
    case Wave::Noise:
      break;
  }
  rng = rng * 1664525u + 1013904223u;
  // The upper 24 bits are used because the low bits of such a generator repeat quickly. Dividing
  // by 2^23 and subtracting 1 gives a value from -1 up to just below 1.
  return static_cast<float>(rng >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

std::vector<int16_t> ToPcm(const std::vector<float>& s, float peak) {
  float max = 0.0f;
  for (float v : s) max = std::max(max, std::abs(v));
  // Scales the loudest sample to `peak`, which must not exceed 1 or the cast to 16 bits overflows.
  // An all-zero buffer gets a factor of 0 instead of a division by zero.
  float k = max > 0.0f ? peak / max : 0.0f;
  std::vector<int16_t> out(s.size());
  for (size_t i = 0; i < s.size(); ++i) out[i] = static_cast<int16_t>(std::lround(s[i] * k * 32767.0f));
  return out;
}

}  // namespace

const std::vector<std::string>& KnownSoundNames() {
  static const std::vector<std::string> names = {
      "Button", "BoxPick", "BoxThrow", "BoxOpening", "ItemPlacement", "TrashThrow", "CheckoutAlert",
      "ShopEnter", "Reaction_Male_Good", "Reaction_Female_Good", "Reaction_Male_Bad", "Reaction_Female_Bad",
      "Reaction_Male_Normal", "Reaction_Female_Normal", "ItemScan", "CashTrayOpen", "POSButtonTap",
      "CurrencyNoteTap", "CurrencyCoinTap", "OrderDelivered", "PriceSliderAdjustment", "LevelUp",
      "StoreOpenClose", "DayEnd",
  };
  return names;
}

std::vector<int16_t> SynthesiseSound(const std::string& name, int sampleRate) {
  Voice v = VoiceFor(name);
  float rate = static_cast<float>(sampleRate);
  int noteSamples = std::max(1, static_cast<int>(v.noteSeconds * rate));
  // Each note rings a little past the next one's start.
  int tail = static_cast<int>(0.06f * rate);
  // The last note starts at noteSamples * (notes - 1) and runs for noteSamples + tail, so it ends
  // exactly at the end of the buffer.
  std::vector<float> mix(static_cast<size_t>(noteSamples * v.notes + tail), 0.0f);
  // Shared by all notes and not reset between them, so a second note carries on the noise instead
  // of repeating it.
  uint32_t rng = Fnv1a(name) | 1u;
  for (int n = 0; n < v.notes; ++n) {
    // For the coin voice, 1568 Hz and a step of 5, the second note is about 2093 Hz.
    float f0 = v.frequency * std::pow(2.0f, v.step * static_cast<float>(n) / 12.0f);
    float phase = 0.0f;
    int length = noteSamples + tail;
    for (int i = 0; i < length; ++i) {
      float t = static_cast<float>(i) / rate;
      // A 4 ms rise and a 10 ms fall keep the note from starting or stopping with a jump, which
      // would be heard as a click.
      float attack = std::min(1.0f, t / 0.004f);
      float release = std::min(1.0f, static_cast<float>(length - i) / (0.01f * rate));
      float env = attack * release * std::exp(-v.decay * t);
      float f = f0 * std::pow(2.0f, v.glide * t);
      // Adding up the phase keeps the wave continuous while a glide changes f from sample to
      // sample.
      phase += f / rate;
      float tone = Oscillator(v.wave, phase, rng);
      float hiss = v.noise > 0.0f && v.wave != Wave::Noise ? Oscillator(Wave::Noise, 0.0f, rng) : 0.0f;
      // A noise share of 0.6 gives 0.4 tone and 0.6 hiss. For a Noise voice both terms are the
      // same value, so the share makes no difference.
      mix[static_cast<size_t>(n * noteSamples + i)] += env * ((1.0f - v.noise) * tone + v.noise * (v.wave == Wave::Noise ? tone : hiss));
    }
  }
  return ToPcm(mix, 0.5f);
}

std::vector<int16_t> SynthesiseTune(int sampleRate) {
  // Two bars of eighth notes at 96 beats a minute, over a soft bass; each note
  // fades out inside its own slot, so the loop point is silent.
  const float bpm = 96.0f;
  const int melody[] = {0, 4, 7, 9, 7, 4, 2, 4, 0, 2, 4, 7, 4, 2, 0, -3};
  const int bass[] = {-12, -12, -8, -8, -10, -10, -15, -15};
  float rate = static_cast<float>(sampleRate);
  // At 44100 Hz an eighth note is 0.3125 s, or 13781 samples after rounding.
  int slot = static_cast<int>(std::lround(60.0f / bpm / 2.0f * rate));
  std::vector<float> mix(static_cast<size_t>(slot * 16), 0.0f);
  auto addNote = [&](int start, int length, float frequency, float level) {
    for (int i = 0; i < length; ++i) {
      float t = static_cast<float>(i) / rate;
      float env = std::min(1.0f, t / 0.01f) * std::exp(-5.0f * t) * std::min(1.0f, static_cast<float>(length - i) / (0.02f * rate));
      mix[static_cast<size_t>(start + i)] += level * env * std::sin(kTwoPi * frequency * t);
    }
  };
  // Table entries are semitones from 523.25 Hz; -3 gives about 440 Hz.
  for (int n = 0; n < 16; ++n) addNote(n * slot, slot, 523.25f * std::pow(2.0f, melody[n] / 12.0f), 0.6f);
  // Eight bass notes of two slots each fill the same 16 slots as the melody, so no write passes
  // the end of mix.
  for (int n = 0; n < 8; ++n) addNote(n * 2 * slot, 2 * slot, 523.25f * std::pow(2.0f, bass[n] / 12.0f), 0.4f);
  return ToPcm(mix, 0.1f);
}

std::vector<uint8_t> MakeWav(const std::vector<int16_t>& samples, int sampleRate) {
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out(44 + data);
  size_t at = 0;
  auto put = [&](uint32_t v, int bytes) {
    // Writes the low byte first, as WAV requires, whatever the byte order of the machine.
    for (int i = 0; i < bytes; ++i) out[at++] = static_cast<uint8_t>(v >> (8 * i));
  };
  // The array of five is four letters and the terminating zero, which is not written.
  auto tag = [&](const char (&t)[5]) {
    for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(t[i]);
  };
  tag("RIFF");
  // The RIFF size leaves out its own 8 bytes of tag and length: 44 - 8 = 36.
  put(36 + data, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(static_cast<uint32_t>(sampleRate), 4);
  // Bytes per second, then bytes per sample frame, then bits per sample.
  put(static_cast<uint32_t>(sampleRate) * 2, 4);
  put(2, 2);
  put(16, 2);
  tag("data");
  put(data, 4);
  for (int16_t s : samples) put(static_cast<uint16_t>(s), 2);
  return out;
}

}  // namespace desktop
