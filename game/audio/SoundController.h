#pragma once
// SoundController: every sound effect of the game by name, the background
// music, and the player's three switches (music, effects, vibration).
//
// What it owns: the name -> clip dictionary built from soundEntries, the three
// switches with their settings keys ("MusicOn", "SoundOn", "VibrationOn": 1 on,
// 0 off, default 1), and the record of the effects played so far (what the
// state dump shows; the clips themselves go to the audio backend).
//
// Rules it keeps:
//  - The first controller created is the class-wide instance. A name met a
//    second time in soundEntries is skipped with a warning (the first wins).
//  - PlaySound plays only while effects are on and the name is known;
//    otherwise it logs `Sound "<name>" not found or sound is disabled.` and
//    plays nothing. Every switch is off until Initialize has read the keys,
//    so effects asked for earlier are refused.
//  - Each switch operation is named after the button pressed: the visible
//    "on" button switches off, the "off" button switches on. It shows the
//    other button of the pair and writes its key (without a flush). Music on
//    starts the track again from its beginning; effects off leaves a sound
//    that is already playing alone.
//  - Vibration is only stored and shown: nothing in the game vibrates.
#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class SettingsView;

// One named sound and the clip that plays for it.
struct SoundEntry {
  std::string name;
  std::string clip;
};

// An effect that was played: its name and the unscaled seconds since start.
struct PlayedSound {
  std::string name;
  double time = 0.0;
};

class SoundController : public eng::Component {
 public:
  static constexpr const char* MusicOnKey = "MusicOn";
  static constexpr const char* SoundOnKey = "SoundOn";
  static constexpr const char* VibrationOnKey = "VibrationOn";
  // The played record keeps this many of the latest effects.
  static constexpr size_t PlayedRecordLimit = 10000;

  static inline eng::Ref<SoundController> instance;

  // Scene references and content.
  eng::Ref<SettingsView> settingsView;
  std::string musicClip;
  std::vector<SoundEntry> soundEntries;

  // Start-up step run by the game manager in its fixed order: reads the three keys.
  void Initialize();
  // Plays a named one-shot effect (several may overlap), or logs why not.
  void PlaySound(const std::string& soundName);

  void MusicOnButton();      // music off
  void MusicOffButton();     // music on, from the start of the track
  void SoundOnButton();      // effects off
  void SoundOffButton();     // effects on
  void VibrationOnButton();  // vibration off
  void VibrationOffButton(); // vibration on

  bool IsMusicOn() const { return _isMusicOnButton; }
  bool IsSoundOn() const { return _isSoundOnButton; }
  bool IsVibrationOn() const { return _isVibrationOnButton; }
  bool IsMusicPlaying() const { return _musicPlaying; }
  bool HasSound(const std::string& name) const { return _soundDictionary.count(name) > 0; }
  const std::deque<PlayedSound>& Played() const { return _played; }

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  void StartMusic();
  void StopMusic();
  void WriteSwitch(const char* key, bool on);

  std::unordered_map<std::string, std::string> _soundDictionary;
  bool _isSoundOnButton = false;
  bool _isMusicOnButton = false;
  bool _isVibrationOnButton = false;
  bool _musicPlaying = false;
  std::deque<PlayedSound> _played;
};

}  // namespace game
