#pragma once
// Audio: where the game's named sounds and its music go. The engine only holds
// the interface; the desktop client installs a backend that reaches a sound
// device, tests install a recording one, and headless runs keep the silent
// default. There is one audio device per process, so the installed backend is
// process-wide, like the device it stands for.
//   Play(name)       a short one-shot effect; several may overlap
//   PlayMusic(name)  the music track from its start, looping, replacing any other
//   SetVolume        0..1 per channel (effects, music); out-of-range values clamp
#include <memory>
#include <string>
#include <vector>

namespace eng {

enum class AudioChannel { Sound, Music };

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Play(const std::string& name) = 0;
  // Stops every effect that is still sounding (not the music).
  virtual void StopSounds() = 0;
  virtual void PlayMusic(const std::string& name) = 0;
  virtual void StopMusic() = 0;
  virtual void SetVolume(AudioChannel channel, float volume) = 0;
};

// Plays nothing: the backend when there is no sound device.
class NullAudioBackend : public AudioBackend {
 public:
  void Play(const std::string&) override {}
  void StopSounds() override {}
  void PlayMusic(const std::string&) override {}
  void StopMusic() override {}
  void SetVolume(AudioChannel, float) override {}
};

// Remembers every request in order, for tests.
class RecordingAudioBackend : public AudioBackend {
 public:
  enum class Kind { Play, StopSounds, PlayMusic, StopMusic, SetVolume };
  struct Event {
    Kind kind;
    std::string name;  // Play / PlayMusic
    AudioChannel channel = AudioChannel::Sound;  // SetVolume
    float volume = 0.0f;                         // SetVolume, clamped
  };

  void Play(const std::string& name) override;
  void StopSounds() override;
  void PlayMusic(const std::string& name) override;
  void StopMusic() override;
  void SetVolume(AudioChannel channel, float volume) override;

  const std::vector<Event>& events() const { return _events; }
  // Names passed to Play, in order.
  std::vector<std::string> played() const;
  // The music that would be sounding now (empty when stopped or never started).
  const std::string& music() const { return _music; }
  void Clear();

 private:
  std::vector<Event> _events;
  std::string _music;
};

namespace Audio {
// The installed backend (the silent one until something is installed).
AudioBackend& Backend();
// Installs a backend; null goes back to the silent one. Main thread only.
void SetBackend(std::shared_ptr<AudioBackend> backend);
// Volume clamping shared by every backend: NaN counts as silence.
float ClampVolume(float volume);
}  // namespace Audio

}  // namespace eng
