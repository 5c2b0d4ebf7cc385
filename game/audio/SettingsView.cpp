/*
 * Shows and hides the settings panel, freezing scaled time meanwhile, and passes switch presses on
 * to the live sound controller. The controller changes the setting and calls back into the view's
 * Music, Sound and Vibration methods to swap the visible button. The view itself stores no switch
 * state; it keeps the time scale to restore and the listener ids that OnDisable needs.
 */
#include "game/audio/SettingsView.h"

#include "engine/Engine.h"
#include "game/audio/SoundController.h"

namespace game {

namespace {

void ShowPair(const eng::Ref<eng::Button>& shown, const eng::Ref<eng::Button>& hidden) {
  if (eng::Button* b = shown.get()) b->gameObject().SetActive(true);
  if (eng::Button* b = hidden.get()) b->gameObject().SetActive(false);
}

void Click() {
  if (SoundController* sound = SoundController::instance.get()) sound->PlaySound("Button");
}

// The switch operation of the button pressed, on the live sound controller.
template <void (SoundController::*Operation)()>
void Switch(SettingsView&) {
  // The click comes before the operation because PlaySound checks the sound switch: turning sound
  // off afterwards still lets this click through.
  Click();
  if (SoundController* sound = SoundController::instance.get()) (sound->*Operation)();
}

}  // namespace

bool SettingsView::IsOpen() const {
  const eng::GameObject* panel = settingsViewRef.settingsPanel.get();
  return panel && panel->activeSelf();
}

void SettingsView::OpenSettingsPanel() {
  // A second open would save the already frozen scale of 0, and closing would then leave the game
  // stopped.
  if (IsOpen()) return;
  if (eng::GameObject* panel = settingsViewRef.settingsPanel.get()) panel->SetActive(true);
  _scaleBeforeOpen = engine().time().timeScale;
  engine().time().timeScale = 0.0f;
}

void SettingsView::CloseSettingsPanel() {
  // Closing a closed panel must not touch the time scale, since _scaleBeforeOpen may be left from
  // an earlier opening.
  if (!IsOpen()) return;
  if (eng::GameObject* panel = settingsViewRef.settingsPanel.get()) panel->SetActive(false);
  engine().time().timeScale = _scaleBeforeOpen;
}

void SettingsView::MusicButtonOn() { ShowPair(settingsViewRef.musicOnButton, settingsViewRef.musicOffButton); }
void SettingsView::MusicButtonOff() { ShowPair(settingsViewRef.musicOffButton, settingsViewRef.musicOnButton); }
void SettingsView::SoundButtonOn() { ShowPair(settingsViewRef.soundOnButton, settingsViewRef.soundOffButton); }
void SettingsView::SoundButtonOff() { ShowPair(settingsViewRef.soundOffButton, settingsViewRef.soundOnButton); }
void SettingsView::VibrationButtonOn() {
  ShowPair(settingsViewRef.vibrationOnButton, settingsViewRef.vibrationOffButton);
}
void SettingsView::VibrationButtonOff() {
  ShowPair(settingsViewRef.vibrationOffButton, settingsViewRef.vibrationOnButton);
}

// Adds a listener and records its id with the button, so OnDisable can remove exactly that one. A
// missing button is skipped and leaves no record.
void SettingsView::Wire(const eng::Ref<eng::Button>& button, void (*action)(SettingsView&)) {
  eng::Button* b = button.get();
  if (!b) return;
  eng::Ref<SettingsView> self(this);
  // The listener looks the view up through a Ref at each press and does nothing once the view is
  // gone.
  int id = b->AddListener([self, action] {
    if (SettingsView* view = self.get()) action(*view);
  });
  _wired.push_back({button, id});
}

void SettingsView::OnEnable() {
  const SettingsViewRef& r = settingsViewRef;
  Wire(r.openSettingPanelButton, [](SettingsView& v) {
    v.OpenSettingsPanel();
    Click();
  });
  Wire(r.closeSettingPanelButton, [](SettingsView& v) {
    v.CloseSettingsPanel();
    Click();
  });
  // The operations are named after the button pressed, not the result: the "on" button is visible
  // while music plays, so pressing it turns music off.
  Wire(r.musicOnButton, Switch<&SoundController::MusicOnButton>);
  Wire(r.musicOffButton, Switch<&SoundController::MusicOffButton>);
  Wire(r.soundOnButton, Switch<&SoundController::SoundOnButton>);
  Wire(r.soundOffButton, Switch<&SoundController::SoundOffButton>);
  Wire(r.vibrationOnButton, Switch<&SoundController::VibrationOnButton>);
  Wire(r.vibrationOffButton, Switch<&SoundController::VibrationOffButton>);
}

void SettingsView::OnDisable() {
  for (const Wired& w : _wired)
    if (eng::Button* b = w.button.get()) b->RemoveListener(w.id);
  // Emptying the list keeps the next disable from removing stale ids, as each OnEnable adds new
  // listeners.
  _wired.clear();
}

}  // namespace game
