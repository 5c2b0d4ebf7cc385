/*
 * Plays synthesised samples through SDL2_mixer. Opening the device fills a cache of chunks keyed
 * by name; playing looks the name up there and builds it on a miss. Effects take whichever free
 * channel the mixer gives, while the tune loops on a reserved one, so stopping or changing the
 * volume of one group leaves the other alone.
 */
#include "desktop/SdlAudioBackend.h"

#include <SDL.h>

#include <cmath>

#include "desktop/SoundSynth.h"
#include "engine/Log.h"

namespace desktop {

namespace {
constexpr int kMusicChannel = 0;
constexpr int kChannels = 16;
constexpr const char* kSilentLine = "No sound device; the game runs silent.";

int ToMixVolume(float v) { return static_cast<int>(std::lround(eng::Audio::ClampVolume(v) * MIX_MAX_VOLUME)); }
}  // namespace

std::shared_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    eng::Log::Warning(kSilentLine);
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  if (!driver || std::string(driver) == "dummy" ||
      Mix_OpenAudio(kSynthSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    // No object exists yet whose destructor would undo the subsystem start, so it is undone here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    eng::Log::Warning(kSilentLine);
    return nullptr;
  }
  std::shared_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  backend->_driver = driver;
  Mix_AllocateChannels(kChannels);
  // Play asks for any free channel with -1, and the mixer skips reserved ones, so an effect can't
  // cut off the tune.
  Mix_ReserveChannels(1);  // channel 0: the music
  for (const std::string& name : KnownSoundNames()) backend->Chunk(name);
  backend->_tune = Load(SynthesiseTune());
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  // Chunks are freed while the mixer is still open; the subsystem started in Open goes last.
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : _sounds)
    if (chunk) Mix_FreeChunk(chunk);
  if (_tune) Mix_FreeChunk(_tune);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::Load(const std::vector<int16_t>& samples) {
  // Through a WAV in memory, so the mixer converts to whatever the device took.
  std::vector<uint8_t> wav = MakeWav(samples);
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  // The 1 makes the mixer close rw itself. The samples are decoded during the call, so wav may die
  // on return.
  return rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
}

Mix_Chunk* SdlAudioBackend::Chunk(const std::string& name) {
  auto it = _sounds.find(name);
  if (it != _sounds.end()) return it->second;
  Mix_Chunk* chunk = Load(SynthesiseSound(name));
  // A failed load is stored as null too, so it isn't tried again; hence the null checks in Play
  // and the destructor.
  _sounds[name] = chunk;
  return chunk;
}

void SdlAudioBackend::Play(const std::string& name) {
  Mix_Chunk* chunk = Chunk(name);
  if (!chunk) return;
  int channel = Mix_PlayChannel(-1, chunk, 0);
  // The channel is known only once the sound has started, and may still carry another volume. With
  // no free channel the result is -1 and the sound is dropped.
  if (channel >= 0) Mix_Volume(channel, ToMixVolume(_soundVolume));
}

void SdlAudioBackend::StopSounds() {
  for (int c = 0; c < kChannels; ++c)
    if (c != kMusicChannel) Mix_HaltChannel(c);
}

void SdlAudioBackend::PlayMusic(const std::string&) {
  // One tune stands in for every music track.
  if (!_tune) return;
  Mix_HaltChannel(kMusicChannel);
  Mix_Volume(kMusicChannel, ToMixVolume(_musicVolume));
  Mix_PlayChannel(kMusicChannel, _tune, -1);
}

void SdlAudioBackend::StopMusic() { Mix_HaltChannel(kMusicChannel); }

void SdlAudioBackend::SetVolume(eng::AudioChannel channel, float volume) {
  if (channel == eng::AudioChannel::Music) {
    _musicVolume = eng::Audio::ClampVolume(volume);
    Mix_Volume(kMusicChannel, ToMixVolume(_musicVolume));
  } else {
    _soundVolume = eng::Audio::ClampVolume(volume);
    for (int c = 0; c < kChannels; ++c)
      if (c != kMusicChannel) Mix_Volume(c, ToMixVolume(_soundVolume));
  }
}

}  // namespace desktop
