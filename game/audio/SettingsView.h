#pragma once
// SettingsView: the settings panel. It pauses the game while it is open (the
// time scale is 0, so everything driven by scaled time stands still) and
// shows each of the three switches as a pair of buttons of which exactly one
// is visible: the "on" button while the switch is on, the "off" one while off.
//
// Rules it keeps:
//  - Open and close play the "Button" sound after they act; a switch button
//    plays it before its switch operation, so turning effects on is silent
//    and turning them off still clicks.
//  - Closing gives back the time scale that was in force when the panel
//    opened, so a game frozen by something else (the day-end report) stays
//    frozen. Opening an open panel changes nothing.
//  - The controls are wired while the view is active and unwired when not.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace game {

// The panel's controls, set by the scene.
struct SettingsViewRef {
  eng::Ref<eng::GameObject> settingsPanel;
  eng::Ref<eng::Button> closeSettingPanelButton;
  eng::Ref<eng::Button> openSettingPanelButton;
  eng::Ref<eng::Button> soundOnButton;
  eng::Ref<eng::Button> soundOffButton;
  eng::Ref<eng::Button> musicOnButton;
  eng::Ref<eng::Button> musicOffButton;
  eng::Ref<eng::Button> vibrationOnButton;
  eng::Ref<eng::Button> vibrationOffButton;
};

class SettingsView : public eng::Component {
 public:
  SettingsViewRef settingsViewRef;

  void OpenSettingsPanel();
  void CloseSettingsPanel();
  bool IsOpen() const;

  // Each shows the named button of its pair and hides the other.
  void MusicButtonOn();
  void MusicButtonOff();
  void SoundButtonOn();
  void SoundButtonOff();
  void VibrationButtonOn();
  void VibrationButtonOff();

  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

 private:
  struct Wired {
    eng::Ref<eng::Button> button;
    int id = 0;
  };
  void Wire(const eng::Ref<eng::Button>& button, void (*action)(SettingsView&));

  std::vector<Wired> _wired;
  float _scaleBeforeOpen = 1.0f;
};

}  // namespace game
