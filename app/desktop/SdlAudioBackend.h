#pragma once
// SdlAudioBackend: the game's sounds through SDL2_mixer. Every known sound and
// the tune are synthesised when the device opens; a name met later is made on
// first use. Channel 0 is kept for the music, the others mix the effects.
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace desktop {

class SdlAudioBackend : public eng::AudioBackend {
 public:
  // Opens the sound device. With none (or SDL's dummy driver) it logs one line
  // and returns null: the caller keeps the silent backend.
  static std::shared_ptr<SdlAudioBackend> Open();
  ~SdlAudioBackend() override;

  void Play(const std::string& name) override;
  void StopSounds() override;
  void PlayMusic(const std::string& name) override;
  void StopMusic() override;
  void SetVolume(eng::AudioChannel channel, float volume) override;

  // The driver in use ("pulseaudio", "alsa", "disk", ...).
  const std::string& driver() const { return _driver; }

 private:
  SdlAudioBackend() = default;
  Mix_Chunk* Chunk(const std::string& name);
  static Mix_Chunk* Load(const std::vector<int16_t>& samples);

  std::string _driver;
  std::map<std::string, Mix_Chunk*> _sounds;
  Mix_Chunk* _tune = nullptr;
  float _soundVolume = 1.0f, _musicVolume = 1.0f;
};

}  // namespace desktop
