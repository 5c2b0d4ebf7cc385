#pragma once
// SoundSynth: the game ships no audio files, so every sound is made at start
// from its name: a few notes of a simple waveform with a plucked envelope.
// A name's family picks its character (clicks for buttons and keys, bright
// pings for coins, noise sweeps for throws, rising or falling voices for
// customer reactions, arpeggios for level-up and day end); the name's hash
// varies pitch and timing, so two names never share a sound. Deterministic:
// the same name gives the same samples. Mono, signed 16-bit.
#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

constexpr int kSynthSampleRate = 44100;

// Every sound name the game plays, made ready at start.
const std::vector<std::string>& KnownSoundNames();

// A short sound (under a second) that peaks near half of full scale.
std::vector<int16_t> SynthesiseSound(const std::string& name, int sampleRate = kSynthSampleRate);
// A quiet tune (peak about a tenth of full scale) that loops without a click:
// a whole number of bars, silent at both ends.
std::vector<int16_t> SynthesiseTune(int sampleRate = kSynthSampleRate);
// A RIFF/WAVE file of the samples, for handing to a decoder.
std::vector<uint8_t> MakeWav(const std::vector<int16_t>& samples, int sampleRate = kSynthSampleRate);

}  // namespace desktop
