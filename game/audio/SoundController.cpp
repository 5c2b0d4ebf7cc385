/*
 * Plays named sounds and the music, and owns the on/off state of music, sound and vibration. Awake
 * builds the name table that PlaySound searches; Initialize then loads the three stored switches,
 * sets the flags and has the settings view show matching buttons. Later presses arrive through the
 * button methods, which update the view, the flag and the store together. Music is started or
 * stopped directly, whereas the sound flag is checked at each PlaySound call.
 */
#include "game/audio/SoundController.h"

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "game/audio/SettingsView.h"

namespace game {

void SoundController::Awake() {
  // The first controller to wake keeps the shared instance; a later one still fills its own table.
  if (!instance) instance = this;
  _soundDictionary.clear();
  for (const SoundEntry& entry : soundEntries) {
    // The first entry with a name wins, and later duplicates are logged and dropped.
    if (_soundDictionary.count(entry.name)) {
      eng::Log::Warning("Duplicate sound name found: " + entry.name + ". Please ensure unique sound names.");
      continue;
    }
    _soundDictionary.emplace(entry.name, entry.clip);
  }
}

void SoundController::OnDestroy() {
  // Only the registered controller clears the instance, so destroying a spare one leaves the live
  // one reachable.
  if (instance == this) instance.Reset();
}

void SoundController::Initialize() {
  eng::SettingsStore& settings = engine().settings();
  SettingsView* view = settingsView.get();
  switch (settings.GetInt(MusicOnKey, 1)) {
    case 0:
      if (view) view->MusicButtonOff();
      _isMusicOnButton = false;
      StopMusic();
      break;
    case 1:
      if (view) view->MusicButtonOn();
      _isMusicOnButton = true;
      StartMusic();
      break;
    default:
      break;  // an unknown value changes nothing
  }
  switch (settings.GetInt(SoundOnKey, 1)) {
    case 0:
      if (view) view->SoundButtonOff();
      _isSoundOnButton = false;
      eng::Audio::Backend().StopSounds();
      break;
    case 1:
      if (view) view->SoundButtonOn();
      _isSoundOnButton = true;
      break;
    default:
      break;
  }
  switch (settings.GetInt(VibrationOnKey, 1)) {
    case 0:
      if (view) view->VibrationButtonOff();
      _isVibrationOnButton = false;
      break;
    case 1:
      if (view) view->VibrationButtonOn();
      _isVibrationOnButton = true;
      break;
    default:
      // Unlike music and sound, an unknown value such as 2 clears the flag here, though the
      // buttons stay as they were.
      _isVibrationOnButton = false;
      break;
  }
}

void SoundController::PlaySound(const std::string& soundName) {
  // With sound off the search is skipped and yields the end iterator, so a muted sound and an
  // unknown name share the warning and early return.
  auto it = _isSoundOnButton ? _soundDictionary.find(soundName) : _soundDictionary.end();
  if (it == _soundDictionary.end()) {
    eng::Log::Warning("Sound \"" + soundName + "\" not found or sound is disabled.");
    return;
  }
  eng::Audio::Backend().Play(it->second);
  // Dropping the oldest record before adding one keeps the history within its limit. Refused
  // sounds are not recorded.
  if (_played.size() >= PlayedRecordLimit) _played.pop_front();
  // Unscaled time keeps advancing while the settings panel holds the time scale at 0, so clicks
  // made there get distinct times.
  _played.push_back({soundName, engine().time().unscaledTime});
}

void SoundController::StartMusic() {
  eng::Audio::Backend().PlayMusic(musicClip);
  _musicPlaying = true;
}

void SoundController::StopMusic() {
  eng::Audio::Backend().StopMusic();
  _musicPlaying = false;
}

// Writes the same 1 and 0 that Initialize matches at the next start.
void SoundController::WriteSwitch(const char* key, bool on) { engine().settings().SetInt(key, on ? 1 : 0); }

// Handles a press of the button shown while music is on, so it switches music off; MusicOffButton
// is the reverse.
void SoundController::MusicOnButton() {
  if (SettingsView* view = settingsView.get()) view->MusicButtonOff();
  _isMusicOnButton = false;
  WriteSwitch(MusicOnKey, false);
  StopMusic();
}

void SoundController::MusicOffButton() {
  if (SettingsView* view = settingsView.get()) view->MusicButtonOn();
  _isMusicOnButton = true;
  WriteSwitch(MusicOnKey, true);
  StartMusic();
}

void SoundController::SoundOnButton() {
  if (SettingsView* view = settingsView.get()) view->SoundButtonOff();
  // Clearing the flag refuses later PlaySound calls but does not cut a sound already playing, such
  // as the click of this press.
  _isSoundOnButton = false;
  WriteSwitch(SoundOnKey, false);
}

void SoundController::SoundOffButton() {
  if (SettingsView* view = settingsView.get()) view->SoundButtonOn();
  _isSoundOnButton = true;
  WriteSwitch(SoundOnKey, true);
}

void SoundController::VibrationOnButton() {
  if (SettingsView* view = settingsView.get()) view->VibrationButtonOff();
  _isVibrationOnButton = false;
  WriteSwitch(VibrationOnKey, false);
}

void SoundController::VibrationOffButton() {
  if (SettingsView* view = settingsView.get()) view->VibrationButtonOn();
  _isVibrationOnButton = true;
  WriteSwitch(VibrationOnKey, true);
}

}  // namespace game
