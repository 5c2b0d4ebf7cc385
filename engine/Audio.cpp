/*
 * Keeps the process-wide audio backend and implements the recording one. The backend starts as the
 * silent one and is never null, so callers can use the returned reference without a check.
 */
#include "engine/Audio.h"

#include <cmath>

namespace eng {

void RecordingAudioBackend::Play(const std::string& name) { _events.push_back({Kind::Play, name}); }

void RecordingAudioBackend::StopSounds() { _events.push_back({Kind::StopSounds, {}}); }

void RecordingAudioBackend::PlayMusic(const std::string& name) {
  _events.push_back({Kind::PlayMusic, name});
  // Tracks the current track beside the log, so music() needs no replay of the events.
  _music = name;
}

void RecordingAudioBackend::StopMusic() {
  _events.push_back({Kind::StopMusic, {}});
  _music.clear();
}

void RecordingAudioBackend::SetVolume(AudioChannel channel, float volume) {
  _events.push_back({Kind::SetVolume, {}, channel, Audio::ClampVolume(volume)});
}

std::vector<std::string> RecordingAudioBackend::played() const {
  std::vector<std::string> out;
  for (const auto& e : _events)
    if (e.kind == Kind::Play) out.push_back(e.name);
  return out;
}

void RecordingAudioBackend::Clear() {
  _events.clear();
  _music.clear();
}

namespace Audio {
namespace {
std::shared_ptr<AudioBackend>& Installed() {
  static std::shared_ptr<AudioBackend> backend = std::make_shared<NullAudioBackend>();
  return backend;
}
}  // namespace

AudioBackend& Backend() { return *Installed(); }

void SetBackend(std::shared_ptr<AudioBackend> backend) {
  // A reference obtained from Backend() earlier may dangle after this, since the replaced backend
  // dies with its last owner.
  Installed() = backend ? std::move(backend) : std::make_shared<NullAudioBackend>();
}

float ClampVolume(float volume) {
  // NaN fails every comparison, so without its own test it would pass through unchanged.
  if (std::isnan(volume) || volume < 0.0f) return 0.0f;
  return volume > 1.0f ? 1.0f : volume;
}
}  // namespace Audio

}  // namespace eng
